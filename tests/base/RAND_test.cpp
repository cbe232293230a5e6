#include <gtest/gtest.h>

#include <cstdlib>

#include "base/RAND.h"

namespace praxi {
namespace {

TEST(RAND, ReproducesTheClassicSequence) {
  struct Case {
    uint32_t seed;
    int32_t first[3];
  };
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

TEST(RAND, SkipsAheadAsFarAsStepping) {
  // 388 140: what the instrument bank draws; 2^32: a whole period, back home.
  for (uint64_t count : {0ull, 1ull, 2ull, 3ull, 1000ull, 65537ull, 388140ull}) {
    uint32_t stepped = 274286129;
    for (uint64_t n = 0; n < count; ++n) (void)randNext(stepped);
    EXPECT_EQ(randSkip(274286129, count), stepped) << count;
  }
  EXPECT_EQ(randSkip(12345, 1ull << 32), 12345u);

  // randNext is rand() on a state of the caller's: same values, and the
  // shared state stays where it was.
  praxi::srand(99);
  uint32_t own = 99;
  const int32_t a = praxi::rand(), b = praxi::rand();
  praxi::srand(5);
  EXPECT_EQ(randNext(own), a);
  EXPECT_EQ(randNext(own), b);
  EXPECT_EQ(randState(), 5u);
}

}  // namespace
}  // namespace praxi
