// FPS against a scripted clock: the clock moves only where a test moves it,
// and every sleep the governor asks for is recorded.
#include "platform/FPS.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/HOST.h"

namespace praxi {
namespace {

uint32_t clockMs = 0;
bool sleepMovesClock = false;
std::vector<uint32_t> sleeps;

uint32_t scriptedTicks() { return clockMs; }
void scriptedDelay(uint32_t ms) {
  sleeps.push_back(ms);
  if (sleepMovesClock) clockMs += ms;
}

class FPSScriptedClock : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSReset();
    clockMs = 0;
    sleepMovesClock = false;
    sleeps.clear();
    const HOSTHooks hooks = {scriptedTicks, scriptedDelay, nullptr, nullptr, nullptr};
    HOSTInstall(&hooks);
  }
  void TearDown() override { HOSTInstall(nullptr); }

  // One frame as the presentation runs it: work of workMs, then tick and wait.
  static void frame(uint32_t workMs) {
    clockMs += workMs;
    FPSTick();
    FPSWait();
  }
};

TEST_F(FPSScriptedClock, SleepingClockSettlesOnThePeriod) {
  FPSTarget = 25;
  sleepMovesClock = true;
  frame(0);  // first tick measures from clock 0: delta 0, the budget is one period
  EXPECT_EQ(FPSSleepBudget(), 40000);
  for (int i = 0; i < 10; ++i) frame(0);
  EXPECT_EQ(FPSCount, 11);
  ASSERT_EQ(sleeps.size(), 11u);
  for (uint32_t ms : sleeps) EXPECT_EQ(ms, 40u);
  EXPECT_EQ(clockMs, 440u);
}

TEST_F(FPSScriptedClock, WorkShortensTheSleepAndFractionsStayInTheBudget) {
  FPSTarget = 50;  // period 20000 us
  sleepMovesClock = true;
  frame(0);  // budget 20000, sleeps 20
  frame(5);  // frame lasted 25 ms: budget 15000, sleeps 15
  frame(3);  // lasted 18 ms: budget 17000
  EXPECT_EQ(FPSSleepBudget(), 17000);
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{20, 15, 17}));
}

TEST_F(FPSScriptedClock, LongFramesEmptyTheBudgetAndShortOnesRebuildIt) {
  FPSTarget = 25;
  frame(0);
  EXPECT_EQ(FPSSleepBudget(), 40000);
  frame(100);  // 100 ms against 40: the budget would go to -20000, stays 0
  EXPECT_EQ(FPSSleepBudget(), 0);
  const size_t sleptBefore = sleeps.size();
  frame(100);
  frame(100);
  EXPECT_EQ(FPSSleepBudget(), 0);
  EXPECT_EQ(sleeps.size(), sleptBefore);  // no sleep at all with an empty budget
  frame(10);                              // 30 ms short: built up from 0
  EXPECT_EQ(FPSSleepBudget(), 30000);
  frame(10);
  EXPECT_EQ(FPSSleepBudget(), 60000);
  EXPECT_EQ(sleeps.back(), 60u);
}

TEST_F(FPSScriptedClock, RateClosesEachSecondAndDropsTheRemainder) {
  FPSTarget = 25;
  sleepMovesClock = true;
  for (int i = 0; i < 25; ++i) {
    frame(0);
    EXPECT_EQ(FPSRate, 0) << "tick " << i + 1;
  }
  // Tick 26 completes 25 periods of 40 ms: the second closes with 25 ticks.
  EXPECT_EQ(FPSTick(), 25);
  FPSWait();
  // Frames of 70 ms: 15 of them pass 1 s (1050 ms); the extra 50 ms is lost,
  // so the next second again needs 15 frames.
  FPSReset();
  FPSTarget = 25;
  sleepMovesClock = false;
  clockMs = 0;
  std::vector<int32_t> closings;
  for (int i = 1; i <= 31; ++i) {
    clockMs += 70;
    const int32_t before = FPSRate;
    if (FPSTick() != before) closings.push_back(i);
    FPSWait();
  }
  EXPECT_EQ(closings, (std::vector<int32_t>{15, 30}));
  EXPECT_EQ(FPSRate, 15);
}

TEST_F(FPSScriptedClock, TargetAtOrBelowZeroIsRaisedToOne) {
  for (int32_t target : {0, -1, -50}) {
    SetUp();
    FPSTarget = target;
    frame(0);
    EXPECT_EQ(FPSTarget, 1) << target;
    EXPECT_EQ(FPSSleepBudget(), 1000000) << target;  // period of a whole second
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], 1000u);
  }
}

TEST_F(FPSScriptedClock, MicrosecondWrapKeepsFrameLengths) {
  FPSTarget = 25;
  clockMs = 4294967;  // x 1000 lies 296 us below 2^32
  FPSTick();
  FPSWait();
  EXPECT_EQ(FPSMicroseconds(), static_cast<int32_t>(4294967000u));
  clockMs += 1;  // wraps to 704 us
  EXPECT_EQ(FPSMicroseconds(), 704);
  const int32_t before = FPSSleepBudget();
  FPSTick();
  FPSWait();
  EXPECT_EQ(FPSSleepBudget(), before + 40000 - 1000);  // a 1 ms frame across the wrap
}

TEST_F(FPSScriptedClock, TargetChangeActsAtTheNextTickAndKeepsTheBudget) {
  FPSTarget = 25;
  sleepMovesClock = true;
  frame(0);
  frame(0);
  FPSTarget = 50;
  frame(0);  // 40 ms frame against a 20 ms period: budget 40000 - 20000
  EXPECT_EQ(FPSSleepBudget(), 20000);
  frame(0);
  EXPECT_EQ(FPSSleepBudget(), 20000);
  EXPECT_EQ(sleeps.back(), 20u);
}

}  // namespace
}  // namespace praxi
