#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Owned.h"
#include "TestImage.h"
#include "vector/SEG2D.h"
#include "vector/VEC2D.h"

namespace praxi {
namespace {

using Segment = Owned<SEG2D, SEG2DFree>;

VEC2D at(int32_t x, int32_t y, uint32_t color = 0xFFFFFF) { return VEC2D{x, y, color}; }

TEST(VEC2D, RotationRoundsTowardMinusInfinity) {
  struct Case { VEC2D from; int32_t angle; int32_t x, y; };
  const Case cases[] = {
      {at(100, 0), 0, 100, 0},      {at(100, 0), 256, 0, 99},  {at(100, 0), 1024, 99, 0},
      {at(-100, 0), 1024, -100, 0}, {at(1, 1), 256, -1, 0},    {at(3, 1), 256, -1, 2},
      {at(100, 0), -256, 0, -100},  {at(0, 100), 512, 0, -100},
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
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(IMGGetPixel(img.get(), 1, 1), 0u);
}

TEST(VEC2D, DrawRotatedPlotsTheTurnedPointAndKeepsItsArguments) {
  Image img = makeImage(8, 8);
  const VEC2D v = at(2, 0, 0x123456);
  const VEC2D offset = at(3, 3);
  VEC2DDrawRotated(&v, 256, &offset, img.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 3, 4), 0x123456u);  // (2, 0) turns to (0, 1)
  EXPECT_EQ(v.x, 2);
  EXPECT_EQ(offset.x, 3);
}

TEST(SEG2D, NewSegmentDrawsItsTwoPixelsInP0sColour) {
  Segment s(SEG2DNew());
  ASSERT_TRUE(s);
  Image img = makeImage(4, 4);
  s->p1->color = 0xFF0000;
  SEG2DDraw(s.get(), img.get());
  int lit = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) lit += IMGGetPixel(img.get(), x, y) != 0;
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(IMGGetPixel(img.get(), 0, 0), 0xFFFFFFu);
  EXPECT_EQ(IMGGetPixel(img.get(), 1, 1), 0xFFFFFFu);

  Image points = makeImage(4, 4);
  SEG2DDrawPoints(s.get(), points.get());
  EXPECT_EQ(IMGGetPixel(points.get(), 1, 1), 0xFF0000u);
}

TEST(SEG2D, CopiesKeepTheirOwnEndpointsAndRefusalsAreSilent) {
  Segment s(SEG2DNew());
  s->p0->x = 5;
  Segment copy(SEG2DCopy(s.get()));
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->p0, s->p0);
  EXPECT_TRUE(SEG2DEqual(s.get(), copy.get()));
  copy->p1->color = 1;
  EXPECT_FALSE(SEG2DEqual(s.get(), copy.get()));

  SEG2D broken{nullptr, s->p1};
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SEG2DBoxOverlap(&broken, s.get()));
  EXPECT_FALSE(SEG2DIntersect(s.get(), &broken));
  EXPECT_EQ(SEG2DCopy(&broken), nullptr);
  SEG2DTranslate(s.get(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // FreeRecord leaves the endpoints to their other owner.
  SEG2D* record = SEG2DNew();
  VEC2D* p0 = record->p0;
  VEC2D* p1 = record->p1;
  SEG2DFreeRecord(&record);
  EXPECT_EQ(record, nullptr);
  VEC2DFree(&p0);
  VEC2DFree(&p1);
}

TEST(SEG2D, OverlapAndCrossingTests) {
  struct Case {
    VEC2D s0, s1, t0, t1;
    bool box, intersect;
  };
  const Case cases[] = {
      {at(0, 0), at(10, 0), at(10, 0), at(20, 5), true, true},      // boxes touch at x = 10
      {at(0, 0), at(10, 0), at(11, 0), at(20, 0), false, false},    // same line, apart
      {at(0, 0), at(10, 10), at(0, 10), at(10, 0), true, true},     // cross at X = 5
      {at(0, 0), at(10, 0), at(0, 5), at(10, 5), false, false},     // parallel, other intercept
      {at(0, 0), at(10, 0), at(5, 0), at(15, 0), true, true},       // one line, spans overlap
      {at(10, 0), at(0, 0), at(0, 0), at(-5, 0), true, false},      // reversed span: its end does not count
  };
  for (const Case& c : cases) {
    VEC2D s0 = c.s0, s1 = c.s1, t0 = c.t0, t1 = c.t1;
    SEG2D s{&s0, &s1}, t{&t0, &t1};
    EXPECT_EQ(SEG2DBoxOverlap(&s, &t), c.box) << s0.x << "," << s0.y << " " << t0.x << "," << t0.y;
    EXPECT_EQ(SEG2DOverlap(&s, &t), c.box);
    EXPECT_EQ(SEG2DIntersect(&s, &t), c.intersect) << s0.x << "," << s0.y << " " << t0.x << "," << t0.y;
  }
}

TEST(SEG2D, DrawTransformedLeavesTheSegmentUnchanged) {
  Segment s(SEG2DNew());
  s->p1->x = 2;
  s->p1->y = 0;
  const VEC2D offset = at(4, 4);
  Image img = makeImage(8, 8);
  SEG2DDrawTransformed(s.get(), 256, &offset, img.get());
  Image expected = makeImage(8, 8);
  IMGClipLine(expected.get(), 4, 4, 4, 5, 0xFFFFFF);  // (2, 0) turns to (0, 1)
  EXPECT_TRUE(IMGEqual(img.get(), expected.get()));
  EXPECT_EQ(s->p1->x, 2);
}

}  // namespace
}  // namespace praxi
