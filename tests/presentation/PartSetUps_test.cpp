// What the set-ups of the waves, the curtain and the lines benchmark draw
// from the generator on their first and later runs (their objects are made
// once and kept), and the palette colours the waves' lines take.
#include <gtest/gtest.h>

#include <set>

#include "RandDraws.h"
#include "base/RAND.h"
#include "imaging/IMG.h"
#include "presentation/PRAXI912.h"
#include "presentation/RoutineRun.h"
#include "sound/SAMPLE.h"

namespace praxi {
namespace {

int32_t setUpDraws(void (*routine)(), std::function<void(const IMG*)> framePresent = nullptr) {
  const uint32_t before = randState();
  return test::drawsBetween(before, harness::runRoutine(routine, 1, std::move(framePresent)));
}

TEST(PartSetUps, WavesMakeFiveLinesOnceInFiveEvenlySpacedColours) {
  harness::start();
  std::set<uint32_t> colours;
  const int32_t first = setUpDraws(PRAXI912Waves, [&](const IMG* image) {
    for (int32_t i = 0; i < image->width * image->height; ++i) colours.insert(image->pixels[i]);
  });
  EXPECT_EQ(first, 5 * 18 + 1) << "five new lines, then the fade step";
  for (int32_t entry : {0, 307, 614, 921, 1228})
    EXPECT_TRUE(colours.count(static_cast<uint32_t>(SAMPLEGet(palette, entry)))) << "palette entry " << entry;
  EXPECT_EQ(setUpDraws(PRAXI912Waves), 1) << "the lines are kept; only the fade step is drawn";
}

TEST(PartSetUps, CurtainCountsItsLinesOnceOnTheFirstRun) {
  harness::start();
  const uint32_t before = randState();
  uint32_t s = before * 214013u + 2531011u;
  const int32_t lines = static_cast<int32_t>((s >> 16) & 0x7FFF) % 3 + 5;
  EXPECT_EQ(test::drawsBetween(before, harness::runRoutine(PRAXI912Curtain, 1)), 1 + 18 * lines);
  EXPECT_EQ(setUpDraws(PRAXI912Curtain), 0);
}

TEST(PartSetUps, BenchmarkMakesItsSpiralsOnceAndRandomisesThemEveryRun) {
  harness::start();
  EXPECT_EQ(setUpDraws(PRAXI912Benchmark), 2 * 12 + 2 * 6 + 1) << "two new spirals, both randomised, the fade step";
  EXPECT_EQ(setUpDraws(PRAXI912Benchmark), 2 * 6 + 1);
}

}  // namespace
}  // namespace praxi
