// Sine line: its random waves, the points a step computes, phase wrapping,
// and the graph forms.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Owned.h"
#include "RandDraws.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "effects/SINELINE.h"
#include "imaging/IMG.h"

namespace praxi {
namespace {

using Line = Owned<SINELINE, SINELINEFree>;
using Image = Owned<IMG, IMGFree>;

Image makeImage() {
  Image img(IMGNew());
  IMGSetSize(img.get(), 256, 256);
  return img;
}

// Counts every pixel that is not black, so it measures a drawing only on an image that started
// black and with a colour other than 0.
int32_t litPixels(const IMG* img) {
  int32_t n = 0;
  for (int32_t i = 0; i < img->width * img->height; ++i) n += img->pixels[i] != 0;
  return n;
}

// Eighteen is three waves times phase, speed and step, each for x and y. The numbers are recorded
// under one seed, then the seed is set again so that the new line takes the same ones.
TEST(SINELINE, NewDrawsEighteenNumbersInOrder) {
  srand(99);
  int32_t v[18];
  for (int32_t& x : v) x = rand();
  srand(99);
  const uint32_t before = randState();
  Line l(SINELINENew());
  ASSERT_TRUE(l);
  EXPECT_EQ(test::drawsBetween(before, randState()), 18);
  EXPECT_EQ(l->width, 256);
  EXPECT_EQ(l->height, 256);
  EXPECT_EQ(l->count, 16);
  EXPECT_EQ(l->color, 0xFF0000u);
  // Indexed by wave, then quantity, then axis. The middle wave runs backwards: its speeds are -2
  // to -9 and its steps start at -6 for x and -7 for y, so phase wrapping has to handle negative
  // sums.
  const int32_t expected[3][3][2] = {
      // phase, speed, step (x, y) of each wave
      {{v[0] % 1024, v[1] % 1024}, {v[2] % 8 + 3, v[3] % 8 + 3}, {v[4] % 16 + 5, v[5] % 16 + 6}},
      {{v[6] % 1024, v[7] % 1024}, {-(v[8] % 8) - 2, -(v[9] % 8) - 2}, {-(v[10] % 16) - 6, -(v[11] % 16) - 7}},
      {{v[12] % 1024, v[13] % 1024}, {v[14] % 4 + 1, v[15] % 4 + 1}, {v[16] % 16 + 7, v[17] % 16 + 8}},
  };
  for (int w = 0; w < 3; ++w) {
    for (int a = 0; a < 2; ++a) {
      EXPECT_EQ(l->phase[w][a], expected[w][0][a]) << "wave " << w << " axis " << a;
      EXPECT_EQ(l->speed[w][a], expected[w][1][a]) << "wave " << w << " axis " << a;
      EXPECT_EQ(l->step[w][a], expected[w][2][a]) << "wave " << w << " axis " << a;
      // Each wave swings half as far as the one before: 128, 64 and 32 for a side of 256.
      EXPECT_EQ(l->amplitude[w][a], 128 >> w);
    }
  }
  const uint32_t beforeCopy = randState();
  Line copy(SINELINECopy(l.get()));
  EXPECT_EQ(test::drawsBetween(beforeCopy, randState()), 18) << "a copy is a fresh line";
}

TEST(SINELINE, StepComputesFromTheOldPhasesThenAdvancesThem) {
  Line l(SINELINENew());
  // Reference: the three-wave sum with plain remainders, before the advance.
  const auto expectedPoints = [](const SINELINE& s) {
    std::vector<int32_t> points;
    // The reference walks its own copy of the phases. From point to point they move by the step,
    // while the line's stored phases move by the speed, once a call.
    int32_t p[3][2];
    for (int w = 0; w < 3; ++w)
      for (int a = 0; a < 2; ++a) p[w][a] = s.phase[w][a];
    const int32_t area[2] = {s.width, s.height};
    for (int32_t k = 0; k < s.count; ++k) {
      for (int a = 0; a < 2; ++a) {
        int32_t sum = 0;
        for (int w = 0; w < 3; ++w) {
          sum += (area[a] >> (w + 1)) * SINE_TABLE[p[w][a]];
          // The added 1024 brings negative remainders back into the table: phase 5 with step -6
          // gives -1, then 1023.
          p[w][a] = ((p[w][a] + s.step[w][a]) % 1024 + 1024) % 1024;
        }
        // The three products are summed before the shift, so the point is rounded once; shifting
        // each wave separately could differ by a pixel.
        points.push_back((area[a] >> 1) + (sum >> 16));
      }
    }
    return points;
  };
  // Both phases sit near the ends of the turn to force a wrap each way: 1020 + 10 becomes 6, and 3
  // - 9 becomes 1018.
  l->phase[0][0] = 1020;
  l->speed[0][0] = 10;
  l->phase[1][1] = 3;
  l->speed[1][1] = -9;
  // Taken before the step, because the step overwrites the phases these points are computed from.
  const std::vector<int32_t> expected = expectedPoints(*l);
  SINELINEStep(l.get());
  EXPECT_EQ(std::vector<int32_t>(l->points, l->points + 2 * l->count), expected);
  EXPECT_EQ(l->phase[0][0], 6);
  EXPECT_EQ(l->phase[1][1], 1018);

  // All phases 0: point 0 sits at the centre of the area.
  for (auto& wave : l->phase) wave[0] = wave[1] = 0;
  // The width is changed by hand, and the next step has to derive the x amplitudes from it again:
  // 128 gives 64 for the first wave and 16 for the third. The y values stay at those for 256.
  l->width = 128;
  SINELINEStep(l.get());
  EXPECT_EQ(l->points[0], 64);
  EXPECT_EQ(l->points[1], 128);
  EXPECT_EQ(l->amplitude[0][0], 64);
  EXPECT_EQ(l->amplitude[2][0], 16);
  EXPECT_EQ(l->amplitude[0][1], 128);
}

TEST(SINELINE, GraphFormsPlaceThePointsAcrossTheImage) {
  Line l(SINELINENew());
  SINELINESetSize(l.get(), 1);
  // The graph forms take x from the point's index, not from this 7: the filled column below
  // appears at x = 0.
  l->points[0] = 7;
  l->points[1] = 250;
  Image img = makeImage();
  SINELINEDrawGraph(l.get(), img.get(), 1);
  EXPECT_EQ(litPixels(img.get()), 0) << "one point makes no line";
  SINELINEDrawFilledSolid(l.get(), img.get(), 1);
  EXPECT_EQ(litPixels(img.get()), 6) << "only the vertical at x = 0, rows 250 ... 255";
  EXPECT_EQ(IMGGetPixel(img.get(), 0, 250), 0xFF0000u);

  // 256 points with x step 4 reach x = 1020: only the first 64 fall inside.
  SINELINESetSize(l.get(), 256);
  for (int32_t k = 0; k < 256; ++k) l->points[2 * k + 1] = 100;
  Image wide = makeImage();
  SINELINEDrawGraph(l.get(), wide.get(), 4);
  // Point 63 is at x = 252 and point 64 at 256, so the segment between them must be clipped, not
  // dropped, for the row to fill up to x = 255.
  EXPECT_EQ(litPixels(wide.get()), 256);
  for (int32_t x = 0; x < 256; ++x) EXPECT_EQ(IMGGetPixel(wide.get(), x, 100), 0xFF0000u);
}

TEST(SINELINE, FilledFormBlendsHalfOverTheBackground) {
  Line l(SINELINENew());
  SINELINESetSize(l.get(), 2);
  l->points[1] = 200;
  l->points[3] = 200;
  l->color = 0xFF8040;
  Image img = makeImage();
  SINELINEDrawFilled(l.get(), img.get(), 1);
  // The curve itself is drawn first, so the blend over it keeps the colour.
  EXPECT_EQ(IMGGetPixel(img.get(), 0, 200), 0xFF8040u);
  EXPECT_EQ(IMGGetPixel(img.get(), 1, 200), 0xFF8040u);
  for (int32_t y = 201; y < 256; ++y) {
    // Half of each channel over black, rounded down: FF gives 7F, 80 gives 40 and 40 gives 20.
    EXPECT_EQ(IMGGetPixel(img.get(), 0, y), 0x7F4020u) << y;
    EXPECT_EQ(IMGGetPixel(img.get(), 1, y), 0x7F4020u) << y;
  }
  // Two columns of rows 200 to 255, the curve's own row included.
  EXPECT_EQ(litPixels(img.get()), 2 * 56);
}

TEST(SINELINE, RefusalsChangeNothing) {
  Line l(SINELINENew());
  SINELINESetSize(l.get(), 0);
  SINELINESetSize(l.get(), -4);
  EXPECT_EQ(l->count, 16);
  Image img = makeImage();
  SINELINEDraw(l.get(), nullptr);
  SINELINEDrawFilled(nullptr, img.get(), 1);
  SINELINEStep(nullptr);
  SINELINEFree(nullptr);
  EXPECT_EQ(litPixels(img.get()), 0);

  // A record without points (fresh from calloc) refuses to randomise.
  Line empty(static_cast<SINELINE*>(std::calloc(1, sizeof(SINELINE))));
  // With no point storage, both calls must return before drawing a number; the unchanged generator
  // state shows it. The zeroed record is still released through the normal free.
  const uint32_t before = randState();
  SINELINERandomize(empty.get());
  SINELINEStep(empty.get());
  EXPECT_EQ(randState(), before);
  EXPECT_EQ(SINELINEToASCII(l.get()), nullptr);
  EXPECT_EQ(SINELINEFromASCII("x"), nullptr);
  EXPECT_EQ(SINELINECopy(nullptr), nullptr);
}

}  // namespace
}  // namespace praxi
