// Sine dots: randomiser order and ranges, the dot positions, stepping, refusals.
#include <gtest/gtest.h>

#include "effects/EffectsTest.h"
#include "effects/SINEDOTS.h"

namespace praxi::test {
namespace {

using Dots = Owned<SINEDOTS, SINEDOTSFree>;

TEST(SINEDOTS, RandomizeDrawsEighteenNumbersPerOscillatorInOrder) {
  Dots d(SINEDOTSNew());
  // Peeked after SINEDOTSNew, so numbers drawn during construction cannot shift the expected ones.
  // Peeking itself must not consume any, or the values compared below would not match.
  const std::vector<int32_t> r = peek(18);
  EXPECT_EQ(drawsOf([&] { SINEDOTSRandomize(d.get()); }), 18);
  struct Osc {
    // The bases keep every random step above zero: the first oscillator's frame step is 3 to 10
    // and its x dot step 5 to 20, while the third's frame step is only 1 to 4.
    int32_t frameRange, frameBaseX, frameBaseY, dotBaseX, dotBaseY, amplitude;
  } osc[3] = {{8, 3, 3, 5, 6, 128}, {8, 2, 2, 6, 7, 64}, {4, 1, 1, 7, 8, 32}};
  for (int k = 0; k < 3; ++k) {
    // Each oscillator takes six consecutive numbers, x before y in each pair, so the third reads
    // r[12] to r[17].
    const int32_t* v = &r[6 * k];
    EXPECT_EQ(d->phase[k][0], v[0] % 1024) << k;
    EXPECT_EQ(d->phase[k][1], v[1] % 1024) << k;
    EXPECT_EQ(d->frameStep[k][0], v[2] % osc[k].frameRange + osc[k].frameBaseX) << k;
    EXPECT_EQ(d->frameStep[k][1], v[3] % osc[k].frameRange + osc[k].frameBaseY) << k;
    EXPECT_EQ(d->dotStep[k][0], v[4] % 16 + osc[k].dotBaseX) << k;
    EXPECT_EQ(d->dotStep[k][1], v[5] % 16 + osc[k].dotBaseY) << k;
    // Amplitudes use no random number. They are halvings of the 256-pixel default size: 128, 64,
    // 32.
    EXPECT_EQ(d->amplitude[k][0], osc[k].amplitude) << k;
    EXPECT_EQ(d->amplitude[k][1], osc[k].amplitude) << k;
  }
  EXPECT_EQ(d->color, 0xFF0000u);
  EXPECT_EQ(d->count, 16);
}

TEST(SINEDOTS, DotsFollowTheSumOfThreeOscillations) {
  Dots d(SINEDOTSNew());
  Image img = makeImage(256, 256);
  SINEDOTSSetCount(d.get(), 2);
  // With all phases and dot steps zeroed, only the two steps set below can move a dot off the
  // centre.
  for (auto* table : {d->phase, d->dotStep})
    for (int k = 0; k < 3; ++k) table[k][0] = table[k][1] = 0;
  d->dotStep[0][0] = 256;  // the second dot: oscillator 1 at its x peak
  d->dotStep[1][1] = 768;  // and oscillator 2 at its y trough
  SINEDOTSDraw(d.get(), img.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 128, 128), 0xFF0000u);  // all phases 0: the centre
  // x = 32766 * 128 >> 16 = 63; y = -32766 * 64 >> 16 = -32
  EXPECT_EQ(IMGGetPixel(img.get(), 128 + 63, 128 - 32), 0xFF0000u);
  // The default 16 dots would still pass the two pixel checks, since they could land elsewhere;
  // the count of 2 rules that out.
  EXPECT_EQ(litPixels(img.get()), 2);
  EXPECT_EQ(d->amplitude[0][0], 128);
  EXPECT_EQ(d->amplitude[2][1], 32);
  EXPECT_EQ(d->phase[0][0], 0);  // drawing leaves the phases alone
}

TEST(SINEDOTS, DrawingTwiceGivesTheSameDotsAndTakesTheImageSize) {
  Dots d(SINEDOTSNew());
  SINEDOTSSetCount(d.get(), 300);
  Image a = makeImage(100, 60), b = makeImage(100, 60);
  SINEDOTSDraw(d.get(), a.get());
  SINEDOTSDraw(d.get(), b.get());
  // Equal images show that a draw works on its own running phases: if it advanced the stored ones,
  // the second image would differ.
  EXPECT_TRUE(IMGEqual(a.get(), b.get()));
  // Only a loose lower bound, because several of the 300 dots may fall on the same pixel.
  EXPECT_GT(litPixels(a.get()), 50);
  EXPECT_EQ(d->width, 100);
  EXPECT_EQ(d->height, 60);
  // Amplitudes follow the size of the image drawn to, per axis: 100 >> 1 = 50 across, and 60 >> 2
  // = 15 down for the second oscillator.
  EXPECT_EQ(d->amplitude[0][0], 50);
  EXPECT_EQ(d->amplitude[1][1], 15);
}

TEST(SINEDOTS, StepAdvancesEveryPhaseModuloTheTable) {
  Dots d(SINEDOTSNew());
  // Both ends of the table are crossed: 1020 + 7 = 1027 wraps to 3, and 3 - 10 = -7 wraps to 1017.
  d->phase[2][1] = 1020;
  d->frameStep[2][1] = 7;
  d->phase[0][0] = 3;
  d->frameStep[0][0] = -10;
  const int32_t phase10 = d->phase[1][0], step10 = d->frameStep[1][0];
  EXPECT_EQ(drawsOf([&] { SINEDOTSStep(d.get()); }), 0);
  EXPECT_EQ(d->phase[2][1], 3);
  EXPECT_EQ(d->phase[0][0], 1017);
  EXPECT_EQ(d->phase[1][0], (phase10 + step10) % 1024);
}

TEST(SINEDOTS, RefusedCallsChangeNothing) {
  Dots d(SINEDOTSNew());
  Image img = makeImage(32, 32);
  SINEDOTSSetCount(d.get(), 0);
  EXPECT_EQ(d->count, 16);
  SINEDOTSDraw(d.get(), nullptr);
  EXPECT_EQ(d->width, 256);
  SINEDOTSDraw(nullptr, img.get());
  // Written directly because SINEDOTSSetCount refuses 0. The draw must then stop before it takes
  // over the image size, or width would become 32.
  d->count = 0;
  SINEDOTSDraw(d.get(), img.get());
  EXPECT_EQ(d->width, 256);
  EXPECT_EQ(litPixels(img.get()), 0);
  EXPECT_EQ(drawsOf([] { SINEDOTSRandomize(nullptr); }), 0);
  EXPECT_EQ(SINEDOTSCopy(nullptr), nullptr);
  // Equality answers false even for a set and itself, so it cannot serve as an identity test.
  EXPECT_FALSE(SINEDOTSEqual(d.get(), d.get()));
}

}  // namespace
}  // namespace praxi::test
