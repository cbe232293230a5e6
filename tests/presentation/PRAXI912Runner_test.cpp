// The presentation end to end, through the headless runner: the part
// sequence and its frame counts, the blank pauses, the keys, the lines
// benchmark's adaptation, reproducibility; and the deliverable without a
// display.
#ifdef PRAXI_RUNNER

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Storm.h"
#include "presentation/PRAXI912.h"

namespace praxi {
namespace {

struct Result {
  int status = -1;  // exit status, -1 when the child did not exit normally
  std::vector<std::string> lines;
};

// Runs a shell command line, collecting its standard output by lines. Under
// LeakSanitizer the children ignore what SDL itself never releases.
Result runCommand(const std::string& command) {
  Result result;
  const std::string withSuppressions = std::string("LSAN_OPTIONS=\"suppressions=") + PRAXI_LEAK_SUPPRESSIONS +
                                       "${LSAN_OPTIONS:+:$LSAN_OPTIONS}\" " + command;
  std::FILE* pipe = popen(withSuppressions.c_str(), "r");
  if (!pipe) return result;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      result.lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Result runRunner(const std::string& arguments) {
  return runCommand(std::string(PRAXI_RUNNER) + " " + arguments + " 2>/dev/null");
}

// One line of --hash or --list-parts output.
struct Event {
  std::string kind;  // "frame", "blank" or "part"
  long frame = 0;
  std::string name;  // part name
  std::map<std::string, std::string> fields;
  long number(const std::string& key) const { return std::stol(fields.at(key)); }
};

std::vector<Event> parse(const Result& result) {
  std::vector<Event> events;
  for (const std::string& line : result.lines) {
    std::istringstream in(line);
    Event e;
    in >> e.kind >> e.frame;
    if (e.kind == "part") {
      std::getline(in >> std::ws, e.name);
    } else {
      for (std::string field; in >> field;) {
        const size_t eq = field.find('=');
        e.fields[field.substr(0, eq)] = field.substr(eq + 1);
      }
    }
    events.push_back(e);
  }
  return events;
}

std::vector<Event> only(const std::vector<Event>& events, const std::string& kind) {
  std::vector<Event> selected;
  for (const Event& e : events)
    if (e.kind == kind) selected.push_back(e);
  return selected;
}

// The lines benchmark's step in the cycle. A space at each of the frames
// before it ends one routine after its first frame, so the benchmark starts
// at the frame numbered like its step.
const long BENCHMARK_START = [] {
  long step = 0;
  while (PRAXI912_CYCLE[step].run != PRAXI912Benchmark) ++step;
  return step;
}();

std::string spacesAt(long first, long last) {
  std::string keys;
  for (long frame = first; frame <= last; ++frame) keys += " -k " + std::to_string(frame) + ":space";
  return keys;
}

const std::string TO_BENCHMARK = spacesAt(0, BENCHMARK_START - 1);

TEST(PRAXI912Runner, SameFramesAndKeysGiveTheSameRun) {
  const std::string args = "--hash --list-parts -n 60 " + TO_BENCHMARK + " -k 20:g -k 30:b -k 40:m --wav /dev/null";
  const Result first = runRunner(args);
  const Result second = runRunner(args);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(only(parse(first), "frame").size(), 60u);
  EXPECT_EQ(first.lines, second.lines);
}

// Skipping only the interludes shows the fixed frame counts of the parts,
// in the cycle's order, and the next cycle opening with its first step.
TEST(PRAXI912Runner, PartsRunTheirFrameCountsInSequenceOrder) {
  struct Expected {
    long start;
    std::string name;
  };
  std::vector<Expected> expected;
  std::string keys;
  long start = 0;
  for (int32_t step = 0; step < PRAXI912_CYCLE_STEPS + 2; ++step) {
    const PRAXI912Step& entry = PRAXI912_CYCLE[step % PRAXI912_CYCLE_STEPS];
    expected.push_back({start, entry.name});
    if (entry.untilWord) keys += " -k " + std::to_string(start) + ":space";
    start += entry.untilWord ? 1 : entry.frames;
  }
  const Result result = runRunner("--list-parts -n " + std::to_string(expected.back().start + 2) + keys);
  ASSERT_EQ(result.status, 0);
  const std::vector<Event> parts = only(parse(result), "part");
  ASSERT_EQ(parts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(parts[i].frame, expected[i].start) << i;
    EXPECT_EQ(parts[i].name, expected[i].name) << i;
  }
}

// The cycle the runner lists is the presentation's own.
TEST(PRAXI912Runner, ListsTheCycleStepByStep) {
  const Result result = runRunner("--cycle");
  ASSERT_EQ(result.status, 0);
  ASSERT_EQ(result.lines.size(), static_cast<size_t>(PRAXI912_CYCLE_STEPS));
  for (int32_t step = 0; step < PRAXI912_CYCLE_STEPS; ++step) {
    const PRAXI912Step& entry = PRAXI912_CYCLE[step];
    EXPECT_EQ(result.lines[step], "step " + std::to_string(step) + " " + std::to_string(entry.frames) +
                                      (entry.untilWord ? " word " : " fixed ") + entry.name);
  }
}

// --cycles ends in the first frame of the cycle after the last whole one.
TEST(PRAXI912Runner, CyclesEndsInTheFirstFrameOfTheNextCycle) {
  const Result result = runRunner("--list-parts --hash --cycles 1" + spacesAt(0, 2 * PRAXI912_CYCLE_STEPS));
  ASSERT_EQ(result.status, 0);
  const std::vector<Event> events = parse(result);
  const std::vector<Event> parts = only(events, "part");
  ASSERT_EQ(parts.size(), static_cast<size_t>(PRAXI912_CYCLE_STEPS) + 1);
  EXPECT_EQ(parts.back().frame, PRAXI912_CYCLE_STEPS);
  EXPECT_EQ(parts.back().name, PRAXI912_CYCLE[0].name);
  EXPECT_EQ(only(events, "frame").back().frame, PRAXI912_CYCLE_STEPS);
}

TEST(PRAXI912Runner, SpaceEndsTheRoutineAfterTheCurrentFrameAndTheNextOpensWithABlank) {
  for (long frame : {0L, 3L, 17L}) {
    const Result result =
        runRunner("--hash --list-parts -n " + std::to_string(frame + 3) + " -k " + std::to_string(frame) + ":space");
    ASSERT_EQ(result.status, 0) << frame;
    const std::vector<Event> events = parse(result);
    const std::vector<Event> parts = only(events, "part");
    ASSERT_GE(parts.size(), 2u) << frame;
    EXPECT_EQ(parts[1].frame, frame + 1) << frame;
    EXPECT_EQ(parts[1].name, "warp grid") << frame;
    // Between the last interlude frame and the first warp-grid frame: the
    // part line, then exactly the 32 presents of the pause.
    size_t i = 0;
    while (!(events[i].kind == "frame" && events[i].frame == frame)) ++i;
    EXPECT_EQ(events[i + 1].kind, "part") << frame;
    for (size_t k = 0; k < 32; ++k) EXPECT_EQ(events[i + 2 + k].kind, "blank") << frame;
    EXPECT_EQ(events[i + 34].kind, "frame") << frame;
    EXPECT_EQ(events[i + 34].frame, frame + 1) << frame;
  }
}

TEST(PRAXI912Runner, QuitBlanksThirtyTwoTimesToBlackAndExitsWithZero) {
  struct Case {
    const char* args;
    long lastFrame;
  };
  // The runner's own Esc after the last frame, and "q" from a key script.
  for (const Case& c : {Case{"-n 12", 11}, Case{"-n 100 -k 9:q", 9}}) {
    const Result result = runRunner(std::string("--hash ") + TO_BENCHMARK + " " + c.args);
    EXPECT_EQ(result.status, 0) << c.args;
    const std::vector<Event> events = parse(result);
    ASSERT_GE(events.size(), 33u) << c.args;
    const Event& last = events[events.size() - 33];
    EXPECT_EQ(last.kind, "frame") << c.args;
    EXPECT_EQ(last.frame, c.lastFrame) << c.args;
    for (size_t k = events.size() - 32; k < events.size(); ++k) EXPECT_EQ(events[k].kind, "blank") << c.args;
    EXPECT_GT(events[events.size() - 32].number("lit"), 0) << "the first present is only darkened " << c.args;
    EXPECT_EQ(events.back().number("lit"), 0) << c.args;
  }
}

// timeout's signal ends a long run at the next frame, through the same blank
// pause, with 128 + the signal's number; the run would otherwise go on for
// hours and timeout's SIGKILL would end it with 137.
TEST(PRAXI912Runner, StopSignalsEndTheRunThroughTheBlankPause) {
  struct Case {
    const char* signal;
    int status;
  };
  for (const Case& c : {Case{"TERM", 143}, Case{"INT", 130}, Case{"HUP", 129}}) {
    const Result result = runCommand(std::string("timeout --preserve-status -k 20 -s ") + c.signal + " 1 " +
                                     PRAXI_RUNNER + " --hash -n 1000000 2>/dev/null");
    EXPECT_EQ(result.status, c.status) << c.signal;
    const std::vector<Event> events = parse(result);
    ASSERT_GE(events.size(), 33u) << c.signal;
    EXPECT_EQ(events[events.size() - 33].kind, "frame") << c.signal;
    for (size_t k = events.size() - 32; k < events.size(); ++k) EXPECT_EQ(events[k].kind, "blank") << c.signal;
    EXPECT_EQ(events.back().number("lit"), 0) << c.signal;
  }
}

TEST(PRAXI912Runner, FadeKeyTurnsTrailsOffAndOn) {
  const Result result = runRunner("--hash -n 30 " + TO_BENCHMARK + " -k 12:m -k 20:m");
  ASSERT_EQ(result.status, 0);
  for (const Event& e : only(parse(result), "frame")) {
    if (e.frame < BENCHMARK_START) continue;
    const bool trailsOff = e.frame > 12 && e.frame <= 20;
    if (trailsOff) {
      EXPECT_EQ(e.number("canvas"), 0) << "cleared after the present, frame " << e.frame;
    } else {
      EXPECT_GT(e.number("canvas"), 0) << "faded lines remain, frame " << e.frame;
    }
    EXPECT_GT(e.number("lit"), 0) << e.frame;
  }
}

TEST(PRAXI912Runner, KeysFiveAndSixSetTheTargetAndTheRateFollows) {
  const Result result = runRunner("--hash -n 300 -k 100:6 -k 200:5");
  ASSERT_EQ(result.status, 0);
  const std::vector<Event> frames = only(parse(result), "frame");
  ASSERT_EQ(frames.size(), 300u);
  for (const Event& e : frames) {
    const long expected = (e.frame > 100 && e.frame <= 200) ? 50 : 25;
    EXPECT_EQ(e.number("target"), expected) << e.frame;
  }
  EXPECT_EQ(frames[99].number("rate"), 25);
  EXPECT_EQ(frames[199].number("rate"), 50);  // two virtual seconds at 50 frames per second
  EXPECT_EQ(frames[299].number("rate"), 25);
}

// lineCount after each frame, against the rate the frame adapted to (the one
// measured by the previous frame's tick).
TEST(PRAXI912Runner, BenchmarkLineCountClimbsByTenWhileTheRateKeepsUpAndStopsAtZero) {
  const Result result = runRunner("--hash -n 160 " + TO_BENCHMARK + " -k 60:6 -k 120:5");
  ASSERT_EQ(result.status, 0);
  const std::vector<Event> frames = only(parse(result), "frame");
  ASSERT_EQ(frames.size(), 160u);
  bool climbed = false, fell = false, heldAtZero = false;
  for (long k = BENCHMARK_START; k < 160; ++k) {
    const long before = frames[k - 1].number("lines");
    const long now = frames[k].number("lines");
    const bool keepsUp = frames[k - 1].number("rate") >= frames[k].number("target");
    const long expected = keepsUp ? before + 10 : (before > 10 ? before - 10 : 0);
    EXPECT_EQ(now, expected) << "frame " << k;
    EXPECT_GE(now, 0) << "frame " << k;
    climbed |= keepsUp;
    fell |= !keepsUp && before > 0;
    heldAtZero |= !keepsUp && before == 0;
  }
  EXPECT_TRUE(climbed);
  EXPECT_TRUE(fell);
  EXPECT_TRUE(heldAtZero);
}

TEST(PRAXI912Runner, WavHoldsEachFramesShareOfTheSound) {
  // One file per test process: other builds may run this test at the same time.
  const std::filesystem::path wav =
      std::filesystem::temp_directory_path() / ("praxi912-runner-" + std::to_string(getpid()) + ".wav");
  const Result result = runRunner("-n 20 -k 9:6 --wav " + wav.string());
  ASSERT_EQ(result.status, 0);
  // Ten frames of 1764 values at 25, ten of 882 at 50, 16-bit, after the
  // 44-byte header.
  EXPECT_EQ(std::filesystem::file_size(wav), 44u + 2u * (10u * 1764u + 10u * 882u));
  std::filesystem::remove(wav);
}

TEST(PRAXI912Runner, RefusesMalformedArguments) {
  for (const char* args : {"-k 5", "-k x:space", "-k 3:nokey", "--png 9-3", "-n 0", "--keys /nonexistent"}) {
    EXPECT_NE(runRunner(args).status, 0) << args;
  }
  const Result help = runRunner("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_FALSE(help.lines.empty());
}

// A run cut short by a failed write, or stopped by a signal, keeps no WAV of
// its first frames.
TEST(PRAXI912Runner, ARunThatFailsOrIsStoppedKeepsNoWav) {
  struct Case {
    std::string command;
    int status;
  };
  const std::string runner = PRAXI_RUNNER;
  const std::vector<Case> cases = {
      {runner + " -n 20 --png 10 --png-prefix /nonexistent-folder/frame-", 1},
      {"timeout -s TERM 2 " + runner + " -n 999999999999", 124},
  };
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("praxi912-runner-dropped-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const Result result = runCommand(c.command + " --wav " + (folder / "sound.wav").string() + " >/dev/null 2>&1");
    EXPECT_EQ(result.status, c.status) << c.command;
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << c.command;
  }
  std::filesystem::remove_all(folder);
}

// A value outside its option's range is refused with status 2 and one line
// that says what is allowed; none of them starts a run (the timeout would).
TEST(PRAXI912Runner, RefusesNumbersOutOfRangeWithOneLineSayingWhatIsAllowed) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  struct Case {
    std::string args;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"--frames 99999999999999999999", "--frames 99999999999999999999: must be a whole number 1 ... 999999999999"},
      {"--frames 1000000000000", "--frames 1000000000000: must be a whole number 1 ... 999999999999"},
      {"--frames 0", "--frames 0: must be a whole number 1 ... 999999999999"},
      {"--frames 0x10", "--frames 0x10: must be a whole number 1 ... 999999999999"},
      {"--cycles 0", "--cycles 0: must be a whole number 1 ... 999999999999"},
      {"-n 5 --clock-start 4294967296", "--clock-start 4294967296: must be a whole number 0 ... 4294967295"},
      {"-n 5 --frame-cost -1", "--frame-cost -1: must be a whole number 0 ... 4294967295"},
      {"-n 5 --line-cost 1e3", "--line-cost 1e3: must be a whole number 0 ... 4294967295"},
      {"-n 5 --storm -1", "--storm -1: must be a whole number 0 ... 18446744073709551615"},
      {"-n 5 --storm 18446744073709551616",
       "--storm 18446744073709551616: must be a whole number 0 ... 18446744073709551615"},
      {"-n 5 --keys " + folder, "--keys " + folder + ": a folder, not a key script"},
  };
  for (const Case& c : cases) {
    const Result result =
        runCommand("timeout -s KILL 60 " + std::string(PRAXI_RUNNER) + " " + c.args + " 2>&1 >/dev/null");
    EXPECT_EQ(result.status, 2) << c.args;
    EXPECT_EQ(result.lines, std::vector<std::string>{"praxi912-runner: " + c.line}) << c.args;
  }
}

// The storm is drawn as the run reaches each frame: its keys land exactly
// where the same keys given as a script land, and a run of any length starts
// at once instead of building the whole storm first.
TEST(PRAXI912Runner, StormPressesItsKeysFrameByFrame) {
  constexpr long FRAMES = 2000;
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("praxi912-storm-" + std::to_string(getpid()) + ".keys");
  {
    std::ofstream out(script);
    soak::Storm storm(912);
    for (long frame = 0; frame < FRAMES; ++frame)
      if (const int32_t key = storm.next())
        out << frame << ' ' << (key == ' ' ? "space" : std::string(1, char(key))) << '\n';
  }
  const std::string args = "--hash --list-parts -n " + std::to_string(FRAMES);
  const Result stormed = runRunner(args + " --storm 912");
  const Result scripted = runRunner(args + " --keys " + script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(stormed.status, 0);
  EXPECT_GT(only(parse(stormed), "part").size(), 10u);  // the storm's spaces did cut routines short
  EXPECT_EQ(stormed.lines, scripted.lines);

  // grep ends the run (SIGPIPE) once frame 200 is out.
  const Result endless = runCommand("timeout -s KILL 120 " + std::string(PRAXI_RUNNER) +
                                    " -n 999999999999 --storm 1 --hash 2>/dev/null | grep -m1 '^frame 200 '");
  EXPECT_EQ(endless.status, 0);
  EXPECT_EQ(endless.lines.size(), 1u);
}

TEST(PRAXI912Deliverable, WithoutADisplayItSaysSoAndExitsWithOne) {
  // SDL's search for a video driver loads and unloads system libraries whose
  // allocations LeakSanitizer cannot attribute; leaks are not what this checks.
  for (const char* env : {"SDL_VIDEODRIVER=nosuchdriver", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
    const Result result =
        runCommand(std::string("env ") + env + " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 20 " +
                   PRAXI_PROGRAM + " 2>&1 >/dev/null");
    EXPECT_EQ(result.status, 1) << env;
    // One line of ours; SDL may add lines of its own about the drivers it tried.
    std::vector<std::string> ours;
    for (const std::string& line : result.lines)
      if (line.rfind("PRAXI912:", 0) == 0) ours.push_back(line);
    ASSERT_EQ(ours.size(), 1u) << env;
    EXPECT_NE(ours[0].find("the 256 x 256 video mode could not be opened: "), std::string::npos) << env;
  }
}

}  // namespace
}  // namespace praxi

#endif  // PRAXI_RUNNER
