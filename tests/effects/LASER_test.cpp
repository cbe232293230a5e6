// Laser beam: set-up order, the fixed and the random edge rules, drawing, refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "effects/EffectsTest.h"
#include "effects/LASER.h"

namespace praxi::test {
namespace {

using Laser = Owned<LASER, LASERFree>;

// The rule the tests expect for a speed built from two draws: a sets the magnitude, a % 4 + 2, so
// 2 to 5 for a non-negative a, and the low bit of c sets the sign. With a = 7 and c = 1 the result
// is -5. Zero cannot come out.
int32_t speedFrom(int32_t a, int32_t c) { return (c & 1) ? -(a % 4) - 2 : (a % 4) + 2; }

TEST(LASER, SetDrawsSourceEndPointSpeedsAndColourInOrder) {
  Image img = makeImage(200, 100);
  Laser b(LASERNew());
  srand(4242);
  // Has to run before LASERSet: peek puts the generator back, so the set-up then draws these same
  // eight numbers.
  const std::vector<int32_t> r = peek(8);
  const uint32_t before = randState();
  LASERSet(b.get(), img.get());
  // Three coordinates, two numbers for each of the two speeds and one for the colour make eight.
  EXPECT_EQ(drawsBetween(before, randState()), 8);
  EXPECT_EQ(b->image, img.get());
  EXPECT_EQ(b->x0, r[0] % 200);
  EXPECT_EQ(b->y0, r[1] % 100);
  EXPECT_EQ(b->x1, r[2] % 200);
  // The end point starts on the top edge, so its y uses up no number.
  EXPECT_EQ(b->y1, 0);
  EXPECT_EQ(b->dx, speedFrom(r[3], r[4]));
  EXPECT_EQ(b->dy, speedFrom(r[5], r[6]));
  EXPECT_EQ(b->color, static_cast<uint32_t>(r[7]) & 0xFFFFFF);
  EXPECT_EQ(b->spread, 4);
  EXPECT_EQ(b->base, 2);
}

TEST(LASER, RandomSpeedsHaveMagnitudesTwoToFive) {
  Image img = makeImage(256, 256);
  Laser b(LASERNew());
  // Needed for the spread of 4 and the base of 2; without a spread LASERRandomSpeed returns 0.
  LASERSet(b.get(), img.get());
  bool seen[2][4] = {};
  for (int i = 0; i < 400; ++i) {
    const int32_t v = LASERRandomSpeed(b.get());
    // An ASSERT, because the magnitude less 2 is used as an array index below.
    ASSERT_GE(std::abs(v), 2);
    ASSERT_LE(std::abs(v), 5);
    seen[v < 0][std::abs(v) - 2] = true;
  }
  for (auto& sign : seen)
    for (bool s : sign) EXPECT_TRUE(s);
}

// The point moves in x first, then in y. In the first case 253 + 4 is clamped to 255, dx becomes
// 0, and the new dy of 4 already acts in the same step, taking y from 10 to 14. At the bottom edge
// the new dx comes too late for that step, so x stays at 0.
TEST(LASER, StepEdgeTurnsAlongTheEdgesTowardTheFarHalf) {
  struct Case {
    const char* what;
    int32_t x, y, u, v;
    int32_t ex, ey, eu, ev;
  } cases[] = {
      {"right edge, upper half: down", 253, 10, 4, 0, 255, 14, 0, 4},
      {"right edge, lower half: up", 253, 200, 4, 0, 255, 196, 0, -4},
      {"left edge, upper half: down", 2, 10, -4, 0, 0, 14, 0, 4},
      {"left edge, lower half: up", 2, 200, -4, 0, 0, 196, 0, -4},
      {"bottom edge, left half: right", 0, 254, 0, 4, 0, 255, 4, 0},
      {"bottom edge, right half: left", 255, 254, 0, 4, 255, 255, -4, 0},
      {"top edge, left half: right", 0, 2, 0, -4, 0, 0, 4, 0},
      {"top edge, right half: left", 255, 2, 0, -4, 255, 0, -4, 0},
      {"inside: straight on", 100, 0, 3, 0, 103, 0, 3, 0},
  };
  Image img = makeImage(256, 256);
  Laser b(LASERNew());
  LASERSet(b.get(), img.get());
  for (const Case& c : cases) {
    b->x1 = c.x, b->y1 = c.y, b->dx = c.u, b->dy = c.v;
    const uint32_t before = randState();
    LASERStepEdge(b.get());
    // The fixed rule turns by position alone and leaves the generator untouched.
    EXPECT_EQ(randState(), before) << c.what;
    EXPECT_EQ(b->x1, c.ex) << c.what;
    EXPECT_EQ(b->y1, c.ey) << c.what;
    EXPECT_EQ(b->dx, c.eu) << c.what;
    EXPECT_EQ(b->dy, c.ev) << c.what;
  }
}

TEST(LASER, StepEdgeKeepsTheEndPointOnTheBorderOnceItHitsOne) {
  Image img = makeImage(64, 48);
  Laser b(LASERNew());
  srand(99);
  LASERSet(b.get(), img.get());
  while (b->dx != 0 && b->dy != 0) LASERStepEdge(b.get());  // leaves the top edge, crosses to another
  // One speed is zero by now, so the point runs along an edge. Even at the slowest speed of 2
  // these steps cover nearly 4000 pixels, about eighteen rounds of a 220 pixel border, so each
  // corner is met many times.
  for (int i = 0; i < 2000; ++i) {
    LASERStepEdge(b.get());
    const bool onBorder = b->x1 == 0 || b->x1 == 63 || b->y1 == 0 || b->y1 == 47;
    ASSERT_TRUE(onBorder && b->x1 >= 0 && b->x1 < 64 && b->y1 >= 0 && b->y1 < 48) << "step " << i;
  }
}

TEST(LASER, StepRandomDrawsNewSpeedsWhenStillAndAtEveryEdgeHit) {
  Image img = makeImage(256, 256);
  Laser b(LASERNew());
  LASERSet(b.get(), img.get());

  // With both speeds zero the point would never move again, so the step picks two new ones and
  // uses them at once.
  b->x1 = 100, b->y1 = 100, b->dx = 0, b->dy = 0;
  const std::vector<int32_t> r = peek(4);
  uint32_t before = randState();
  LASERStepRandom(b.get());
  EXPECT_EQ(drawsBetween(before, randState()), 4);
  EXPECT_EQ(b->dx, speedFrom(r[0], r[1]));
  EXPECT_EQ(b->dy, speedFrom(r[2], r[3]));
  EXPECT_EQ(b->x1, 100 + b->dx);
  EXPECT_EQ(b->y1, 100 + b->dy);

  // Across the right edge: clamped, stopped across, a new vertical speed.
  b->x1 = 254, b->y1 = 100, b->dx = 5, b->dy = 3;
  const std::vector<int32_t> s = peek(2);
  before = randState();
  LASERStepRandom(b.get());
  EXPECT_EQ(drawsBetween(before, randState()), 2);
  EXPECT_EQ(b->x1, 255);
  EXPECT_EQ(b->dx, 0);
  EXPECT_EQ(b->dy, speedFrom(s[0], s[1]));
  // The new vertical speed replaces the old 3 before y moves, so y does not end at 103.
  EXPECT_EQ(b->y1, 100 + b->dy);
}

TEST(LASER, DrawUsesItsColourAndFlashAFreshOne) {
  Image img = makeImage(16, 16);
  Laser b(LASERNew());
  LASERSet(b.get(), img.get());
  b->x0 = 2, b->y0 = 3, b->x1 = 12, b->y1 = 0, b->color = 0x123456;
  LASERDraw(b.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 2, 3), 0x123456u);
  EXPECT_EQ(IMGGetPixel(img.get(), 12, 0), 0x123456u);

  const uint32_t flash = static_cast<uint32_t>(peek(1)[0]) & 0xFFFFFF;
  const uint32_t before = randState();
  LASERDrawFlash(b.get());
  EXPECT_EQ(drawsBetween(before, randState()), 1);
  EXPECT_EQ(IMGGetPixel(img.get(), 2, 3), flash);
  // The flash colour serves for one drawing only; the beam keeps its own.
  EXPECT_EQ(b->color, 0x123456u);
}

TEST(LASER, RefusedCallsChangeNothingAndDrawNoNumbers) {
  Laser b(LASERNew());
  ASSERT_TRUE(b);
  const LASER zero{};
  Image empty = makeImage(0, 0);
  const uint32_t before = randState();
  LASERSet(b.get(), nullptr);
  LASERSet(b.get(), empty.get());  // no position to pick in an empty image
  LASERSet(nullptr, empty.get());
  LASERStepEdge(b.get());  // not set up: no image
  LASERStepRandom(b.get());
  LASERDraw(b.get());
  LASERDrawFlash(b.get());
  EXPECT_EQ(LASERRandomSpeed(b.get()), 0);  // spread 0 would divide by zero
  EXPECT_EQ(LASERRandomSpeed(nullptr), 0);
  EXPECT_EQ(randState(), before);
  // The bytes are still all zero, which also pins down that a new beam starts out that way.
  EXPECT_EQ(0, std::memcmp(b.get(), &zero, sizeof zero));

  LASER* gone = nullptr;
  LASERFree(&gone);
  LASERFree(nullptr);
  LASER* once = LASERNew();
  // Takes the address of the pointer so that it can set the caller's copy to null.
  LASERFree(&once);
  EXPECT_EQ(once, nullptr);
}

}  // namespace
}  // namespace praxi::test
