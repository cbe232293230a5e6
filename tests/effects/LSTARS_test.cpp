// Line starfield: scattering order, wrapping past the trail margin, the three
// drawing styles, refusals.
#include <gtest/gtest.h>

#include "effects/EffectsTest.h"
#include "effects/LSTARS.h"

namespace praxi::test {
namespace {

using Stars = Owned<LSTARS, LSTARSFree>;

// A field of one star at the given 16.16 position.
Stars single(int32_t x, int32_t y) {
  Stars f(LSTARSNew());
  LSTARSSetCount(f.get(), 1);
  f->stars[0] = x;
  f->stars[1] = y;
  return f;
}

TEST(LSTARS, NewScattersSixteenStarsFromTheLastXFirst) {
  const std::vector<int32_t> r = peek(32);
  const uint32_t before = randState();
  Stars f(LSTARSNew());
  ASSERT_TRUE(f);
  EXPECT_EQ(drawsBetween(before, randState()), 32);
  EXPECT_EQ(f->count, 16);
  EXPECT_EQ(f->dx, 0);
  EXPECT_EQ(f->dy, 65536);
  for (int32_t i = 0; i < 16; ++i) {
    const int32_t k = 2 * (15 - i);  // star 15 draws first
    EXPECT_EQ(f->stars[2 * i], (r[k] % 256) << 16) << i;
    EXPECT_EQ(f->stars[2 * i + 1], (r[k + 1] % 256) << 16) << i;
  }
}

TEST(LSTARS, StepWrapsOnlyOnceTheTrailHasLeft) {
  struct Case {
    const char* what;
    int32_t dx, dy, x, y;  // pixels; speeds in whole pixels
    int32_t ex, ey;
  } cases[] = {
      {"down past the bottom margin", 0, 1, 10, 257, 10, -1}, {"down, still in the margin", 0, 1, 10, 256, 10, 257},
      {"up past the top margin", 0, -2, 10, -3, 10, 251},    // margin -4: back at 256 - 4 - 1
      {"right past the margin", 3, 0, 259, 7, -5, 7},        // margin 6: back at 1 - 6
      {"left with a negative margin", -3, 0, 8, 7, 249, 7},  // wraps inside the image
      {"inside: just moves", 2, 1, 100, 100, 102, 101},
  };
  for (const Case& c : cases) {
    Stars f = single(c.x << 16, c.y << 16);
    f->dx = c.dx << 16;
    f->dy = c.dy << 16;
    EXPECT_EQ(drawsOf([&] { LSTARSStep(f.get()); }), 0) << c.what;
    EXPECT_EQ(f->stars[0], c.ex * 65536) << c.what;
    EXPECT_EQ(f->stars[1], c.ey * 65536) << c.what;
  }
}

TEST(LSTARS, SubPixelSpeedsAccumulate) {
  Stars f = single(5 << 16, 0);
  f->dy = 0x4000;  // a quarter pixel
  for (int i = 0; i < 4; ++i) LSTARSStep(f.get());
  EXPECT_EQ(f->stars[1], 1 << 16);
}

TEST(LSTARS, DotsAndStreaks) {
  Image dots = makeImage(64, 32), still = makeImage(64, 32), streak = makeImage(64, 32);
  Stars f = single(10 << 16, (5 << 16) + 0x8000);
  f->color = 0x00FF00;
  LSTARSDrawDots(f.get(), dots.get());
  EXPECT_EQ(f->width, 64);
  EXPECT_EQ(f->height, 32);
  EXPECT_EQ(IMGGetPixel(dots.get(), 10, 5), 0x00FF00u);
  EXPECT_EQ(litPixels(dots.get()), 1);

  f->dy = 0;
  LSTARSDrawStreaks(f.get(), still.get());  // no movement: a single pixel
  EXPECT_TRUE(IMGEqual(still.get(), dots.get()));

  f->dx = 2 << 16;
  f->dy = -(1 << 16);
  LSTARSDrawStreaks(f.get(), streak.get());  // back two steps: to (6, 7)
  EXPECT_EQ(IMGGetPixel(streak.get(), 10, 5), 0x00FF00u);
  EXPECT_EQ(IMGGetPixel(streak.get(), 6, 7), 0x00FF00u);
  EXPECT_EQ(litPixels(streak.get()), 5);
}

TEST(LSTARS, GlyphsFollowThePixelRow) {
  Font font = makeFont(6, 16);
  Image img = makeImage(256, 256);
  Stars f = single(50 << 16, 70 << 16);
  f->font = font.get();
  LSTARSDrawGlyphs(f.get(), img.get());
  EXPECT_EQ(font->code, 6);  // row 70 % 64
  EXPECT_EQ(font->target, img.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 34, 54), 7u * 0x010101);  // cell 6 with its corner 16 up and left
  EXPECT_EQ(IMGGetPixel(img.get(), 37, 54), 0u);             // its black half is transparent
  EXPECT_EQ(litPixels(img.get()), 3 * 6);

  Image above = makeImage(256, 256);
  f->stars[1] = -3 << 16;
  LSTARSDrawGlyphs(f.get(), above.get());
  EXPECT_EQ(font->code, -3);  // asked for, but the sheet has no such cell
  EXPECT_EQ(litPixels(above.get()), 0);
}

TEST(LSTARS, RefusedCallsKeepTheStars) {
  Stars f(LSTARSNew());
  int32_t* stars = f->stars;
  const int32_t first = stars[0];
  Image img = makeImage(8, 8);
  EXPECT_EQ(drawsOf([&] {
              LSTARSSetCount(f.get(), 0);
              LSTARSRandomize(f.get(), 16);
              LSTARSRandomize(f.get(), -1);
              LSTARSDrawGlyphs(f.get(), img.get());  // no font
              LSTARSDrawDots(f.get(), nullptr);
              LSTARSDrawStreaks(nullptr, img.get());
              f->height = 0;
              LSTARSReset(f.get());
              LSTARSRandomize(f.get(), 0);
            }),
            0);
  EXPECT_EQ(f->stars, stars);
  EXPECT_EQ(f->count, 16);
  EXPECT_EQ(f->stars[0], first);
  EXPECT_EQ(f->width, 256);  // the refused glyph draw took no size
  EXPECT_EQ(litPixels(img.get()), 0);
  EXPECT_EQ(LSTARSCopy(nullptr), nullptr);
  EXPECT_FALSE(LSTARSEqual(f.get(), f.get()));
  EXPECT_EQ(LSTARSToASCII(f.get()), nullptr);
}

}  // namespace
}  // namespace praxi::test
