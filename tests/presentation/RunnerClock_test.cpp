// The governor in the whole presentation, through the headless runner's
// virtual clock: pacing, FPSRate and FPSCount across the wraps of the 32-bit
// microsecond clock, and frames that overrun the period (sleeping stops, the
// lines benchmark's count falls to 0 and stays there).
#ifdef PRAXI_RUNNER

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace praxi {
namespace {

// One "time N tick=... count=... rate=... target=... sleep=... lines=..." line.
struct Timing {
  int64_t frame = 0;
  std::map<std::string, int64_t> field;
  int64_t operator[](const std::string& key) const { return field.at(key); }
};

// The runner's per-frame timing lines; other output is ignored.
std::vector<Timing> runTiming(const std::string& arguments) {
  const std::string command = std::string(PRAXI_RUNNER) + " --timing " + arguments + " 2>/dev/null";
  std::vector<Timing> frames;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return frames;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::istringstream in(buffer);
    std::string kind;
    Timing t;
    if (!(in >> kind >> t.frame) || kind != "time") continue;
    for (std::string item; in >> item;) {
      const size_t eq = item.find('=');
      t.field[item.substr(0, eq)] = std::stoll(item.substr(eq + 1));
    }
    frames.push_back(t);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return frames;
}

// The governor's microsecond reading of a millisecond tick, as it wraps.
uint32_t microseconds(int64_t tickMs) { return static_cast<uint32_t>(tickMs) * 1000u; }

struct ClockCase {
  const char* name;
  uint32_t startMs;
  int64_t steadyFrom;  // first frame measured frame to frame at the period
};

// 4293967 ms is 1.0003 s before the microsecond clock passes 2^32 and reads
// small again: the first tick sees the clock "behind" 0, so the governor
// sleeps the gap and the second frame is already past the wrap. 2147000 ms is
// 0.48 s before the reading passes 2^31, where signed microseconds change sign
// in the middle of steady pacing.
const ClockCase CLOCK_CASES[] = {
    {"before 2^32 us", 4293967, 1},
    {"before 2^31 us", 2147000, 2},
};

TEST(RunnerClock, PacingRateAndCountHoldAcrossTheMicrosecondWrap) {
  for (const ClockCase& c : CLOCK_CASES) {
    SCOPED_TRACE(c.name);
    const std::vector<Timing> frames = runTiming("--frames 150 --clock-start " + std::to_string(c.startMs));
    ASSERT_EQ(frames.size(), 150u);
    EXPECT_EQ(frames[0]["tick"], c.startMs);
    bool wrapped = false;
    for (size_t n = 0; n < frames.size(); ++n) {
      const Timing& f = frames[n];
      EXPECT_EQ(f["count"], static_cast<int64_t>(n) + 1) << "frame " << n;
      EXPECT_EQ(f["target"], 25);
      if (n == 0) continue;
      const uint32_t before = microseconds(frames[n - 1]["tick"]), after = microseconds(f["tick"]);
      if (c.startMs == 4293967) wrapped = wrapped || after < before;
      if (c.startMs == 2147000)
        wrapped = wrapped || (static_cast<int32_t>(before) > 0 && static_cast<int32_t>(after) < 0);
      if (static_cast<int64_t>(n) > c.steadyFrom) {
        EXPECT_EQ(after - before, 40000u) << "frame " << n;  // one period, sleep included
        EXPECT_GE(f["sleep"], 0);
        EXPECT_LE(f["sleep"], 2 * 40000) << "frame " << n;
      }
      // Two measuring seconds in, the rate reads the target and stays there.
      if (n >= 60) {
        EXPECT_EQ(f["rate"], 25) << "frame " << n;
      }
    }
    EXPECT_TRUE(wrapped) << "the run never crossed the wrap";
  }
}

// Seven spaces reach the lines benchmark at frame 7. Frames cost 30 ms: at 25
// frames per second the governor sleeps the remaining 10 ms and the count
// climbs; at 50 (key "6" at frame 300) every frame overruns the 20 ms period.
constexpr int64_t BENCHMARK_FIRST = 7, BENCHMARK_LAST = 756, SWITCH_FRAME = 300;

TEST(RunnerClock, FramesLongerThanThePeriodStopSleepingAndDrainTheLineCount) {
  std::string keys = "--frames 760 --frame-cost 30 -k " + std::to_string(SWITCH_FRAME) + ":6";
  for (int64_t f = 0; f < BENCHMARK_FIRST; ++f) keys += " -k " + std::to_string(f) + ":space";
  const std::vector<Timing> frames = runTiming(keys);
  ASSERT_EQ(frames.size(), 760u);

  int64_t peak = 0;
  for (int64_t n = BENCHMARK_FIRST; n <= BENCHMARK_LAST; ++n) {
    const Timing& f = frames[static_cast<size_t>(n)];
    const int64_t lines = f["lines"], previous = frames[static_cast<size_t>(n - 1)]["lines"];
    EXPECT_GE(lines, 0) << "frame " << n;
    if (n <= SWITCH_FRAME) peak = std::max(peak, lines);
    if (n > SWITCH_FRAME + 1) {
      // Every frame now measures 30 ms: no sleep is left to take.
      EXPECT_EQ(f["sleep"], 0) << "frame " << n;
      EXPECT_EQ(f["tick"] - frames[static_cast<size_t>(n - 1)]["tick"], 30) << "frame " << n;
      // Below the target the count only falls, by 10, until it rests at 0.
      EXPECT_EQ(lines, std::max<int64_t>(previous - 10, 0)) << "frame " << n;
    }
  }
  EXPECT_GE(peak, 2000) << "the count never climbed while frames kept up";
  EXPECT_EQ(frames[BENCHMARK_LAST]["lines"], 0);
  // The count reached 0 well before the part ended, and stayed there.
  EXPECT_EQ(frames[static_cast<size_t>(SWITCH_FRAME + peak / 10 + 2)]["lines"], 0);
}

// Frames twice the period from the start: the rate never reaches the target,
// so the count never leaves 0 and the governor stops sleeping after the
// first frame (which measured nothing yet and slept one period).
TEST(RunnerClock, ALineCountThatCannotClimbStaysAtZero) {
  std::string keys = "--frames 300 --frame-cost 80";
  for (int64_t f = 0; f < BENCHMARK_FIRST; ++f) keys += " -k " + std::to_string(f) + ":space";
  const std::vector<Timing> frames = runTiming(keys);
  ASSERT_EQ(frames.size(), 300u);
  for (size_t n = 1; n < frames.size(); ++n) {
    EXPECT_EQ(frames[n]["lines"], 0) << "frame " << n;
    EXPECT_EQ(frames[n]["sleep"], 0) << "frame " << n;
    if (n >= 2) {
      EXPECT_EQ(frames[n]["tick"] - frames[n - 1]["tick"], 80) << "frame " << n;
    }
  }
  EXPECT_EQ(frames.back()["rate"], 13);  // a measuring second closes on the 13th 80 ms frame
}

}  // namespace
}  // namespace praxi

#endif  // PRAXI_RUNNER
