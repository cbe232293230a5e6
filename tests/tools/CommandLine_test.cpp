// CommandLine's numbers: whole decimal digits within the range, stored in
// fields of every width; anything else refused with one line and status 2.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace praxi {
namespace {

// The signed fields start at -7, outside their options' ranges, so a value left alone cannot be
// mistaken for a parsed one.
struct Fields {
  int32_t digit = -7;
  int32_t small = -7;
  int64_t frames = -7;
  uint32_t clock = 7;
  uint64_t seed = 7;
  // This default does not count as giving --out: parsing no arguments succeeds although --zoom is
  // absent.
  std::string out = "default.png";
  std::string zoom;
};

// Parses "prog ARGS..." into fresh fields; the status and what went to stderr.
int parseInto(std::vector<std::string> args, Fields& fields, std::string& errors) {
  CommandLine line("test");
  // Each option is tied to a field of the caller, which parse fills in, so the fields must outlive
  // the parser. The last two arguments are the lowest and highest values accepted.
  line.number("--digit", fields.digit, "a range within one digit", 1, 8);
  line.number("--small", fields.small, "an int32", 1, 100);
  // Messages use the long name even when the short one was typed.
  line.number("-n,--frames", fields.frames, "an int64", 1, 999999999999);
  line.number("--clock", fields.clock, "a uint32", 0, UINT32_MAX);
  line.number("--seed", fields.seed, "a uint64", 0, UINT64_MAX);
  line.path("--out", fields.out, "a file");
  line.text("--zoom", fields.zoom, "characters");
  line.needs("--out", "--zoom");
  // The directory is there to be dropped: messages are expected to begin with "prog: " alone.
  args.insert(args.begin(), "/some/where/prog");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so the program name has to be inserted before
  // they are collected and args must not change until parse returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStderr();
  // A result of -1 means the arguments were accepted and the program may go on; 2 means they were
  // refused.
  const int status = line.parse(static_cast<int>(argv.size()), argv.data());
  errors = testing::internal::GetCapturedStderr();
  return status;
}

TEST(CommandLine, NumbersAreWholeDecimalsWithinTheirRange) {
  Fields fields;
  std::string errors;
  // Each option gets its highest allowed value, so a limit that is off by one or a field that is
  // too narrow shows up.
  ASSERT_EQ(parseInto({"--digit", "8", "--small", "100", "-n", "999999999999", "--clock", "4294967295", "--seed",
                       "18446744073709551615"},
                      fields, errors),
            -1)
      << errors;
  EXPECT_EQ(fields.digit, 8);
  EXPECT_EQ(fields.small, 100);
  EXPECT_EQ(fields.frames, 999999999999);
  EXPECT_EQ(fields.clock, UINT32_MAX);
  EXPECT_EQ(fields.seed, UINT64_MAX);
  EXPECT_EQ(errors, "");

  Fields untouched;
  ASSERT_EQ(parseInto({}, untouched, errors), -1);
  EXPECT_EQ(untouched.frames, -7);  // not given: the default stays
}

TEST(CommandLine, RefusesAnythingElseWithOneLineSayingTheRange) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The cases sit just outside a limit, such as 4294967296 for a uint32, or are not plain digits,
  // such as 0x10, 1e3 or a leading space. Twenty nines exceed even 64 bits and must be refused,
  // not wrapped. The message repeats the argument as typed, hence two spaces before the 5.
  const std::vector<Case> cases = {
      {{"--digit", "9"}, "prog: --digit 9: must be a whole number 1 ... 8\n"},
      {{"--digit", "09"}, "prog: --digit 09: must be a whole number 1 ... 8\n"},
      {{"--small", "0"}, "prog: --small 0: must be a whole number 1 ... 100\n"},
      {{"--small", "101"}, "prog: --small 101: must be a whole number 1 ... 100\n"},
      {{"-n", "99999999999999999999"},
       "prog: --frames 99999999999999999999: must be a whole number 1 ... 999999999999\n"},
      {{"--frames", "-1"}, "prog: --frames -1: must be a whole number 1 ... 999999999999\n"},
      {{"--clock", "0x10"}, "prog: --clock 0x10: must be a whole number 0 ... 4294967295\n"},
      {{"--clock", "4294967296"}, "prog: --clock 4294967296: must be a whole number 0 ... 4294967295\n"},
      {{"--seed", "18446744073709551616"},
       "prog: --seed 18446744073709551616: must be a whole number 0 ... 18446744073709551615\n"},
      {{"--seed", "1e3"}, "prog: --seed 1e3: must be a whole number 0 ... 18446744073709551615\n"},
      {{"--seed", " 5"}, "prog: --seed  5: must be a whole number 0 ... 18446744073709551615\n"},
      {{"--digit", "19"}, "prog: --digit 19: must be a whole number 1 ... 8\n"},
      {{"--digit", "99"}, "prog: --digit 99: must be a whole number 1 ... 8\n"},
  };
  for (const Case& c : cases) {
    Fields fields;
    std::string errors;
    EXPECT_EQ(parseInto(c.args, fields, errors), 2) << c.line;
    EXPECT_EQ(errors, c.line);
  }
}

TEST(CommandLine, ParserErrorsAreOneLineWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--small", "1", "--small", "2"},  // given twice
      {"--bogus"},                       // unknown option
      {"stray"},                         // an argument nothing takes
      {"--small"},                       // its value missing
      {"--out", ""},                     // an empty path
      {"--out", "z.png"},                // needs --zoom
  };
  for (const std::vector<std::string>& args : cases) {
    Fields fields;
    std::string errors;
    EXPECT_EQ(parseInto(args, fields, errors), 2) << args[0];
    // Searching backwards from index 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(errors.rfind("prog: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
  Fields fields;
  std::string errors;
  // --zoom comes before the --out that needs it, so the order of the two must not matter.
  ASSERT_EQ(parseInto({"--zoom", "AB", "--out", "z.png", "--digit", "8"}, fields, errors), -1) << errors;
  EXPECT_EQ(fields.out, "z.png");
  EXPECT_EQ(fields.digit, 8);
}

}  // namespace
}  // namespace praxi
