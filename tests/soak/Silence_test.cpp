// SilenceScan: which zero runs of a device recording count as gaps. Scaled
// down: a buffer of 4 values, a loop of 10.
#include "Silence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace praxi::soak {
namespace {

// "x" is a sounding value, "." a zero.
std::vector<int16_t> recording(const std::string& pattern) {
  std::vector<int16_t> values;
  for (char c : pattern) values.push_back(c == 'x' ? 1000 : 0);
  return values;
}

TEST(Silence, LongZeroRunsCountAsGapsOnceAWholeLoopPlayedWithoutOne) {
  struct Case {
    const char* pattern;
    int64_t filledAt, gaps, firstGapAt, longestAfter;
  };
  const std::vector<Case> cases = {
      // Start-up silence and the loop's early holes only move the fill point.
      {".....xxxxxxxxxx", 5, 0, -1, 0},
      {"xx......xxx..xxxxxxxx", 8, 0, -1, 2},
      // A run of exactly one buffer is no gap; one value more is.
      {"xxxxxxxxxx....xxxx", 0, 0, -1, 4},
      {"xxxxxxxxxx.....xxxx", 0, 1, 10, 5},
      {"xxxxxxxxxx.....xx......x", 0, 2, 10, 6},
      // A run still open at the end counts.
      {"xxxxxxxxxx.......", 0, 1, 10, 7},
      // Never a whole clean loop: nothing can be judged.
      {"xxxxxxxx.....xxxxxxxx", -1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    const std::vector<int16_t> values = recording(c.pattern);
    SilenceScan whole(4, 10), piecewise(4, 10);
    whole.feed(values.data(), values.size());
    for (size_t i = 0; i < values.size(); i += 3) piecewise.feed(&values[i], std::min<size_t>(3, values.size() - i));
    for (const SilenceReport& r : {whole.report(), piecewise.report()}) {
      EXPECT_EQ(r.values, static_cast<int64_t>(values.size())) << c.pattern;
      EXPECT_EQ(r.filledAt, c.filledAt) << c.pattern;
      EXPECT_EQ(r.gaps, c.gaps) << c.pattern;
      EXPECT_EQ(r.firstGapAt, c.firstGapAt) << c.pattern;
      EXPECT_EQ(r.longestAfter, c.longestAfter) << c.pattern;
    }
  }
}

}  // namespace
}  // namespace praxi::soak
