#include <gtest/gtest.h>

#include <cstdlib>

#include "base/RAND.h"

namespace praxi {
namespace {

TEST(RAND, ReproducesTheClassicSequence) {
  struct Case { uint32_t seed; int32_t first[3]; };
  const Case cases[] = {
      {1, {41, 18467, 6334}},
      {274286129, {22610, 26378, 31972}},
  };
  for (const Case& c : cases) {
    praxi::srand(c.seed);
    for (int32_t expected : c.first) EXPECT_EQ(praxi::rand(), expected) << "seed " << c.seed;
  }
}

TEST(RAND, StaysInRangeAndIsIndependentOfTheCLibrary) {
  praxi::srand(7);
  const int32_t a = praxi::rand();
  std::srand(99);
  (void)std::rand();
  praxi::srand(7);
  EXPECT_EQ(praxi::rand(), a);
  for (int i = 0; i < 100000; ++i) {
    const int32_t v = praxi::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, RAND_MAX_VALUE);
  }
}

}  // namespace
}  // namespace praxi
