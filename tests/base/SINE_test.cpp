/*
 * Checks the shared sine table by its symmetry and by fixed entries, and checks that sine() folds
 * angles outside one turn back into it.
 */
#include <gtest/gtest.h>

#include "base/SINE.h"

namespace praxi {
namespace {

TEST(SINE, QuarterWaveIsMirroredAndNegated) {
  for (int i = 0; i < 256; ++i) {
    // The mirror lies between two entries: 256 pairs with 255, 511 with 0.
    EXPECT_EQ(SINE_TABLE[256 + i], SINE_TABLE[255 - i]) << i;
  }
  for (int i = 0; i < 512; ++i) EXPECT_EQ(SINE_TABLE[512 + i], -SINE_TABLE[i]) << i;
}

TEST(SINE, KnownEntries) {
  struct Case {
    int index;
    int16_t value;
  };
  const Case cases[] = {{0, 0},       {21, 4210}, {128, 23170}, {129, 23312},  {183, 29535}, {255, 32766},
                        {256, 32766}, {511, 0},   {512, 0},     {768, -32766}, {1022, -201}, {1023, 0}};
  for (const Case& c : cases) EXPECT_EQ(SINE_TABLE[c.index], c.value) << c.index;
  EXPECT_EQ(sine(-1), SINE_TABLE[1023]);
  EXPECT_EQ(sine(1024 + 5), SINE_TABLE[5]);
}

}  // namespace
}  // namespace praxi
