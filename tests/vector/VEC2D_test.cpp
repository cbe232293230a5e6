// VEC2D: rotation, arithmetic, drawing and the always-on reporter.
#include "vector/VEC2D.h"

#include <gtest/gtest.h>

#include <functional>

#include "TestImage.h"

namespace praxi {
namespace {

// Checks the point functions by value: rotation against a table of rounded results, arithmetic
// against worked sums, and drawing by reading back a pixel. Angles count 1024 to a full turn, so
// 256 is a quarter. The refusal test captures standard output around each call, so a call that
// prints nothing, or prints twice, fails.
VEC2D at(int32_t x, int32_t y, uint32_t color = 0xFFFFFF) { return VEC2D{x, y, color}; }

TEST(VEC2D, RotationRoundsTowardMinusInfinity) {
  struct Case {
    VEC2D from;
    int32_t angle;
    int32_t x, y;
  };
  // A full turn shows the rounding direction: 100 comes back just under 100 and drops to 99, while
  // -100 comes back just above -100 and drops to -100.
  const Case cases[] = {
      {at(100, 0), 0, 100, 0}, {at(100, 0), 256, 0, 99}, {at(100, 0), 1024, 99, 0},   {at(-100, 0), 1024, -100, 0},
      {at(1, 1), 256, -1, 0},  {at(3, 1), 256, -1, 2},   {at(100, 0), -256, 0, -100}, {at(0, 100), 512, 0, -100},
  };
  for (const Case& c : cases) {
    VEC2D v = c.from;
    VEC2DRotate(&v, c.angle);
    EXPECT_EQ(v.x, c.x) << c.from.x << "," << c.from.y << " by " << c.angle;
    EXPECT_EQ(v.y, c.y) << c.from.x << "," << c.from.y << " by " << c.angle;
  }
}

TEST(VEC2D, ArithmeticChangesOnlyItsTarget) {
  VEC2D a = at(1, 2), b = at(10, 20);
  // The second argument is the target here, b = (10 + 1, 20 + 2), whereas VEC2DSub below writes to
  // its first, a = (1 - 11, 2 - 22).
  VEC2DAdd(&a, &b);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(b.x, 11);
  EXPECT_EQ(b.y, 22);
  VEC2DSub(&a, &b);
  EXPECT_EQ(a.x, -10);
  EXPECT_EQ(a.y, -20);
  EXPECT_EQ(b.x, 11);
  VEC2D big = at(INT32_MAX, 46341);
  VEC2DScale(&big, 2);  // wraps instead of overflowing
  EXPECT_EQ(big.x, -2);
  // The expected value is built in unsigned arithmetic, which wraps by definition: 4 + 92682 *
  // 92682 is 8589953128, and modulo 2^32 that leaves 18536.
  EXPECT_EQ(VEC2DLength2(&big), static_cast<int32_t>(4u + 46341u * 2u * 46341u * 2u));
  VEC2D m = at(3, -4);
  const VEC2D by = at(-2, 5);
  VEC2DMul(&m, &by);
  EXPECT_EQ(m.x, -6);
  EXPECT_EQ(m.y, -20);
  EXPECT_EQ(VEC2DCompareY(&m, &by), -25);
  VEC2DNeg(&m);
  EXPECT_EQ(VEC2DLength2(&m), 36 + 400);
  const VEC2D c1 = at(1, 1, 1), c2 = at(1, 1, 2);
  EXPECT_FALSE(VEC2DEqual(&c1, &c2));
}

TEST(VEC2D, EveryRefusalPrintsTheErrorLine) {
  Image img = makeImage(4, 4);
  VEC2D v = at(1, 1);
  VEC2D* none = nullptr;
  // std::function lets lambdas with different captures share one array; those whose function
  // returns a value also check what a refusal returns.
  const std::function<void()> refusals[] = {
      [] { VEC2DFree(nullptr); },
      [&] { VEC2DFree(&none); },
      [&] { EXPECT_FALSE(VEC2DEqual(&v, nullptr)); },
      [&] { VEC2DCopyTo(nullptr, &v); },
      [] { EXPECT_EQ(VEC2DCopy(nullptr), nullptr); },
      [&] { VEC2DDraw(&v, nullptr); },
      [&] { VEC2DDrawRotated(&v, 0, nullptr, img.get()); },
      [&] { VEC2DAdd(nullptr, &v); },
      [&] { VEC2DSub(&v, nullptr); },
      [] { VEC2DNeg(nullptr); },
      [] { VEC2DRotate(nullptr, 5); },
      [] { VEC2DScale(nullptr, 5); },
      [&] { VEC2DMul(&v, nullptr); },
      [&] { EXPECT_EQ(VEC2DCompareX(nullptr, &v), 0); },
      [&] { EXPECT_EQ(VEC2DCompareY(&v, nullptr), 0); },
      [] { EXPECT_EQ(VEC2DLength2(nullptr), -1); },
  };
  int index = 0;
  for (const auto& call : refusals) {
    testing::internal::CaptureStdout();
    call();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "VEC2D error\n") << "refusal " << index++;
  }
  // The refused calls must leave no trace: v keeps its value and the pixel at its position stays
  // black.
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(IMGGetPixel(img.get(), 1, 1), 0u);
}

TEST(VEC2D, DrawRotatedPlotsTheTurnedPointAndKeepsItsArguments) {
  Image img = makeImage(8, 8);
  const VEC2D v = at(2, 0, 0x123456);
  const VEC2D offset = at(3, 3);
  // The turn comes before the offset; adding the offset first would turn (5, 3) instead and land
  // at a negative x, outside the image.
  VEC2DDrawRotated(&v, 256, &offset, img.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 3, 4), 0x123456u);  // (2, 0) turns to (0, 1)
  EXPECT_EQ(v.x, 2);
  EXPECT_EQ(offset.x, 3);
}

}  // namespace
}  // namespace praxi
