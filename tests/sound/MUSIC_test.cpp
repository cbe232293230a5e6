/*
 * Ticks a MUSIC and reads back its three visible results: the countdown, the state of the shared
 * random generator, and the 80000-value output loop. An event draws an instrument and then four
 * position bits, decays the loop and adds the instrument at a quarter of its level. Since the
 * draws are a pure function of the seed, the helpers replay them to predict the generator state or
 * to find a seed with a wanted position. Tests must therefore seed just before the tick they
 * examine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Owned.h"
#include "base/RAND.h"
#include "sound/MUSIC.h"

namespace praxi {
namespace {

using Music = Owned<MUSIC, MUSICFree>;

SAMPLE* constant(int32_t size, int32_t value) {
  SAMPLE* s = SAMPLENew();
  SAMPLESetSize(s, size);
  for (int32_t i = 0; i < size; ++i) SAMPLESet(s, i, value);
  return s;
}

// The generator state after n draws from seed.
uint32_t stateAfter(uint32_t seed, int32_t n) {
  // Reseeds the shared generator and leaves it in the returned state.
  praxi::srand(seed);
  for (int32_t i = 0; i < n; ++i) (void)praxi::rand();
  return randState();
}

// A seed whose event (pick, then four position bits) lands at position r of
// an 80000-value loop.
uint32_t seedForPosition(int32_t r) {
  // Ends only for a reachable r: the bits add 40000, 20000, 10000 and 5000, so r must be a
  // multiple of 5000 from 0 to 75000.
  for (uint32_t seed = 1;; ++seed) {
    praxi::srand(seed);
    (void)praxi::rand();
    int32_t at = 0;
    for (int32_t shift = 1; shift <= 4; ++shift) at += (praxi::rand() % 2) * (80000 >> shift);
    if (at == r) return seed;
  }
}

struct MUSICEvents : ::testing::Test {
  Music music{MUSICNew()};
  int32_t at(int32_t i) const { return SAMPLEGet(music->output, i); }
};

TEST_F(MUSICEvents, StartsSilentWithItsDefaults) {
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->countdown, 0);
  EXPECT_EQ(music->period, 10);
  EXPECT_EQ(music->output->size, 80000);
  EXPECT_EQ(SAMPLEMax(music->output), 0);
  EXPECT_EQ(music->instruments->count, 0);
  // Copying and text form answer null, and a MUSIC is not even equal to itself.
  EXPECT_EQ(MUSICCopy(music.get()), nullptr);
  EXPECT_EQ(MUSICToASCII(music.get()), nullptr);
  EXPECT_FALSE(MUSICEqual(music.get(), music.get()));
  MUSICFree(nullptr);
  MUSICTick(nullptr);
  MUSICAddInstrument(music.get(), nullptr);
  EXPECT_EQ(music->instruments->count, 0);
}

TEST_F(MUSICEvents, EventsComeEveryPeriodTicksAndDrawFive) {
  MUSICAddInstrument(music.get(), constant(10, 4));
  MUSICAddInstrument(music.get(), constant(10, 8));
  music->period = 16;
  praxi::srand(99);
  MUSICTick(music.get());  // the first tick always makes an event
  EXPECT_EQ(randState(), stateAfter(99, 5));
  EXPECT_EQ(music->countdown, 16);
  const uint32_t afterFirst = randState();
  for (int32_t tick = 1; tick < 16; ++tick) {
    MUSICTick(music.get());
    ASSERT_EQ(randState(), afterFirst) << tick;
  }
  MUSICTick(music.get());  // the 16th tick after the first
  EXPECT_EQ(randState(), stateAfter(99, 10));
}

TEST_F(MUSICEvents, PeriodChangeWaitsForTheNextReload) {
  MUSICAddInstrument(music.get(), constant(10, 4));
  music->period = 256;
  MUSICTick(music.get());
  // The event loads 256 and 56 further ticks leave 200; the new period of 16 only shows once those
  // have run out.
  for (int32_t tick = 0; tick < 56; ++tick) MUSICTick(music.get());
  ASSERT_EQ(music->countdown, 200);
  music->period = 16;
  const uint32_t before = randState();
  for (int32_t tick = 0; tick < 199; ++tick) MUSICTick(music.get());
  EXPECT_EQ(randState(), before);
  MUSICTick(music.get());
  EXPECT_NE(randState(), before);
  EXPECT_EQ(music->countdown, 16);
}

TEST_F(MUSICEvents, PlacesTheInstrumentAndWrapsIt) {
  MUSICAddInstrument(music.get(), constant(44100, 4000));
  praxi::srand(seedForPosition(75000));
  MUSICTick(music.get());
  for (int32_t i = 0; i < 80000; ++i) {
    // From 75000 only 5000 of the 44100 values fit before the end; the other 39100 go to the
    // start. 4000 arrives as 1000.
    const bool inside = i >= 75000 || i < 39100;
    ASSERT_EQ(at(i), inside ? 1000 : 0) << i;
  }
}

TEST_F(MUSICEvents, LongInstrumentContributesItsFirstLoop) {
  SAMPLE* longer = constant(100000, 4);
  // If the last 20000 values wrapped round, they would add 100 to the loop's start and the maximum
  // would be 101.
  for (int32_t i = 80000; i < 100000; ++i) SAMPLESet(longer, i, 400);
  MUSICAddInstrument(music.get(), longer);
  praxi::srand(seedForPosition(0));
  MUSICTick(music.get());
  EXPECT_EQ(SAMPLEMin(music->output), 1);
  EXPECT_EQ(SAMPLEMax(music->output), 1);
}

TEST_F(MUSICEvents, OldMaterialDecaysToThreeQuartersRoundingDown) {
  // A silent instrument leaves only the decay visible, wherever it lands: -5 becomes -3.75 and so
  // -4.
  MUSICAddInstrument(music.get(), constant(10, 0));
  const int32_t old[] = {-1, -2, -5, 7, 1000, -65536};
  const int32_t expected[] = {-1, -2, -4, 5, 750, -49152};
  for (int32_t i = 0; i < 6; ++i) SAMPLESet(music->output, i, old[i]);
  MUSICTick(music.get());
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(at(i), expected[i]) << old[i];
  EXPECT_EQ(at(6), 0);
}

TEST_F(MUSICEvents, PicksTheDrawnInstrument) {
  // Instruments as long as the loop fill it from any position, so the level alone tells the pick.
  for (int32_t k = 0; k < 3; ++k) MUSICAddInstrument(music.get(), constant(80000, 400 * (k + 1)));
  praxi::srand(4242);
  const int32_t pick = praxi::rand() % 3;
  praxi::srand(4242);
  MUSICTick(music.get());
  EXPECT_EQ(at(0), 100 * (pick + 1));
  EXPECT_EQ(SAMPLEMin(music->output), SAMPLEMax(music->output));
}

TEST_F(MUSICEvents, EmptyBankEndsTheEventAfterThePick) {
  SAMPLESet(music->output, 0, 1000);
  praxi::srand(7);
  MUSICTick(music.get());
  EXPECT_EQ(randState(), stateAfter(7, 1));
  // Without an instrument there is no decay either, or this would be 750.
  EXPECT_EQ(at(0), 1000);
}

}  // namespace
}  // namespace praxi
