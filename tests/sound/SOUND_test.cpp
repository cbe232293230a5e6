/*
 * Checks the sound generators and fades against values worked out separately. Each test makes a
 * sample of known size and content, runs one operation on it in place and compares the result with
 * a table, a formula or a second route to the same sound. Noise draws from a shared random
 * generator, so those tests seed it again before each run and compare its state afterwards, which
 * also fixes how many draws were made. Refused arguments are recognised by the sample keeping its
 * fill value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Owned.h"
#include "RandDraws.h"
#include "base/RAND.h"
#include "sound/SOUND.h"

namespace praxi {
namespace {

using Sample = Owned<SAMPLE, SAMPLEFree>;

// The fill value doubles as a marker: where it is still found, the operation under test wrote
// nothing.
Sample sized(int32_t n, int32_t fill = 0) {
  Sample s(SAMPLENew());
  SAMPLESetSize(s.get(), n);
  for (int32_t i = 0; i < n; ++i) SAMPLESet(s.get(), i, fill);
  return s;
}

std::vector<int32_t> values(const SAMPLE* s) { return std::vector<int32_t>(s->data, s->data + s->size); }

// ---- Sine

TEST(SOUND, SineWalksTheToneTable) {
  Sample four = sized(4);
  // Each value moves 11025 of 44100 steps, a quarter turn, so the table is read at 0, 11025, 22050
  // and 33075.
  SOUNDSine(four.get(), 11025);
  EXPECT_EQ(values(four.get()), (std::vector<int32_t>{0, 32766, 0, -32766}));

  // At frequency 1 the 44100 values are the whole table, which then serves as the reference for
  // the other frequencies.
  Sample table = sized(44100);
  SOUNDSine(table.get(), 1);
  EXPECT_EQ(SAMPLEGet(table.get(), 0), 0);
  // The peak times sin(2 pi / 44100) is about 4.67, so 4 here and -4 at the far end show that
  // fractions are cut toward zero.
  EXPECT_EQ(SAMPLEGet(table.get(), 1), 4);
  EXPECT_EQ(SAMPLEGet(table.get(), 11025), 32766);
  EXPECT_EQ(SAMPLEGet(table.get(), 22050), 0);
  EXPECT_EQ(SAMPLEGet(table.get(), 33075), -32766);
  EXPECT_EQ(SAMPLEGet(table.get(), 44099), -4);
  EXPECT_EQ(SAMPLEMax(table.get()), 32766);
  EXPECT_EQ(SAMPLEMin(table.get()), -32766);
  // The second quarter mirrors the first, and the second half is the first with its sign turned.
  for (int32_t i = 1; i < 11025; ++i) {
    ASSERT_EQ(SAMPLEGet(table.get(), 22050 - i), SAMPLEGet(table.get(), i));
    ASSERT_EQ(SAMPLEGet(table.get(), 22050 + i), -SAMPLEGet(table.get(), i));
    ASSERT_EQ(SAMPLEGet(table.get(), 44100 - i), -SAMPLEGet(table.get(), i));
  }

  // Every frequency is the table read at (i * freq) mod 44100, phase from 0.
  for (int32_t freq : {55, 831, 3324, 21436}) {
    // 50000 values are more than one table length, so even the slow tones have to wrap around.
    Sample tone = sized(50000);
    SOUNDSine(tone.get(), freq);
    for (int32_t i = 0; i < 50000; ++i)
      ASSERT_EQ(SAMPLEGet(tone.get(), i), SAMPLEGet(table.get(), int32_t(int64_t{i} * freq % 44100))) << freq;
    // A second call must start at phase 0 again, with nothing carried over from the first.
    Sample again = sized(50000);
    SOUNDSine(again.get(), freq);
    EXPECT_TRUE(SAMPLEEqual(tone.get(), again.get()));
  }
}

TEST(SOUND, OutOfRangeArgumentsAreRefused) {
  // 21437 is the first frequency refused; 21436 is accepted in the test above.
  for (int32_t freq : {0, -1, 21437}) {
    Sample s = sized(8, 5);
    SOUNDSine(s.get(), freq);
    EXPECT_EQ(values(s.get()), std::vector<int32_t>(8, 5)) << freq;
  }
  for (int32_t freq : {0, 44100}) {
    Sample s = sized(8, 5);
    SOUNDSquare(s.get(), freq);
    EXPECT_EQ(values(s.get()), std::vector<int32_t>(8, 5)) << freq;
  }
  SOUNDSine(nullptr, 440);
  SOUNDSquare(nullptr, 440);
  SOUNDNoise(nullptr, 440);
  SOUNDFadeOut(nullptr);
  SOUNDRampUp(nullptr);
}

// ---- Square

TEST(SOUND, SquareWritesWholePeriodsOnly) {
  Sample s = sized(100, 7);
  SOUNDSquare(s.get(), 1152);  // period 38.28 values: two whole periods fit
  std::vector<int32_t> expected(100, 7);
  // One period is high from a up to m, zero at m, low after it, and zero again at e - 1. The
  // bounds are multiples of 38.28 and its half, cut to whole numbers: 19, 38, 57, 76. Values from
  // 76 on keep the fill of 7.
  auto period = [&](int32_t a, int32_t m, int32_t e) {
    for (int32_t i = a; i < m; ++i) expected[size_t(i)] = 32767;
    expected[size_t(m)] = 0;
    for (int32_t i = m + 1; i < e - 1; ++i) expected[size_t(i)] = -32768;
    expected[size_t(e - 1)] = 0;
  };
  period(0, 19, 38);
  period(38, 57, 76);
  EXPECT_EQ(values(s.get()), expected);

  Sample hat = sized(22050);
  SOUNDSquare(hat.get(), 1520);
  EXPECT_EQ(SAMPLEMax(hat.get()), 32767);
  EXPECT_EQ(SAMPLEMin(hat.get()), -32768);
}

// ---- Noise

TEST(SOUND, NoiseHoldsLevelsAndDrawsInOrder) {
  // lastDraw: which draw the last index (filled first) holds.
  struct Case {
    int32_t rate, size, draws, lastDraw;
  };
  // Rate 0 holds a single draw throughout. At 44100 every value takes a new draw after the initial
  // one, so 1000 values need 1001 and the first draw is never stored. At 22050 a draw lasts two
  // values. An empty sample still costs one draw.
  const Case cases[] = {{0, 1000, 1, 0}, {44100, 1000, 1001, 1}, {22050, 1000, 501, 0}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    praxi::srand(1234);
    std::vector<int32_t> draws;
    // The same seed is used twice: first to list the expected draws and the state they leave, then
    // to let the generator make them itself.
    for (int32_t k = 0; k < c.draws; ++k) draws.push_back((praxi::rand() & 0xFFFF) - 32768);
    const uint32_t after = randState();

    praxi::srand(1234);
    Sample s = sized(c.size);
    SOUNDNoise(s.get(), c.rate);
    EXPECT_EQ(randState(), after) << "rate " << c.rate;
    // With no values to read, the state comparison above is the whole check.
    if (c.size == 0) continue;
    EXPECT_EQ(SAMPLEGet(s.get(), c.size - 1), draws[size_t(c.lastDraw)]) << c.rate;
    // Filling runs from the last index down, so index 0 holds the final draw.
    EXPECT_EQ(SAMPLEGet(s.get(), 0), draws.back()) << c.rate;
    EXPECT_LE(SAMPLEMax(s.get()), -1);
    EXPECT_GE(SAMPLEMin(s.get()), -32768);
  }
}

TEST(SOUND, NoiseDrawCountsAndOwnStateMatchTheSharedNoise) {
  // The instrument bank's rates at half a second, the ends of the plain
  // range, and rates whose hold walk leaves it.
  struct Case {
    int32_t size, rate;
  };
  const Case cases[] = {
      {22050, 48}, {22050, 248}, {22050, 9216}, {22050, 24320}, {1000, 0}, {1000, 44100},         {0, 7},
      {1, 22050},  {1, 22051},   {300, 44101},  {300, 100000},  {300, -5}, {300, -2147483647 - 1}};
  for (const Case& c : cases) {
    praxi::srand(4321);
    Sample shared = sized(c.size);
    SOUNDNoise(shared.get(), c.rate);
    const uint32_t after = randState();
    // The predicted count must equal the number of steps that took the shared state from the seed
    // to where it ended.
    EXPECT_EQ(SOUNDNoiseDraws(c.size, c.rate), test::drawsBetween(4321, after)) << c.size << " " << c.rate;

    // Starting from the seed itself works because seeding makes it the generator's state; both
    // routes must then end in the same state with the same values.
    uint32_t own = 4321;
    Sample mine = sized(c.size);
    SOUNDNoiseFrom(mine.get(), c.rate, &own);
    EXPECT_EQ(own, after) << c.rate;
    EXPECT_EQ(randState(), after) << "the shared generator is not touched";
    EXPECT_TRUE(SAMPLEEqual(mine.get(), shared.get())) << c.rate;
  }
  SOUNDNoiseFrom(sized(4).get(), 1, nullptr);  // refused, nothing to crash on
}

// ---- Fades

TEST(SOUND, FadesScaleByTheRamp) {
  for (int32_t n : {22050, 44100}) {  // the instrument lengths
    Sample s = sized(n, 32766);
    SOUNDFadeOut(s.get());
    // The ramp starts at 32767, not 32768, so even the first value loses a little: 32766 * 32767
    // >> 15 is 32765.
    EXPECT_EQ(SAMPLEGet(s.get(), 0), 32765);
    EXPECT_EQ(SAMPLEGet(s.get(), n - 1), 0);
    for (int32_t i = 1; i < n; ++i) ASSERT_LE(SAMPLEGet(s.get(), i), SAMPLEGet(s.get(), i - 1));
  }

  struct Case {
    int32_t v, expected;
  };
  // A single value meets only the ramp's start. The shift rounds down, not toward zero: -100
  // becomes -99.997 and stays -100, while 1 becomes 0.
  for (const Case& c : {Case{-100, -100}, Case{32766, 32765}, Case{-65536, -65534}, Case{1, 0}}) {
    Sample one = sized(1, c.v);
    SOUNDFadeOut(one.get());
    EXPECT_EQ(SAMPLEGet(one.get(), 0), c.expected) << c.v;
  }

  // A ramp steeper than one unit per value moves in half a step, then whole
  // steps (0, 8192, 24575), as the sample line does.
  Sample in = sized(3, 1000);
  SOUNDFadeIn(in.get());
  // 1000 * 8192 >> 15 is 250, and 1000 * 24575 >> 15 is 749.
  EXPECT_EQ(values(in.get()), (std::vector<int32_t>{0, 250, 749}));

  Sample empty(SAMPLENew());
  SOUNDFadeOut(empty.get());
  SOUNDRampDown(empty.get());
  EXPECT_EQ(empty->size, 0);
}

TEST(SOUND, KeptRampFadesAsOftenAsFadingAgain) {
  // Each fade is v = (v * ramp) >> 15 on 32 bits, the ramp a sample line;
  // 22050 and 5 values cover the eight-wide path and its tail.
  for (const int32_t n : {22050, 5}) {
    for (const bool in : {false, true}) {
      Sample line = sized(n);
      SAMPLELine(line.get(), 0, in ? 0 : 32767, n - 1, in ? 32767 : 0);
      for (int32_t times : {0, 1, 3, 5}) {
        Sample plain = sized(n), kept = sized(n);
        std::vector<int32_t> expected(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
          // The inputs lie between -65536 and 65534, so a product with a ramp value of up to 32767
          // still fits in 32 bits.
          plain->data[i] = kept->data[i] = i * 7 % 131071 - 65536;
          int32_t v = plain->data[i];
          // Multiplying unsigned keeps any wrap defined, and casting back before the shift keeps
          // the sign. Rounding happens after each fade, so repeated fades cannot be merged into
          // one multiplication.
          for (int32_t k = 0; k < times; ++k)
            v = static_cast<int32_t>(static_cast<uint32_t>(v) * static_cast<uint32_t>(line->data[i])) >> 15;
          expected[static_cast<size_t>(i)] = v;
        }
        // The plain sample is faded by separate calls, the kept one by a single call with a count;
        // both must match the formula, and a count of 0 must change nothing.
        for (int32_t k = 0; k < times; ++k) in ? SOUNDFadeIn(plain.get()) : SOUNDFadeOut(plain.get());
        Sample ramp(in ? SOUNDNewFadeRamp(n, 0, 32767) : SOUNDNewFadeRamp(n, 32767, 0));
        EXPECT_EQ(values(ramp.get()), values(line.get()));
        SOUNDApplyFade(kept.get(), ramp.get(), times);
        EXPECT_EQ(values(kept.get()), expected) << n << " values, " << times << (in ? " in" : " out");
        EXPECT_EQ(values(plain.get()), expected) << n << " values, " << times << (in ? " in" : " out");
      }
    }
  }
  // A ramp of another size, a negative count or no ramp change nothing.
  Sample s = sized(10, 1000);
  Sample shorter(SOUNDNewFadeRamp(9, 32767, 0));
  SOUNDApplyFade(s.get(), shorter.get(), 1);
  SOUNDApplyFade(s.get(), nullptr, 1);
  Sample same(SOUNDNewFadeRamp(10, 32767, 0));
  SOUNDApplyFade(s.get(), same.get(), -1);
  EXPECT_EQ(values(s.get()), std::vector<int32_t>(10, 1000));
  EXPECT_EQ(SOUNDNewFadeRamp(0, 32767, 0), nullptr);
}

TEST(SOUND, RampsFollowTheAccumulator) {
  Sample down = sized(32768, 1000);
  SOUNDRampDown(down.get());
  EXPECT_EQ(SAMPLEGet(down.get(), 0), 1000);
  EXPECT_EQ(SAMPLEGet(down.get(), 32767), 0);
  Sample up = sized(32768, 1000);
  SOUNDRampUp(up.get());
  EXPECT_EQ(SAMPLEGet(up.get(), 0), 0);
  // The rising ramp ends one step short of full level: 1000 * 32767 / 32768 cuts to 999. The
  // falling one starts at full level, so its first value is unchanged.
  EXPECT_EQ(SAMPLEGet(up.get(), 32767), 999);
  for (int32_t i = 1; i < 32768; ++i) {
    ASSERT_LE(SAMPLEGet(down.get(), i), SAMPLEGet(down.get(), i - 1));
    ASSERT_GE(SAMPLEGet(up.get(), i), SAMPLEGet(up.get(), i - 1));
  }
  // Three values: the level moves by 2^30 / 3 >> 15 = 10922 per value.
  Sample three = sized(3, 32768);
  SOUNDRampDown(three.get());
  EXPECT_EQ(values(three.get()), (std::vector<int32_t>{32768, 21846, 10923}));
}

}  // namespace
}  // namespace praxi
