// Cyclic cursors: wrapping in both directions, mark and restore, refusals.
#include <gtest/gtest.h>

#include "Owned.h"
#include "platform/CURSOR.h"
#include "platform/CURSORX.h"

namespace praxi {
namespace {

using Cursor = Owned<CURSOR, CURSORFree>;
using CursorX = Owned<CURSORX, CURSORXFree>;

// Six reads over a text of four characters give indices 0, 1, 2, 3, 0, 1, so the last two letters
// repeat the first two.
TEST(CURSOR, NewWalksTheDefaultTextAndWraps) {
  Cursor c(CURSORNew());
  ASSERT_TRUE(c);
  std::string walked;
  for (int i = 0; i < 6; ++i) {
    // Reads before stepping, so the walk includes the starting index 0.
    walked += c->text[c->index];
    CURSORStep(c.get());
  }
  EXPECT_EQ(walked, "MOXAMO");
  EXPECT_EQ(c->length, 4);
  EXPECT_EQ(c->unit, 1);
}

// The result is start plus step, brought into 0 to 9 also when the sum is negative: 2 - 25 = -23
// becomes 7. The two extreme rows reduce the step first, or widen it to 64 bits, so that the
// expected value itself cannot overflow; they come to 6 and 2.
TEST(CURSOR, StepAndSeekWrapIntoRange) {
  struct Case {
    const char* what;
    int32_t start, step;  // CURSORStep from start with step
    int32_t expected;
  } steps[] = {
      {"back from 0", 0, -1, 9},
      {"forward past the end", 8, 3, 1},
      {"several turns back", 2, -25, 7},
      {"largest step", 9, INT32_MAX, (9 + INT32_MAX % 10) % 10},
      {"smallest step", 0, INT32_MIN, (10 - (-(int64_t{INT32_MIN}) % 10)) % 10},
  };
  static const char text[] = "0123456789";
  Cursor c(CURSORNew());
  for (const auto& s : steps) {
    // Set puts the index back to 0, so the start value has to be written after it.
    CURSORSet(c.get(), text, 10, 1, s.step);
    c->index = s.start;
    CURSORStep(c.get());
    EXPECT_EQ(c->index, s.expected) << s.what;
  }
  // Seek is absolute. The last step left the index at 2, yet -1 gives 9 and not 1, and 32 then
  // gives 2.
  CURSORSeek(c.get(), -1);
  EXPECT_EQ(c->index, 9);
  CURSORSeek(c.get(), 10 * 3 + 2);
  EXPECT_EQ(c->index, 2);
}

// On the default text of length 4, seven steps from index 2 reach 9, which wraps to 1; only the
// restore brings back 2.
TEST(CURSOR, MarkAndRestoreReturnToTheMarkedIndex) {
  Cursor c(CURSORNew());
  CURSORSeek(c.get(), 2);
  CURSORMark(c.get());
  for (int i = 0; i < 7; ++i) CURSORStep(c.get());
  EXPECT_EQ(c->index, 1);
  CURSORRestore(c.get());
  EXPECT_EQ(c->index, 2);
  // Set keeps the mark but starts at 0.
  CURSORSet(c.get(), "AB", 2, 1, 1);
  EXPECT_EQ(c->index, 0);
  // The kept mark now lies outside the new text, whose indices are 0 and 1.
  EXPECT_EQ(c->mark, 2);
}

// The calls on null have no result to compare; the test only needs them to return.
TEST(CURSOR, RefusesNullAndEmptyTexts) {
  CURSORStep(nullptr);
  CURSORSeek(nullptr, 3);
  CURSORMark(nullptr);
  CURSORRestore(nullptr);
  CURSORSet(nullptr, "A", 1, 1, 1);
  CURSORFree(nullptr);
  Cursor c(CURSORNew());
  CURSORSet(c.get(), "", 0, 1, 1);
  // Index 5 is a marker: with length 0 there is no range to wrap into, so both Step and Seek must
  // leave it as it is.
  c->index = 5;
  CURSORStep(c.get());
  CURSORSeek(c.get(), 7);
  EXPECT_EQ(c->index, 5);
  CURSOR* raw = CURSORNew();
  // Free takes the address of the pointer and sets it to null, which is why the second call finds
  // nothing to release.
  CURSORFree(&raw);
  EXPECT_EQ(raw, nullptr);
  CURSORFree(&raw);  // refused, nothing to release
}

TEST(CURSOR, ReporterPrintsOnlyWhileSwitchedOn) {
  testing::internal::CaptureStdout();
  CURSORStep(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  CURSORDebug = 1;
  testing::internal::CaptureStdout();
  CURSORStep(nullptr);
  // The gate is a global that outlives this test, so it is cleared again before the output is
  // checked.
  CURSORDebug = 0;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CURSOR Error.\n");
}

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

// The current position is base plus offset, wrapped into the size. The base is stored wrapped
// while the offset keeps its raw value: base -1 becomes 1023, and 1023 + 1030 = 2053 gives 5.
TEST(CURSORX, PositioningWraps) {
  CursorX c(CURSORXNew());
  CURSORXSetOffset(c.get(), 1030);
  EXPECT_EQ(CURSORXSetBase(c.get(), -1024), 6);
  EXPECT_EQ(c->base, 0);
  EXPECT_EQ(CURSORXSetBase(c.get(), -1), (1023 + 1030) % 1024);
  EXPECT_EQ(c->base, 1023);

  // Seek also clears the offset, so the steps that follow count from 100 alone: 5100 wraps to
  // 1004, and -5000 leads back to 100.
  CURSORXSeek(c.get(), 100);
  EXPECT_EQ(c->offset, 0);
  c->step = 5000;
  EXPECT_EQ(CURSORXStep(c.get()), (100 + 5000) % 1024);
  c->step = -5000;
  EXPECT_EQ(CURSORXStep(c.get()), 100);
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

// Base 13 wraps to 3 in size 10, and offset -2 then puts the current position at 1.
TEST(CURSORX, SetAppliesEverySetting) {
  CursorX c(CURSORXNew());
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

// A copy starts with current 0 although the source stands at 7 + 11 = 18. Setting the same offset
// again makes the copy work out its position.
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
  // Moves current to 9, so that an untouched position can be told from the 0 that refused calls
  // return.
  CURSORXSetBase(c.get(), 9);
  EXPECT_EQ(CURSORXSetSize(c.get(), -1), 0);
  EXPECT_EQ(c->size, 1024);
  // Size 0 is stored, but nothing can be positioned with it.
  EXPECT_EQ(CURSORXSetSize(c.get(), 0), 0);
  EXPECT_EQ(c->size, 0);
  EXPECT_EQ(CURSORXStep(c.get()), 0);
  EXPECT_EQ(CURSORXSetOffset(c.get(), 4), 0);
  EXPECT_EQ(c->base, 9);
  EXPECT_EQ(c->current, 9);
  // A negative size written directly cannot make the wrap loop or divide.
  c->size = -8;
  EXPECT_EQ(CURSORXStep(c.get()), 0);
  // The refused step returned 0, but the stored position did not follow it.
  EXPECT_EQ(c->current, 9);
}

}  // namespace
}  // namespace praxi
