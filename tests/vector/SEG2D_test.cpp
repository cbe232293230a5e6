// SEG2D: segments owning their two points; copies, overlap and crossing
// tests, drawing.
#include "vector/SEG2D.h"

#include <gtest/gtest.h>

#include "Owned.h"
#include "TestImage.h"
#include "vector/VEC2D.h"

namespace praxi {
namespace {

using Segment = Owned<SEG2D, SEG2DFree>;

// Checks segments through their two point pointers: what a new one draws, what a copy shares, when
// two segments overlap or cross, and where a turned drawing lands. Segments from SEG2DNew are held
// by Segment, except the one whose record and points are freed separately, and the crossing table
// aims plain SEG2D records at local points. Drawings are checked pixel by pixel or against an
// image made with IMGClipLine.
VEC2D at(int32_t x, int32_t y, uint32_t color = 0xFFFFFF) { return VEC2D{x, y, color}; }

TEST(SEG2D, NewSegmentDrawsItsTwoPixelsInP0sColour) {
  Segment s(SEG2DNew());
  ASSERT_TRUE(s);
  Image img = makeImage(4, 4);
  // Only p1 turns red, so a white pixel at (1, 1) after SEG2DDraw shows that the line takes p0's
  // colour, while SEG2DDrawPoints must leave p1's red there.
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
  // Colour counts in the comparison: the coordinates still match, and this change alone makes the
  // two unequal.
  copy->p1->color = 1;
  EXPECT_FALSE(SEG2DEqual(s.get(), copy.get()));

  // This record borrows p1 from s and has no owner of its own, so the point is still released only
  // through s.
  SEG2D broken{nullptr, s->p1};
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SEG2DBoxOverlap(&broken, s.get()));
  EXPECT_FALSE(SEG2DIntersect(s.get(), &broken));
  EXPECT_EQ(SEG2DCopy(&broken), nullptr);
  SEG2DTranslate(s.get(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // FreeRecord leaves the endpoints to their other owner.
  SEG2D* record = SEG2DNew();
  // Save the points first: SEG2DFreeRecord sets record to null, and they could not be reached
  // through it afterwards.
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
      {at(0, 0), at(10, 0), at(10, 0), at(20, 5), true, true},    // boxes touch at x = 10
      {at(0, 0), at(10, 0), at(11, 0), at(20, 0), false, false},  // same line, apart
      {at(0, 0), at(10, 10), at(0, 10), at(10, 0), true, true},   // cross at X = 5
      {at(0, 0), at(10, 0), at(0, 5), at(10, 5), false, false},   // parallel, other intercept
      {at(0, 0), at(10, 0), at(5, 0), at(15, 0), true, true},     // one line, spans overlap
      {at(10, 0), at(0, 0), at(0, 0), at(-5, 0), true, false},    // reversed span: its end does not count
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
  // The offset is added after the turn, so p0 moves from (0, 0) to (4, 4) and p1 ends at (4, 5).
  SEG2DDrawTransformed(s.get(), 256, &offset, img.get());
  Image expected = makeImage(8, 8);
  IMGClipLine(expected.get(), 4, 4, 4, 5, 0xFFFFFF);  // (2, 0) turns to (0, 1)
  EXPECT_TRUE(IMGEqual(img.get(), expected.get()));
  EXPECT_EQ(s->p1->x, 2);
}

}  // namespace
}  // namespace praxi
