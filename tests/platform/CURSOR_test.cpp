// Cyclic cursors: wrapping in both directions, mark and restore, refusals.
#include <gtest/gtest.h>

#include "Owned.h"
#include "platform/CURSOR.h"

namespace praxi {
namespace {

using Cursor = Owned<CURSOR, CURSORFree>;

// Each character is read before the step, so the walk starts at index 0. Six reads of the
// four-character text run past its end and begin again with M and O.
TEST(CURSOR, NewWalksTheDefaultTextAndWraps) {
  Cursor c(CURSORNew());
  ASSERT_TRUE(c);
  std::string walked;
  for (int i = 0; i < 6; ++i) {
    walked += c->text[c->index];
    CURSORStep(c.get());
  }
  EXPECT_EQ(walked, "MOXAMO");
  EXPECT_EQ(c->length, 4);
  EXPECT_EQ(c->unit, 1);
}

// The index ends in 0 ... length - 1 for any step. From 2, a step of -25 gives -23, and three
// lengths of 10 bring it to 7. INT32_MAX from 9 gives 6 and INT32_MIN from 0 gives 2, so neither
// extreme may overflow on the way.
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
    // Set puts the index back to 0, so the start index has to be written after it.
    CURSORSet(c.get(), text, 10, 1, s.step);
    c->index = s.start;
    CURSORStep(c.get());
    EXPECT_EQ(c->index, s.expected) << s.what;
  }
  CURSORSeek(c.get(), -1);
  EXPECT_EQ(c->index, 9);
  CURSORSeek(c.get(), 10 * 3 + 2);
  EXPECT_EQ(c->index, 2);
}

TEST(CURSOR, MarkAndRestoreReturnToTheMarkedIndex) {
  Cursor c(CURSORNew());
  CURSORSeek(c.get(), 2);
  CURSORMark(c.get());
  // Seven steps from 2 in a text of four end at 9 mod 4 = 1, away from the mark, so the restore
  // has something to undo.
  for (int i = 0; i < 7; ++i) CURSORStep(c.get());
  EXPECT_EQ(c->index, 1);
  CURSORRestore(c.get());
  EXPECT_EQ(c->index, 2);
  // Set keeps the mark but starts at 0.
  CURSORSet(c.get(), "AB", 2, 1, 1);
  EXPECT_EQ(c->index, 0);
  EXPECT_EQ(c->mark, 2);
}

TEST(CURSOR, RefusesNullAndEmptyTexts) {
  CURSORStep(nullptr);
  CURSORSeek(nullptr, 3);
  CURSORMark(nullptr);
  CURSORRestore(nullptr);
  CURSORSet(nullptr, "A", 1, 1, 1);
  CURSORFree(nullptr);
  Cursor c(CURSORNew());
  CURSORSet(c.get(), "", 0, 1, 1);
  // With length 0 there is nothing to wrap by, so stepping and seeking must leave even this
  // handwritten index alone.
  c->index = 5;
  CURSORStep(c.get());
  CURSORSeek(c.get(), 7);
  EXPECT_EQ(c->index, 5);
  CURSOR* raw = CURSORNew();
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
  // The switch is global, so it is turned off before the check, and later tests stay silent even
  // if the check fails.
  CURSORDebug = 0;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CURSOR Error.\n");
}

}  // namespace
}  // namespace praxi
