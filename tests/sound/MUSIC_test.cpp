/*
 * Checks the music mixer, which on every period-th tick mixes a randomly picked instrument into a
 * looping output at a random position, and the bank of 96 synthesised instruments it plays in the
 * presentation. Randomness comes from one generator shared by the whole program, so the tests seed
 * it just before the step they examine and compare its state, or the resulting samples, with a
 * replay of the same draws. The order and number of draws are thus part of what is tested. The
 * bank is compared with a recorded hash and with a plain sequential rebuild of its recipe.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Owned.h"
#include "RandDraws.h"
#include "base/RAND.h"
#include "presentation/PRAXI912Music.h"
#include "sound/MUSIC.h"
#include "sound/SOUND.h"

namespace praxi {
namespace {

using Music = Owned<MUSIC, MUSICFree>;

// Makes a flat sample, so that a mixed value shows directly which instrument reached it and at
// what share. The tests pass the result to MUSICAddInstrument and do not free it themselves.
SAMPLE* constant(int32_t size, int32_t value) {
  SAMPLE* s = SAMPLENew();
  SAMPLESetSize(s, size);
  for (int32_t i = 0; i < size; ++i) SAMPLESet(s, i, value);
  return s;
}

// The generator state after n draws from seed.
uint32_t stateAfter(uint32_t seed, int32_t n) {
  // This reseeds the shared generator and leaves it in the returned state, so draws after a call
  // go on from there.
  praxi::srand(seed);
  for (int32_t i = 0; i < n; ++i) (void)praxi::rand();
  return randState();
}

// A seed whose event (pick, then four position bits) lands at position r of
// an 80000-value loop.
uint32_t seedForPosition(int32_t r) {
  // The position is a sum of any of 40000, 20000, 10000 and 5000, one per drawn bit, so r must be
  // a multiple of 5000 from 0 to 75000; for another value the search does not end. The trial draws
  // advance the generator, so a caller has to seed it again with the result.
  for (uint32_t seed = 1;; ++seed) {
    praxi::srand(seed);
    (void)praxi::rand();
    int32_t at = 0;
    for (int32_t shift = 1; shift <= 4; ++shift) at += (praxi::rand() % 2) * (80000 >> shift);
    if (at == r) return seed;
  }
}

// Each test gets a new mixer, but the generator's state carries over from whatever ran before.
struct MusicTest : ::testing::Test {
  Music music{MUSICNew()};
  int32_t at(int32_t i) const { return SAMPLEGet(music->output, i); }
};

TEST_F(MusicTest, StartsSilentWithItsDefaults) {
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->countdown, 0);
  EXPECT_EQ(music->period, 10);
  EXPECT_EQ(music->output->size, 80000);
  EXPECT_EQ(SAMPLEMax(music->output), 0);
  EXPECT_EQ(music->instruments->count, 0);
  // A mixer has no copy and no text form, and does not compare equal even to itself.
  EXPECT_EQ(MUSICCopy(music.get()), nullptr);
  EXPECT_EQ(MUSICToASCII(music.get()), nullptr);
  EXPECT_FALSE(MUSICEqual(music.get(), music.get()));
  MUSICFree(nullptr);
  MUSICTick(nullptr);
  MUSICAddInstrument(music.get(), nullptr);
  EXPECT_EQ(music->instruments->count, 0);
}

TEST_F(MusicTest, EventsComeEveryPeriodTicksAndDrawFive) {
  MUSICAddInstrument(music.get(), constant(10, 4));
  MUSICAddInstrument(music.get(), constant(10, 8));
  music->period = 16;
  praxi::srand(99);
  MUSICTick(music.get());  // the first tick always makes an event
  // Five draws: one picks the instrument and four place it.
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

TEST_F(MusicTest, PeriodChangeWaitsForTheNextReload) {
  MUSICAddInstrument(music.get(), constant(10, 4));
  music->period = 256;
  MUSICTick(music.get());
  for (int32_t tick = 0; tick < 56; ++tick) MUSICTick(music.get());
  // The first tick loaded 256, and 56 more took one each: 256 - 56 = 200. The new period set next
  // must not touch this running count.
  ASSERT_EQ(music->countdown, 200);
  music->period = 16;
  const uint32_t before = randState();
  // 199 ticks bring the count from 200 to 1 without a draw; the next one reaches 0, makes the
  // event and loads the new 16.
  for (int32_t tick = 0; tick < 199; ++tick) MUSICTick(music.get());
  EXPECT_EQ(randState(), before);
  MUSICTick(music.get());
  EXPECT_NE(randState(), before);
  EXPECT_EQ(music->countdown, 16);
}

TEST_F(MusicTest, PlacesTheInstrumentAndWrapsIt) {
  MUSICAddInstrument(music.get(), constant(44100, 4000));
  // All four position bits are set: 40000 + 20000 + 10000 + 5000. The 44100 values run past the
  // end of the loop and go on from its start up to 75000 + 44100 - 80000 = 39100. An instrument
  // enters at a quarter of its level, 4000 giving 1000.
  praxi::srand(seedForPosition(75000));
  MUSICTick(music.get());
  for (int32_t i = 0; i < 80000; ++i) {
    const bool inside = i >= 75000 || i < 39100;
    ASSERT_EQ(at(i), inside ? 1000 : 0) << i;
  }
}

TEST_F(MusicTest, LongInstrumentContributesItsFirstLoop) {
  SAMPLE* longer = constant(100000, 4);
  // The tail is a hundred times louder than the rest, so if it wrapped onto the loop the maximum
  // would rise above the 1 that 4 / 4 gives.
  for (int32_t i = 80000; i < 100000; ++i) SAMPLESet(longer, i, 400);
  MUSICAddInstrument(music.get(), longer);
  praxi::srand(seedForPosition(0));
  MUSICTick(music.get());
  EXPECT_EQ(SAMPLEMin(music->output), 1);
  EXPECT_EQ(SAMPLEMax(music->output), 1);
}

TEST_F(MusicTest, OldMaterialDecaysToThreeQuartersRoundingDown) {
  // A silent instrument adds nothing, which leaves the decay alone to be seen wherever it lands.
  // The results are 3 * old / 4 rounded towards minus infinity: -5 gives -3.75 and so -4, 7 gives
  // 5.25 and so 5, and -1 stays at -1.
  MUSICAddInstrument(music.get(), constant(10, 0));
  const int32_t old[] = {-1, -2, -5, 7, 1000, -65536};
  const int32_t expected[] = {-1, -2, -4, 5, 750, -49152};
  for (int32_t i = 0; i < 6; ++i) SAMPLESet(music->output, i, old[i]);
  MUSICTick(music.get());
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(at(i), expected[i]) << old[i];
  EXPECT_EQ(at(6), 0);
}

TEST_F(MusicTest, PicksTheDrawnInstrument) {
  // Each instrument fills the whole loop, so the drawn position does not matter and any output
  // value tells which one was picked.
  for (int32_t k = 0; k < 3; ++k) MUSICAddInstrument(music.get(), constant(80000, 400 * (k + 1)));
  praxi::srand(4242);
  const int32_t pick = praxi::rand() % 3;
  // Looking at the pick used up a draw, so the seed is set again for the tick to draw the same
  // number.
  praxi::srand(4242);
  MUSICTick(music.get());
  EXPECT_EQ(at(0), 100 * (pick + 1));
  EXPECT_EQ(SAMPLEMin(music->output), SAMPLEMax(music->output));
}

TEST_F(MusicTest, EmptyBankEndsTheEventAfterThePick) {
  SAMPLESet(music->output, 0, 1000);
  praxi::srand(7);
  MUSICTick(music.get());
  EXPECT_EQ(randState(), stateAfter(7, 1));
  // Still 1000 and not 750: with no instrument to mix, the old material does not decay either.
  EXPECT_EQ(at(0), 1000);
}

// ---- The presentation's bank

uint64_t fnv1a(uint64_t h, int32_t v) {
  // Bytes are taken by shifting, lowest first, so the hash does not depend on the machine's byte
  // order.
  for (int32_t b = 0; b < 4; ++b) {
    h ^= (static_cast<uint32_t>(v) >> (8 * b)) & 0xFFu;
    h *= 1099511628211ull;
  }
  return h;
}

TEST(PRAXI912Music, BankIsTheSameSoundEveryRun) {
  EXPECT_EQ(PRAXI912Notes[0], 48);
  EXPECT_EQ(PRAXI912Notes[1], 55);
  EXPECT_EQ(PRAXI912Notes[10], 93);
  EXPECT_EQ(PRAXI912Notes[48], 831);

  uint64_t hashes[2];
  // Building twice from one seed would reveal state left over from the first build, which the
  // recorded value alone would not tell apart from a changed recipe.
  for (uint64_t& hash : hashes) {
    praxi::srand(274286129);
    Music bank(PRAXI912NewMusicBank());
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->instruments->count, 96);
    hash = 14695981039346656037ull;
    for (int32_t k = 0; k < 96; ++k) {
      const SAMPLE* s = static_cast<const SAMPLE*>(LISTGet(bank->instruments, k));
      ASSERT_EQ(s->size, k < 48 ? 44100 : 22050) << k;
      // Faded to silence at the end, and within the device's range.
      EXPECT_EQ(SAMPLEGet(s, s->size - 1), 0) << k;
      EXPECT_LE(SAMPLEMax(s), 32767) << k;
      EXPECT_GE(SAMPLEMin(s), -32768) << k;
      for (int32_t i = 0; i < s->size; ++i) hash = fnv1a(hash, s->data[i]);
    }
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  // Recorded from the bank as built; any change to a synthesis step or to the
  // order of its rand() calls changes it.
  EXPECT_EQ(hashes[0], 16355487753441500992ull);
}

// The bank as the recipe reads, one step after another on the shared
// generator, with a fresh fade ramp for every fade.
Music plainBank() {
  auto sized = [](int32_t n) {
    SAMPLE* s = SAMPLENew();
    SAMPLESetSize(s, n);
    return s;
  };
  auto fades = [](SAMPLE* s, int32_t n) {
    for (int32_t k = 0; k < n; ++k) SOUNDFadeOut(s);
  };
  Music m(MUSICNew());
  // One scratch sample serves all the added layers. It is not handed to the bank, so it is freed
  // at the end, unlike each t.
  SAMPLE* w = sized(44100);
  for (int32_t i = 0; i < 48; ++i) {
    const int32_t f = PRAXI912Notes[1 + i];
    SAMPLE* t = sized(44100);
    // Adding t to itself doubles the base tone; with the two overtones that makes four parts,
    // which the final shift by 2 scales back to one. Higher notes are damped: for 831, f >> 9 is
    // 1, while f >> 10 and f >> 11 are still 0.
    SOUNDSine(t, f), SAMPLEAdd(t, t), SAMPLEShiftRight(t, f >> 9);
    SOUNDSine(w, 2 * f), SAMPLEShiftRight(w, f >> 10), SAMPLEAdd(t, w);
    SOUNDSine(w, 4 * f), SAMPLEShiftRight(w, f >> 11), SAMPLEAdd(t, w);
    SAMPLEShiftRight(t, 2), SOUNDFadeOut(t);
    MUSICAddInstrument(m.get(), t);
  }
  SAMPLESetSize(w, 22050);
  for (int32_t i = 48; i < 72; ++i) {
    // f runs from 8 to 31, so f >> 9 is 0 here and that shift changes nothing.
    const int32_t f = i - 40;
    SAMPLE* t = sized(22050);
    SOUNDSine(t, f), SAMPLEAdd(t, t), SOUNDFadeOut(t), SAMPLEShiftRight(t, f >> 9);
    SOUNDNoise(w, 6 * f), fades(w, 3), SAMPLEAdd(t, w);
    SOUNDNoise(w, 8 * f), fades(w, 3), SAMPLEAdd(t, w);
    SAMPLEShiftRight(t, 2), SOUNDFadeOut(t);
    MUSICAddInstrument(m.get(), t);
  }
  for (int32_t i = 72; i < 96; ++i) {
    // f runs from 1152 to 1520, so f >> 9 is 2 for all of these.
    const int32_t f = 16 * i;
    SAMPLE* t = sized(22050);
    SOUNDSquare(t, f), SAMPLEAdd(t, t), fades(t, 5), SAMPLEShiftRight(t, f >> 9);
    SOUNDNoise(w, 8 * f), fades(w, 5), SAMPLEAdd(t, w);
    SOUNDNoise(w, 16 * f), fades(w, 5), SAMPLEAdd(t, w);
    SAMPLEShiftRight(t, 2), fades(t, 5);
    MUSICAddInstrument(m.get(), t);
  }
  SAMPLEFree(&w);
  return m;
}

TEST(PRAXI912Music, BankOnAnyNumberOfThreadsIsThePlainBank) {
  praxi::srand(274286129);
  const Music plain = plainBank();
  const uint32_t plainAfter = randState();
  // The total fits f / 2 + 1 draws for each of the 96 noise calls of frequency f: the frequencies
  // add up to 776088, and 388044 + 96 = 388140.
  ASSERT_EQ(test::drawsBetween(274286129, plainAfter), 388140);
  for (int32_t workers : {1, 2, 3, 8, 0}) {
    praxi::srand(274286129);
    const Music fast(PRAXI912NewMusicBank(workers));
    ASSERT_NE(fast, nullptr);
    // The generator must also end where the sequential build leaves it, or everything drawn after
    // the bank would depend on the number of threads.
    EXPECT_EQ(randState(), plainAfter) << workers << " workers";
    ASSERT_EQ(fast->instruments->count, 96);
    for (int32_t k = 0; k < 96; ++k) {
      EXPECT_TRUE(SAMPLEEqual(static_cast<const SAMPLE*>(LISTGet(fast->instruments, k)),
                              static_cast<const SAMPLE*>(LISTGet(plain->instruments, k))))
          << "instrument " << k << ", " << workers << " workers";
    }
  }
}

}  // namespace
}  // namespace praxi
