// Cyclic cursors of a base plus an offset: defaults, wrapping, settings,
// copies, refusals.
#include <gtest/gtest.h>

#include <cstdint>

#include "Owned.h"
#include "platform/CURSORX.h"

namespace praxi {
namespace {

using CursorX = Owned<CURSORX, CURSORXFree>;

TEST(CURSORX, NewHasItsDefaults) {
  CursorX c(CURSORXNew());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->size, 1024);
  EXPECT_EQ(c->current, 0);
  EXPECT_EQ(c->base, 0);
  EXPECT_EQ(c->step, 1);
  EXPECT_EQ(c->offset, 0);
  EXPECT_EQ(c->offsetStep, 2);
  EXPECT_EQ(CURSORXToASCII(c.get()), nullptr);
  EXPECT_EQ(CURSORXFromASCII("x"), nullptr);
}

// The current position is (base + offset) mod size, brought into 0 ... size - 1. The base is
// stored wrapped but the offset is not: base -1024 becomes 0, and with offset 1030 the position is
// 1030 - 1024 = 6.
TEST(CURSORX, PositioningWraps) {
  CursorX c(CURSORXNew());
  CURSORXSetOffset(c.get(), 1030);
  EXPECT_EQ(CURSORXSetBase(c.get(), -1024), 6);
  EXPECT_EQ(c->base, 0);
  EXPECT_EQ(CURSORXSetBase(c.get(), -1), (1023 + 1030) % 1024);
  EXPECT_EQ(c->base, 1023);

  // Seeking clears the offset, so from here the position equals the base. Stepping by 5000 gives
  // 5100 mod 1024 = 1004, and stepping back by 5000 returns to 100.
  CURSORXSeek(c.get(), 100);
  EXPECT_EQ(c->offset, 0);
  c->step = 5000;
  EXPECT_EQ(CURSORXStep(c.get()), (100 + 5000) % 1024);
  c->step = -5000;
  EXPECT_EQ(CURSORXStep(c.get()), 100);
  // The sum of base and step goes beyond 32 bits here and must not wrap before the remainder is
  // taken; the result is 99.
  c->step = INT32_MAX;
  EXPECT_EQ(CURSORXStep(c.get()), static_cast<int32_t>((100 + int64_t{INT32_MAX}) % 1024));

  CURSORXSeek(c.get(), 0);
  c->offsetStep = -3;
  EXPECT_EQ(CURSORXStepOffset(c.get()), 1021);
  EXPECT_EQ(c->offset, -3);
  c->offset = INT32_MAX;
  c->offsetStep = 1;
  CURSORXStepOffset(c.get());  // wraps at 32 bits instead of overflowing
  EXPECT_EQ(c->offset, INT32_MIN);
  EXPECT_EQ(c->current, static_cast<int32_t>(((int64_t{INT32_MIN} % 1024) + 1024) % 1024));
}

TEST(CURSORX, SetAppliesEverySetting) {
  CursorX c(CURSORXNew());
  // The arguments are size, base, step, offset and offset step. Base 13 wraps to 3 in a size of
  // 10, and offset -2 puts the position at 1.
  CURSORXSet(c.get(), 10, 13, 4, -2, 7);
  EXPECT_EQ(c->size, 10);
  EXPECT_EQ(c->base, 3);
  EXPECT_EQ(c->offset, -2);
  EXPECT_EQ(c->current, 1);
  EXPECT_EQ(c->step, 4);
  EXPECT_EQ(c->offsetStep, 7);
  EXPECT_EQ(CURSORXSetSize(c.get(), 2), 1);  // base re-wrapped: 3 -> 1, current (1 - 2) mod 2
  EXPECT_EQ(c->base, 1);
}

// A copy takes the five settings but not the position, which stays 0 until a positioning call
// works it out. Setting the offset to its own value does so: 7 + 11 = 18.
TEST(CURSORX, CopyTakesTheSettingsAndCurrentFollowsAtFirstPositioning) {
  CursorX src(CURSORXNew());
  CURSORXSet(src.get(), 50, 7, 3, 11, -4);
  CursorX copy(CURSORXCopy(src.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->size, 50);
  EXPECT_EQ(copy->base, 7);
  EXPECT_EQ(copy->step, 3);
  EXPECT_EQ(copy->offset, 11);
  EXPECT_EQ(copy->offsetStep, -4);
  EXPECT_EQ(copy->current, 0);
  EXPECT_EQ(CURSORXSetOffset(copy.get(), copy->offset), src->current);
  EXPECT_EQ(CURSORXCopy(nullptr), nullptr);
}

TEST(CURSORX, RefusalsAnswerZeroAndKeepCurrent) {
  EXPECT_EQ(CURSORXStep(nullptr), 0);
  EXPECT_EQ(CURSORXSetBase(nullptr, 1), 0);
  EXPECT_EQ(CURSORXSeek(nullptr, 1), 0);
  EXPECT_EQ(CURSORXSetOffset(nullptr, 1), 0);
  EXPECT_EQ(CURSORXStepOffset(nullptr), 0);
  EXPECT_EQ(CURSORXSetSize(nullptr, 1), 0);
  CURSORXSet(nullptr, 1, 1, 1, 1, 1);
  CURSORXCopyTo(nullptr, nullptr);
  CURSORXFree(nullptr);

  CursorX c(CURSORXNew());
  CURSORXSetBase(c.get(), 9);
  EXPECT_EQ(CURSORXSetSize(c.get(), -1), 0);
  EXPECT_EQ(c->size, 1024);
  // Size 0 is stored, but nothing can be positioned with it.
  EXPECT_EQ(CURSORXSetSize(c.get(), 0), 0);
  EXPECT_EQ(c->size, 0);
  // The 0 returned here means refusal and is not the position: base and current both stay at 9.
  EXPECT_EQ(CURSORXStep(c.get()), 0);
  EXPECT_EQ(CURSORXSetOffset(c.get(), 4), 0);
  EXPECT_EQ(c->base, 9);
  EXPECT_EQ(c->current, 9);
  // A negative size written directly cannot make the wrap loop or divide.
  c->size = -8;
  EXPECT_EQ(CURSORXStep(c.get()), 0);
  EXPECT_EQ(c->current, 9);
}

}  // namespace
}  // namespace praxi
