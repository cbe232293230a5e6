// Line spiral: how many numbers it draws and in what order, its points and
// its drawing.
#include <gtest/gtest.h>

#include "Owned.h"
#include "RandDraws.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "effects/LSPIRAL.h"
#include "imaging/IMG.h"

namespace praxi {
namespace {

using Spiral = Owned<LSPIRAL, LSPIRALFree>;
using Image = Owned<IMG, IMGFree>;

// A fresh spiral and a copy each take twelve numbers, while randomising and changing the count
// take six. Code that seeds the generator and then makes effects relies on these totals, because
// one draw more or less shifts everything that follows.
TEST(LSPIRAL, NewDrawsTwelveNumbersAndRandomizeSix) {
  srand(77);
  uint32_t before = randState();
  Spiral s(LSPIRALNew());
  ASSERT_TRUE(s);
  EXPECT_EQ(test::drawsBetween(before, randState()), 12);
  EXPECT_EQ(s->count, 128);

  before = randState();
  LSPIRALRandomize(s.get());
  EXPECT_EQ(test::drawsBetween(before, randState()), 6);

  before = randState();
  LSPIRALSetCount(s.get(), 5);
  EXPECT_EQ(test::drawsBetween(before, randState()), 6);
  EXPECT_EQ(s->count, 5);

  before = randState();
  Spiral copy(LSPIRALCopy(s.get()));
  EXPECT_EQ(test::drawsBetween(before, randState()), 12) << "a copy is a fresh spiral";
  EXPECT_EQ(LSPIRALCopy(nullptr), nullptr);
}

TEST(LSPIRAL, RandomizeTakesItsNumbersInOrder) {
  Spiral s(LSPIRALNew());
  srand(4242);
  int32_t v[6];
  // The same seed is set twice: this pass records the six numbers, the next lets the call take
  // them, so each field can be tied to one draw.
  for (int32_t& x : v) x = rand();
  srand(4242);
  LSPIRALRandomize(s.get());
  EXPECT_EQ(s->phaseX, v[0] & 1023);
  EXPECT_EQ(s->phaseY, (v[0] + 256) & 1023);
  // The second draw gives a size of 1 to 16 and an odd third draw makes it negative. Both axes
  // share the result, so they stay a quarter turn (256 of 1024) apart.
  const int32_t speed = ((v[1] & 15) + 1) * ((v[2] & 1) ? -1 : 1);
  EXPECT_EQ(s->speedX, speed);
  EXPECT_EQ(s->speedY, speed);
  EXPECT_EQ(s->freqX, (v[3] & 63) + 4);
  EXPECT_EQ(s->freqY, s->freqX);
  // Seven bits of each channel plus 0x80 give 0x80 to 0xFF without a carry into the next channel.
  EXPECT_EQ(s->color, static_cast<uint32_t>((v[4] & 0x7F7F7F) + 0x808080));
  EXPECT_EQ(s->growth, (v[5] & 7) + 1);
  EXPECT_EQ(s->cx, 128);
  EXPECT_EQ(s->cy, 128);
}

TEST(LSPIRAL, StepPlacesPointsOnTheSpiral) {
  Spiral s(LSPIRALNew());
  // 1020 + 16 = 1036 wraps to 12, and the points are expected from that advanced phase: 12 for x,
  // 12 + 256 = 268 for y.
  s->phaseX = 1020;
  s->phaseY = (1020 + 256) & 1023;
  s->speedX = s->speedY = 16;
  s->freqX = s->freqY = 9;
  s->growth = 3;
  LSPIRALStep(s.get());
  EXPECT_EQ(s->phaseX, 12);
  EXPECT_EQ(s->points[0], 128);
  EXPECT_EQ(s->points[1], 128);
  // Point k lies at radius growth * k, its angle moving on by 2 * freq a point: for k = 1, radius
  // 3 and angle 12 + 18 = 30.
  for (int32_t k : {1, 50, 127}) {
    const int32_t r = 3 * k;
    EXPECT_EQ(s->points[2 * k], 128 + ((r * sine(12 + 2 * k * 9)) >> 16)) << k;
    EXPECT_EQ(s->points[2 * k + 1], 128 + ((r * sine(268 + 2 * k * 9)) >> 16)) << k;
  }
  for (int i = 1; i < 64; ++i) LSPIRALStep(s.get());
  EXPECT_EQ(s->phaseX, 1020) << "64 steps of 16 make a whole turn";
}

TEST(LSPIRAL, UnsteppedSpiralDrawsOnePixelAtTheOrigin) {
  Spiral s(LSPIRALNew());
  Image img(IMGNew());
  IMGSetSize(img.get(), 256, 256);
  LSPIRALDraw(s.get(), img.get());
  int32_t lit = 0;
  for (int32_t i = 0; i < 256 * 256; ++i) lit += img->pixels[i] != 0;
  EXPECT_EQ(lit, 1);
  EXPECT_EQ(IMGGetPixel(img.get(), 0, 0), s->color);

  LSPIRALStep(s.get());
  LSPIRALDraw(s.get(), img.get());
  // Point 0 has radius 0, so the centre is lit whatever the random parameters are.
  EXPECT_EQ(IMGGetPixel(img.get(), 128, 128), s->color);
}

TEST(LSPIRAL, RefusalsChangeNothing) {
  Spiral s(LSPIRALNew());
  const uint32_t before = randState();
  LSPIRALSetCount(s.get(), 0);
  LSPIRALSetCount(s.get(), -3);
  EXPECT_EQ(s->count, 128);
  EXPECT_EQ(randState(), before);
  LSPIRALDraw(s.get(), nullptr);
  LSPIRALDraw(nullptr, nullptr);
  LSPIRALStep(nullptr);
  LSPIRALRandomize(nullptr);
  LSPIRALFree(nullptr);
  EXPECT_EQ(randState(), before);
  EXPECT_EQ(LSPIRALToASCII(s.get()), nullptr);
  EXPECT_EQ(LSPIRALFromASCII("x"), nullptr);
  // Parameters written by hand wrap instead of overflowing.
  s->growth = INT32_MAX;
  s->freqX = INT32_MAX;
  s->speedX = INT32_MIN;
  LSPIRALStep(s.get());
  // Only the range is checked, as the starting phase is random.
  EXPECT_GE(s->phaseX, 0);
  EXPECT_LE(s->phaseX, 1023);
}

}  // namespace
}  // namespace praxi
