// The runner's options: what each option fills in, the keys of --key and
// --keys merged in frame order, and every refusal as its one line and status 2.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Options.h"
#include "System.h"

namespace praxi::runner {
namespace {

// The outcome of one parseOptions call. A status of -1 means the options were taken and the run
// may go on; 2 means they were refused. The error text travels with the record so that a failed
// status check can print the reason.
struct Parsed {
  int status;
  Options options;
  std::string errors;  // what went to stderr
};

// The arguments come by value because parseOptions gets writable char pointers straight into these
// strings, which must live until it returns. The program path has folders in front, while the
// refusals expected below start with the bare program name.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "/some/where/praxi912-runner");
  // Pointers are gathered only after the insert above. Inserting moves the strings, and a short
  // string keeps its characters inside the object, so pointers taken earlier would dangle.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Parsed parsed = {};
  // GetCapturedStderr ends this capture. The two calls must stay paired, since googletest allows
  // only one stderr capture at a time.
  testing::internal::CaptureStderr();
  parsed.status = parseOptions(static_cast<int>(argv.size()), argv.data(), parsed.options);
  parsed.errors = testing::internal::GetCapturedStderr();
  return parsed;
}

// A key script of its own per case and process: ctest runs the cases side by side.
std::string keyScript(const std::string& name, const std::string& text) {
  // The process id separates parallel runs and the name separates scripts within one process. The
  // caller removes the file.
  const std::string path = testing::TempDir() + "praxi_options_" + std::to_string(system::processId()) + "_" + name;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // parser opens the path.
  std::ofstream(path) << text;
  return path;
}

// Flattens the presses to plain pairs, which compare with == as a whole list, order included.
std::vector<std::pair<int64_t, int32_t>> keysOf(const Options& options) {
  std::vector<std::pair<int64_t, int32_t>> keys;
  for (const KeyPress& press : options.keys) keys.emplace_back(press.frame, press.symbol);
  return keys;
}

TEST(RunnerOptions, FillsTheRecord) {
  // The frame count does not fit in 32 bits, and the clock start is the largest 32-bit value, so a
  // narrower parse or field would show up here.
  const Parsed p = parse({"-n", "999999999999", "--png", "0,10-20,7", "--png-prefix", "out/f-", "--wav", "s.wav",
                          "--hash", "--list-parts", "--timing", "--clock-start", "4294967295", "--frame-cost", "3",
                          "--line-cost", "40", "--report-rss", "5"});
  ASSERT_EQ(p.status, -1) << p.errors;
  const Options& o = p.options;
  EXPECT_EQ(o.frames, 999999999999);
  // The ranges stay in the order given: 7 comes after 10-20 and is not sorted in front of it. A
  // single number becomes a range whose first and last are equal.
  ASSERT_EQ(o.pngFrames.size(), 3u);
  EXPECT_EQ(o.pngFrames[1].first, 10);
  EXPECT_EQ(o.pngFrames[1].last, 20);
  EXPECT_EQ(o.pngFrames[2].first, 7);
  EXPECT_EQ(o.pngFrames[2].last, 7);
  EXPECT_EQ(o.pngPrefix, "out/f-");
  EXPECT_EQ(o.wavPath, "s.wav");
  EXPECT_TRUE(o.hash && o.listParts && o.timing);
  EXPECT_FALSE(o.quiet);
  EXPECT_FALSE(o.listCycle);
  EXPECT_EQ(o.clockStartMs, UINT32_MAX);
  EXPECT_EQ(o.frameCostMs, 3u);
  EXPECT_EQ(o.lineCostUs, 40u);
  ASSERT_EQ(o.rssFrames.size(), 1u);
  EXPECT_EQ(o.rssFrames[0].first, 5);
  EXPECT_EQ(o.rssFrames[0].last, 5);
  // Options that were not given keep their defaults.
  EXPECT_TRUE(o.keys.empty());
  EXPECT_FALSE(o.storm);
  EXPECT_EQ(o.cycles, 0);
  EXPECT_TRUE(o.videoPath.empty());
}

TEST(RunnerOptions, FillsTheFilmSettings) {
  // The film starts at 999999999998 in a run of 999999999999 frames. Frames count from 0, so that
  // is the last frame and the latest start a film can have.
  const Parsed p = parse({"-n", "999999999999", "--video", "f.webp", "--video-fps", "24", "--scale", "8", "--crf", "0",
                          "--bitrate", "1000", "--from", "999999999998", "-q"});
  ASSERT_EQ(p.status, -1) << p.errors;
  const Options& o = p.options;
  EXPECT_EQ(o.videoPath, "f.webp");
  EXPECT_EQ(o.video.fps, 24);
  EXPECT_EQ(o.video.scale, 8);
  EXPECT_EQ(o.video.crf, 0);
  EXPECT_EQ(o.video.bitrate, 1000);
  EXPECT_EQ(o.videoFrom, 999999999998);
  EXPECT_TRUE(o.quiet);
}

TEST(RunnerOptions, CyclesWithoutFramesLiftTheFrameLimit) {
  // The second line passes -n 250, the same number as the default, and still gets 250 and not
  // INT64_MAX. The parser must therefore know whether -n was given; comparing the value with the
  // default would not do.
  EXPECT_EQ(parse({"--cycles", "2"}).options.frames, INT64_MAX);
  EXPECT_EQ(parse({"--cycles", "2", "-n", "250"}).options.frames, 250);
  EXPECT_EQ(parse({}).options.frames, 250);
}

TEST(RunnerOptions, AStormSeedOfZeroIsStillAStorm) {
  // Zero is a valid seed, so the storm flag is set by the option's presence and cannot be derived
  // from the seed.
  const Parsed p = parse({"--storm", "0"});
  ASSERT_EQ(p.status, -1) << p.errors;
  EXPECT_TRUE(p.options.storm);
  EXPECT_EQ(p.options.stormSeed, 0u);
}

// --key presses come before the script's; within a frame the order given
// stays, so the later key still wins.
TEST(RunnerOptions, KeysOfBothSourcesInFrameOrder) {
  // The script mixes what the reader must accept: a comment line, an empty line, a leading space,
  // a comment after a key, key names and a numeric symbol. Its frames are out of order on purpose.
  const std::string path = keyScript("order", "# a comment\n\n 3 q\n5 space # after a key\n5 esc\n2 283\n");
  const Parsed p = parse({"-k", "5:a", "--keys", path, "--key", "2:escape", "-k", "0:9"});
  // Removed before the assertion, which would leave the test on failure and the file behind.
  std::remove(path.c_str());
  ASSERT_EQ(p.status, -1) << p.errors;
  // Frame 2 has escape from the command line, then 283 from the script; frame 5 has a, then the
  // script's space and esc. A lone digit is the character, so 0:9 gives '9' and not symbol 9. An
  // unstable sort could swap presses within a frame.
  const std::vector<std::pair<int64_t, int32_t>> expected = {{0, '9'}, {2, ESCAPE}, {2, 283},   {3, 'q'},
                                                             {5, 'a'}, {5, ' '},    {5, ESCAPE}};
  EXPECT_EQ(keysOf(p.options), expected);
}

TEST(RunnerOptions, RefusesWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The fault is on the third line, after an empty one, so the expected ":3:" also shows that
  // empty lines are counted.
  const std::string badScript = keyScript("bad", "1 a\n\n2 b c\n");
  const std::string folder = testing::TempDir();
  const std::string missing = badScript + ".none";
  // Lines of a comment each, one block past the bound.
  const std::string hugeScript = keyScript("huge", "");
  {
    // Each line is 1 + 1022 + 1 = 1024 bytes, and 65537 of them make 64 MiB plus 1 KiB. Binary
    // mode keeps the newline at one byte. The lines hold no keys, so the bound must count the text
    // read and not the presses. The enclosing block closes the stream before the parser reads the
    // file.
    std::ofstream out(hugeScript, std::ios::binary);
    const std::string comment = "#" + std::string(1022, 'c') + "\n";
    for (int i = 0; i < 64 * 1024 + 1; ++i) out << comment;
  }
  const std::string video =
      "praxi912-runner: --video: --frame-cost and --line-cost would let the clock run ahead of "
      "the sound; film without them\n";
  // A refusal names the option by its long form even when the short one was typed: -n 0 is
  // reported as --frames 0. In "5::" the first colon belongs to the argument and the second to the
  // message.
  const std::vector<Case> cases = {
      {{"--key", "5"}, "praxi912-runner: --key 5: expected FRAME:KEY\n"},
      {{"--key", "x:q"}, "praxi912-runner: --key x:q: expected FRAME:KEY\n"},
      {{"--key", "5:ab"}, "praxi912-runner: --key 5:ab: expected FRAME:KEY\n"},
      {{"--key", "5:65536"}, "praxi912-runner: --key 5:65536: expected FRAME:KEY\n"},
      {{"--key", "5:"}, "praxi912-runner: --key 5:: expected FRAME:KEY\n"},
      {{"--key", "1000000000000:q"}, "praxi912-runner: --key 1000000000000:q: expected FRAME:KEY\n"},
      {{"--keys", badScript}, "praxi912-runner: " + badScript + ":3: expected \"FRAME KEY\"\n"},
      {{"--keys", folder}, "praxi912-runner: --keys " + folder + ": a folder, not a key script\n"},
      {{"--keys", missing}, "praxi912-runner: cannot read the key script " + missing + "\n"},
      {{"--png", "5-3"}, "praxi912-runner: --png 5-3: expected frame numbers and ranges like 0,10-20\n"},
      {{"--png", ","}, "praxi912-runner: --png ,: expected frame numbers and ranges like 0,10-20\n"},
      {{"--png", "1,,2"}, "praxi912-runner: --png 1,,2: expected frame numbers and ranges like 0,10-20\n"},
      {{"--report-rss", "x"}, "praxi912-runner: --report-rss x: expected frame numbers and ranges like 0,10-20\n"},
      {{"-n", "0"}, "praxi912-runner: --frames 0: must be a whole number 1 ... 999999999999\n"},
      {{"--cycles", "0"}, "praxi912-runner: --cycles 0: must be a whole number 1 ... 999999999999\n"},
      {{"--scale", "9"}, "praxi912-runner: --scale 9: must be a whole number 1 ... 8\n"},
      {{"--video", "f.mp4", "--frame-cost", "1"}, video},
      {{"--video", "f.mp4", "--line-cost", "1"}, video},
      {{"--video", "f.mp4", "--from", "10", "-n", "10"}, "praxi912-runner: --from 10: the run has only 10 frames\n"},
      // Endless or huge key scripts end in a refusal, not in memory.
      {{"--keys", "/dev/zero"}, "praxi912-runner: /dev/zero:1: a line longer than 64 KiB\n"},
      {{"--keys", hugeScript}, "praxi912-runner: --keys " + hugeScript + ": longer than 64 MiB, not a key script\n"},
      // An empty path names no file; parser errors read like every refusal.
      {{"--keys", ""}, "praxi912-runner: --keys: an empty path\n"},
      {{"--wav", ""}, "praxi912-runner: --wav: an empty path\n"},
      {{"--video", ""}, "praxi912-runner: --video: an empty path\n"},
      {{"-n", "1", "--frames", "2"}, "praxi912-runner: --frames: At Most 1 required but received 2\n"},
      {{"--frames"}, "praxi912-runner: --frames: 1 required N missing\n"},
      {{"--bogus"}, "praxi912-runner: The following argument was not expected: --bogus\n"},
      {{"stray"}, "praxi912-runner: The following argument was not expected: stray\n"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    // EXPECT lets the loop go on after a mismatch, so one run shows all wrong rows and the scripts
    // are still removed below.
    EXPECT_EQ(p.status, 2) << c.line;
    // Comparing the whole text also rules out a second line or a usage text after the refusal.
    EXPECT_EQ(p.errors, c.line);
  }
  std::remove(badScript.c_str());
  std::remove(hugeScript.c_str());
}

// Every number option at both ends of its range and just past them.
TEST(RunnerOptions, NumbersAtTheEndsOfTheirRanges) {
  // The field reader widens to uint64_t, so one table serves signed and unsigned options alike, up
  // to the full 64 bits of the storm seed.
  struct Range {
    std::string option;
    uint64_t min, max;
    uint64_t (*field)(const Options&);
  };
  const std::vector<Range> ranges = {
      {"--frames", 1, LAST_FRAME, [](const Options& o) { return uint64_t(o.frames); }},
      {"--cycles", 1, LAST_FRAME, [](const Options& o) { return uint64_t(o.cycles); }},
      {"--clock-start", 0, UINT32_MAX, [](const Options& o) { return uint64_t(o.clockStartMs); }},
      {"--frame-cost", 0, UINT32_MAX, [](const Options& o) { return uint64_t(o.frameCostMs); }},
      {"--line-cost", 0, UINT32_MAX, [](const Options& o) { return uint64_t(o.lineCostUs); }},
      {"--storm", 0, UINT64_MAX, [](const Options& o) { return o.stormSeed; }},
      {"--video-fps", 1, 240, [](const Options& o) { return uint64_t(o.video.fps); }},
      {"--scale", 1, 8, [](const Options& o) { return uint64_t(o.video.scale); }},
      {"--crf", 0, 63, [](const Options& o) { return uint64_t(o.video.crf); }},
      {"--bitrate", 1, 1000000000, [](const Options& o) { return uint64_t(o.video.bitrate); }},
      {"--from", 0, LAST_FRAME, [](const Options& o) { return uint64_t(o.videoFrom); }},
  };
  for (const Range& r : ranges) {
    // This string is a printf format: its %s stays open until snprintf below puts in the refused
    // value.
    const std::string refusal = "praxi912-runner: " + r.option + " %s: must be a whole number " +
                                std::to_string(r.min) + " ... " + std::to_string(r.max) + "\n";
    // Each option is parsed alone, so checks between options stay out of the way. The largest
    // --from passes although the default run has 250 frames, because no film is asked for.
    for (const uint64_t value : {r.min, r.max}) {
      const Parsed p = parse({r.option, std::to_string(value)});
      EXPECT_EQ(p.status, -1) << r.option << " " << value << ": " << p.errors;
      EXPECT_EQ(r.field(p.options), value) << r.option;
    }
    // Just past each end; past UINT64_MAX is one more digit's worth.
    std::vector<std::string> past = {r.max == UINT64_MAX ? "18446744073709551616" : std::to_string(r.max + 1)};
    // A minimum of 0 has no lower neighbour to test: 0 - 1 would wrap to UINT64_MAX. The upper end
    // avoids the same wrap by spelling out 2^64 as text.
    if (r.min > 0) past.push_back(std::to_string(r.min - 1));
    for (const std::string& value : past) {
      const Parsed p = parse({r.option, value});
      EXPECT_EQ(p.status, 2) << r.option << " " << value;
      char line[256];
      std::snprintf(line, sizeof line, refusal.c_str(), value.c_str());
      EXPECT_EQ(p.errors, line);
    }
  }
}

// Costs and a late --from matter only to a film.
TEST(RunnerOptions, FilmChecksOnlyWhenFilming) {
  // The same costs and the same --from 10 in a run of 10 frames are refused above once --video is
  // present.
  EXPECT_EQ(parse({"--frame-cost", "1", "--line-cost", "1", "--from", "10", "-n", "10"}).status, -1);
  // A run of 10 frames has frames 0 to 9, so 9 is the last start that leaves something to film.
  EXPECT_EQ(parse({"--video", "f.mp4", "--from", "9", "-n", "10"}).status, -1);
}

// Listing the cycle reads nothing else.
TEST(RunnerOptions, CycleListingLooksAtNothingElse) {
  // On their own, "--key 5" and "--png x" would each be refused with status 2. Here the listing is
  // accepted and stderr stays empty.
  const Parsed p = parse({"--cycle", "--key", "5", "--png", "x"});
  EXPECT_EQ(p.status, -1) << p.errors;
  EXPECT_TRUE(p.options.listCycle);
  EXPECT_EQ(p.errors, "");
}

}  // namespace
}  // namespace praxi::runner
