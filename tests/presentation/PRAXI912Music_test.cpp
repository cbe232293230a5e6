// The presentation's instrument bank: the same sound on every run, and the
// same bank whatever the number of threads that build it.
#include "presentation/PRAXI912Music.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "Owned.h"
#include "RandDraws.h"
#include "base/RAND.h"
#include "sound/MUSIC.h"
#include "sound/SOUND.h"

namespace praxi {
namespace {

using Music = Owned<MUSIC, MUSICFree>;

uint64_t fnv1a(uint64_t h, int32_t v) {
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
  SAMPLE* w = sized(44100);
  for (int32_t i = 0; i < 48; ++i) {
    const int32_t f = PRAXI912Notes[1 + i];
    SAMPLE* t = sized(44100);
    SOUNDSine(t, f), SAMPLEAdd(t, t), SAMPLEShiftRight(t, f >> 9);
    SOUNDSine(w, 2 * f), SAMPLEShiftRight(w, f >> 10), SAMPLEAdd(t, w);
    SOUNDSine(w, 4 * f), SAMPLEShiftRight(w, f >> 11), SAMPLEAdd(t, w);
    SAMPLEShiftRight(t, 2), SOUNDFadeOut(t);
    MUSICAddInstrument(m.get(), t);
  }
  SAMPLESetSize(w, 22050);
  for (int32_t i = 48; i < 72; ++i) {
    const int32_t f = i - 40;
    SAMPLE* t = sized(22050);
    SOUNDSine(t, f), SAMPLEAdd(t, t), SOUNDFadeOut(t), SAMPLEShiftRight(t, f >> 9);
    SOUNDNoise(w, 6 * f), fades(w, 3), SAMPLEAdd(t, w);
    SOUNDNoise(w, 8 * f), fades(w, 3), SAMPLEAdd(t, w);
    SAMPLEShiftRight(t, 2), SOUNDFadeOut(t);
    MUSICAddInstrument(m.get(), t);
  }
  for (int32_t i = 72; i < 96; ++i) {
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
  ASSERT_EQ(test::drawsBetween(274286129, plainAfter), 388140);
  for (int32_t workers : {1, 2, 3, 8, 0}) {
    praxi::srand(274286129);
    const Music fast(PRAXI912NewMusicBank(workers));
    ASSERT_NE(fast, nullptr);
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
