// Spiral particles: rebirth order and ranges, the pixel of a particle,
// stepping with wrap and rebirth, refusals.
#include <gtest/gtest.h>

#include "effects/EffectsTest.h"
#include "effects/SPIRALS.h"

namespace praxi::test {
namespace {

using Spirals = Owned<SPIRALS, SPIRALSFree>;

// A set of one particle with the given angles and radius.
Spirals single(int32_t ax, int32_t ay, int32_t radius) {
  Spirals s(SPIRALSNew());
  // Shrinking comes before the writes, so whatever the resize leaves in the particle is replaced.
  // A particle is three numbers: x angle, y angle, radius.
  SPIRALSSetCount(s.get(), 1);
  s->particles[0] = ax;
  s->particles[1] = ay;
  s->particles[2] = radius;
  return s;
}

TEST(SPIRALS, NewPlacesSixteenParticlesOnCircles) {
  srand(5);
  const std::vector<int32_t> r = peek(32);
  const uint32_t before = randState();
  Spirals s(SPIRALSNew());
  ASSERT_TRUE(s);
  EXPECT_EQ(drawsBetween(before, randState()), 32);
  EXPECT_EQ(s->count, 16);
  EXPECT_EQ(s->cx, 128);
  EXPECT_EQ(s->maxRadius, 256);
  for (int32_t i = 0; i < 16; ++i) {
    const int32_t* p = s->particles + 3 * i;
    // Angles start at 0 to 1022, never 1023. Radii reach 383, beyond the maxRadius of 256, so a
    // particle may be born already past the limit.
    EXPECT_EQ(p[0], r[2 * i] % 1023) << i;  // angle first, then radius
    // The y angle runs a quarter of the 1024-entry table ahead, which makes the path a circle.
    // Angle 900 gives 1156, wrapped to 132.
    EXPECT_EQ(p[1], (p[0] + 256) % 1024) << i;
    EXPECT_EQ(p[2], r[2 * i + 1] % 384) << i;
  }
}

TEST(SPIRALS, DrawPutsAParticleAtHalfItsRadiusFromTheCentre) {
  // The table peaks at 32766 and the product is shifted by 16, so the reach is about half the
  // radius. At a trough, -100 * 32766 >> 16 is -50, not -49, hence x = 78 on one side and 177 on
  // the other.
  struct Case {
    int32_t ax, ay, radius;
    int32_t x, y;
  } cases[] = {
      {0, 256, 100, 128, 177},  // 100 * 32766 >> 16 = 49
      {256, 0, 100, 177, 128},
      {768, 512, 100, 78, 128},  // negative reach rounds toward minus infinity
      {0, 0, 0, 128, 128},
  };
  for (const Case& c : cases) {
    // A new image for each case keeps earlier dots out of the count. It is declared before the set
    // that points to it, so it outlives that set.
    Image img = makeImage(256, 256);
    Spirals s = single(c.ax, c.ay, c.radius);
    s->image = img.get();
    SPIRALSDraw(s.get());
    EXPECT_EQ(IMGGetPixel(img.get(), c.x, c.y), 0xFFFFFFu) << c.ax << " " << c.ay;
    EXPECT_EQ(litPixels(img.get()), 1);
  }
}

TEST(SPIRALS, DrawTakesTheImageSize) {
  Image img = makeImage(40, 30);
  Spirals s(SPIRALSNew());
  s->image = img.get();
  SPIRALSDraw(s.get());
  EXPECT_EQ(s->width, 40);
  EXPECT_EQ(s->height, 30);
}

TEST(SPIRALS, StepTurnsGrowsAndRebornsPastTheLargestRadius) {
  // One step turns both angles across the ends of the table, 0 - 1 to 1023 and 1023 + 1 to 0, and
  // grows the radius by 1 to exactly the limit.
  Spirals s = single(0, 1023, 255);
  s->stepX = -1;
  s->stepY = 1;
  EXPECT_EQ(drawsOf([&] { SPIRALSStep(s.get()); }), 0);  // 256 is not past 256
  EXPECT_EQ(s->particles[0], 1023);
  EXPECT_EQ(s->particles[1], 0);
  EXPECT_EQ(s->particles[2], 256);

  // Peeked between the two steps, so these are the numbers the rebirth will draw.
  const std::vector<int32_t> r = peek(2);
  EXPECT_EQ(drawsOf([&] { SPIRALSStep(s.get()); }), 2);  // 257: reborn in the same step
  // The new angle is exactly the drawn one, without stepX added: rebirth comes after the turn and
  // the growth.
  EXPECT_EQ(s->particles[0], r[0] % 1023);
  EXPECT_EQ(s->particles[1], (r[0] % 1023 + 256) % 1024);
  EXPECT_EQ(s->particles[2], r[1] % 384);
}

TEST(SPIRALS, RefusedCallsKeepTheParticles) {
  Spirals s(SPIRALSNew());
  int32_t* particles = s->particles;
  const int32_t first = particles[0];
  Image img = makeImage(16, 16);
  EXPECT_EQ(drawsOf([&] {
              SPIRALSSetCount(s.get(), 0);
              SPIRALSSetCount(s.get(), -3);
              // With 16 particles the valid indices are 0 to 15, so this is the first one past the
              // end.
              SPIRALSRebirth(s.get(), 16);
              SPIRALSRebirth(s.get(), -1);
              SPIRALSDraw(s.get());  // no image set
              // From here on index 0 is valid and only the missing width makes the calls refuse.
              // The radius range follows the width, and a remainder by 0 is undefined.
              s->width = 0;
              SPIRALSReset(s.get());
              SPIRALSRebirth(s.get(), 0);  // no radius range
              SPIRALSSetCount(nullptr, 4);
              SPIRALSStep(nullptr);
            }),
            0);
  // The same array at the same address shows that the refused counts did not reallocate it.
  EXPECT_EQ(s->particles, particles);
  EXPECT_EQ(s->count, 16);
  EXPECT_EQ(s->particles[0], first);
  EXPECT_EQ(SPIRALSCopy(nullptr), nullptr);
  EXPECT_EQ(SPIRALSToASCII(s.get()), nullptr);
  EXPECT_EQ(SPIRALSFromASCII("x"), nullptr);
  EXPECT_FALSE(SPIRALSEqual(s.get(), s.get()));
  // The source's width is 0 by now, so a copied field could not be mistaken for the default of
  // 256.
  Spirals copy(SPIRALSCopy(s.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->width, 256);  // defaults, not the source's values
}

}  // namespace
}  // namespace praxi::test
