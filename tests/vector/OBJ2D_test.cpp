/*
 * Checks a 2D object made of line segments: how its points are kept, how scale, angle and position
 * affect drawing, and how copying, recolouring and collision work. Most tests build an object with
 * shape, which hands fresh segments over to it, and the Object handle releases both together.
 * Drawing is judged by comparing whole images or reading single pixels. Each added segment appends
 * its p0 and then its p1 to the points, so segment n owns points 2n and 2n + 1.
 */
#include <gtest/gtest.h>

#include <array>

#include "Owned.h"
#include "TestImage.h"
#include "vector/OBJ2D.h"

namespace praxi {
namespace {

using Object = Owned<OBJ2D, OBJ2DFreeDeep>;

// The caller owns the result until OBJ2DAddSegment accepts it; a segment that is refused must be
// freed by hand.
SEG2D* segment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  SEG2D* s = SEG2DNew();
  s->p0->x = x0;
  s->p0->y = y0;
  s->p1->x = x1;
  s->p1->y = y1;
  return s;
}

// Each group of four numbers is x0, y0, x1, y1. The object takes over the segments, and the deep
// release of the handle frees them.
Object shape(std::initializer_list<std::array<int32_t, 4>> segments) {
  Object obj(OBJ2DNew());
  for (const auto& s : segments) OBJ2DAddSegment(obj.get(), segment(s[0], s[1], s[2], s[3]));
  return obj;
}

TEST(OBJ2D, NewObjectHasItsStartingPlacement) {
  Object obj(OBJ2DNew());
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->position->x, 0);
  EXPECT_EQ(obj->position->y, 0);
  EXPECT_EQ(obj->size->x, 16);
  EXPECT_EQ(obj->size->y, 16);
  EXPECT_EQ(obj->scale->x, 1);
  EXPECT_EQ(obj->scale->y, 1);
  EXPECT_EQ(obj->angle, 0);
  EXPECT_EQ(obj->color, 0u);
  // -1 means that no farthest point is known, as an object without points has none.
  EXPECT_EQ(obj->farthest, -1);
  EXPECT_EQ(obj->points->count, 0);
  EXPECT_EQ(obj->segments->count, 0);
  EXPECT_EQ(obj->name, nullptr);
}

TEST(OBJ2D, FarthestConsidersOnlyTheNewEndUntilRecomputed) {
  Object obj = shape({{0, 0, 3, 4}});
  EXPECT_EQ(obj->points->count, 2);
  EXPECT_EQ(obj->farthest, 1);
  OBJ2DAddSegment(obj.get(), segment(10, 0, 1, 1));
  EXPECT_EQ(obj->farthest, 1);  // the new p1 (length2 2) loses to 25; p0 is not asked
  // The full search also looks at p0 of the second segment: (10, 0) has squared length 100 against
  // 25 for (3, 4), and it is point 2.
  OBJ2DFindFarthest(obj.get());
  EXPECT_EQ(obj->farthest, 2);
  EXPECT_FALSE(OBJ2DIsFarther(obj.get(), 4));  // not a point index

  Object ties = shape({{0, 5, 5, 0}});
  OBJ2DFindFarthest(ties.get());
  EXPECT_EQ(ties->farthest, 1);  // equally far: the highest index wins
  Object origin = shape({{0, 0, 0, 0}});
  // Set by hand so that the result does not depend on what adding the segment stored.
  origin->farthest = -1;
  OBJ2DFindFarthest(origin.get());
  EXPECT_EQ(origin->farthest, -1);  // nothing farther than 0: left as it was
}

TEST(OBJ2D, DrawAppliesScaleRotationAndPosition) {
  struct Case {
    int32_t scale, angle, px, py;
    int32_t x0, y0, x1, y1;  // the line that must appear
  };
  // An angle of 256 is a quarter turn. In the first case (1, 1) and (3, 1) double to (2, 2) and
  // (6, 2), and adding (10, 20) gives (12, 22) and (16, 22). In the second, adding (10, 10) to the
  // turned points gives (9, 10) and (9, 12).
  const Case cases[] = {
      {2, 0, 10, 20, 12, 22, 16, 22}, {1, 256, 10, 10, 9, 10, 9, 12},  // (1, 1) -> (-1, 0), (3, 1) -> (-1, 2)
  };
  for (const Case& c : cases) {
    Object obj = shape({{1, 1, 3, 1}});
    OBJ2DSetColor(obj.get(), 0x00FF00);
    obj->scale->x = obj->scale->y = c.scale;
    obj->angle = c.angle;
    obj->position->x = c.px;
    obj->position->y = c.py;
    Image drawn = makeImage(32, 32);
    OBJ2DDraw(obj.get(), drawn.get());
    Image expected = makeImage(32, 32);
    IMGClipLine(expected.get(), c.x0, c.y0, c.x1, c.y1, 0x00FF00);
    EXPECT_TRUE(IMGEqual(drawn.get(), expected.get())) << "scale " << c.scale << " angle " << c.angle;
    EXPECT_EQ(obj->points->count, 2);
    EXPECT_EQ(static_cast<VEC2D*>(LISTGet(obj->points, 1))->x, 3);  // geometry untouched
  }
}

TEST(OBJ2D, LowerIndexedSegmentWinsWhereSegmentsCross) {
  Object obj = shape({{0, 2, 4, 2}, {2, 0, 2, 4}});
  // The lines cross at (2, 2). Colouring p0 alone is enough to colour the whole line, so the pixel
  // there tells which segment ended up on top.
  static_cast<SEG2D*>(LISTGet(obj->segments, 0))->p0->color = 0x0000FF;
  static_cast<SEG2D*>(LISTGet(obj->segments, 1))->p0->color = 0xFF0000;
  Image drawn = makeImage(8, 8);
  OBJ2DDraw(obj.get(), drawn.get());
  EXPECT_EQ(IMGGetPixel(drawn.get(), 2, 2), 0x0000FFu);
  EXPECT_EQ(IMGGetPixel(drawn.get(), 2, 0), 0xFF0000u);
}

TEST(OBJ2D, PointsAndPlacementOperations) {
  Object obj = shape({{1, 1, 3, 1}});
  // Only x is doubled, so the points land at (1 * 2 + 4, 1 + 4) = (6, 5) and (3 * 2 + 4, 1 + 4) =
  // (10, 5).
  obj->scale->x = 2;
  obj->position->x = 4;
  obj->position->y = 4;
  Image drawn = makeImage(16, 16);
  OBJ2DDrawPoints(obj.get(), drawn.get());
  EXPECT_EQ(IMGGetPixel(drawn.get(), 6, 5), 0xFFFFFFu);
  EXPECT_EQ(IMGGetPixel(drawn.get(), 10, 5), 0xFFFFFFu);
  EXPECT_EQ(obj->position->x, 4);

  // Adds the position to the stored points but does not reset it, so a later draw or transform
  // adds it again.
  OBJ2DApplyPosition(obj.get());
  const VEC2D* p0 = static_cast<VEC2D*>(LISTGet(obj->points, 0));
  EXPECT_EQ(p0->x, 5);
  EXPECT_EQ(p0->y, 5);
  EXPECT_EQ(obj->position->x, 4);

  // Rewrites the points in place, which keeps p0 valid, and leaves the scale set as well.
  OBJ2DTransformPoints(obj.get());  // (5, 5) * (2, 1) + (4, 4)
  EXPECT_EQ(p0->x, 14);
  EXPECT_EQ(p0->y, 9);
  EXPECT_EQ(obj->scale->x, 2);
}

TEST(OBJ2D, CopyToRefusesDifferentShapesAndSharesTexts) {
  Object three = shape({{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}});
  Object four = shape({{5, 5, 6, 6}, {6, 6, 7, 7}, {7, 7, 8, 8}, {8, 8, 9, 9}});
  four->angle = 7;
  // The segment counts differ, so nothing is copied, not even the angle, which would have fitted.
  OBJ2DCopyTo(three.get(), four.get());
  EXPECT_EQ(four->angle, 7);
  EXPECT_EQ(static_cast<VEC2D*>(LISTGet(four->points, 0))->x, 5);
  OBJ2DCopyTo(nullptr, four.get());
  OBJ2DCopyTo(four.get(), nullptr);

  // A local array, not heap memory: an object that tried to free its name would fail here.
  char name[] = "three";
  three->name = name;
  three->angle = 100;
  three->position->x = -3;
  OBJ2D* copy = OBJ2DCopy(three.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->segments->count, 3);
  // The copy has points of its own, so moving them leaves the source as it was.
  EXPECT_NE(LISTGet(copy->points, 0), LISTGet(three->points, 0));
  EXPECT_TRUE(OBJ2DEqual(copy, three.get()));
  EXPECT_EQ(copy->name, name);  // shared, not duplicated
  EXPECT_EQ(copy->position->x, -3);
  EXPECT_EQ(copy->farthest, three->farthest);
  // Releasing either object, deep or not, leaves the shared text alone.
  OBJ2DFreeDeep(&copy);
  EXPECT_EQ(copy, nullptr);
  three.reset();
  EXPECT_STREQ(name, "three");
}

TEST(OBJ2D, SetColorRecoloursEverySegment) {
  Object obj = shape({{0, 0, 4, 0}, {0, 2, 4, 2}});
  // One segment starts with a different colour, to show that the call replaces colours already
  // set.
  static_cast<SEG2D*>(LISTGet(obj->segments, 1))->p0->color = 0xFF0000;
  OBJ2DSetColor(obj.get(), 0x00FF00);
  Image drawn = makeImage(8, 8);
  OBJ2DDrawRaw(obj.get(), drawn.get());
  EXPECT_EQ(IMGGetPixel(drawn.get(), 3, 0), 0x00FF00u);
  EXPECT_EQ(IMGGetPixel(drawn.get(), 3, 2), 0x00FF00u);
  EXPECT_EQ(obj->color, 0x00FF00u);
}

TEST(OBJ2D, CollisionNeedsProximityAndOverlappingBoxes) {
  // a and b are the two diagonals of the same 4 x 4 square, so their boxes coincide.
  Object a = shape({{0, 0, 4, 4}});
  Object b = shape({{4, 0, 0, 4}});
  Object far = shape({{100, 100, 104, 104}});
  Object empty(OBJ2DNew());
  EXPECT_TRUE(OBJ2DCollide(a.get(), b.get()));
  EXPECT_FALSE(OBJ2DCollide(a.get(), empty.get()));
  EXPECT_FALSE(OBJ2DCollide(empty.get(), a.get()));

  // Near compares positions: both at the origin they are near; moved apart
  // beyond ra2 + rb2 + ra2 * rb2 they are not, whatever the stored points.
  EXPECT_TRUE(OBJ2DNear(a.get(), far.get()));
  EXPECT_FALSE(OBJ2DCollide(a.get(), far.get()));  // near, but no box overlaps
  Object small1 = shape({{0, 0, 1, 0}});
  Object small2 = shape({{0, 0, 1, 0}});
  small2->position->x = 2;  // ra2 = 1, rb2 = 1 (from (1, 0) to (2, 0)): 4 > 1 + 1 + 1
  EXPECT_FALSE(OBJ2DNear(small1.get(), small2.get()));
  // Now the farthest point (1, 0) lies on the position, so rb2 = 0 and the limit is 1 + 0 + 0 = 1.
  // The squared distance is also 1, and a distance equal to the limit still counts as near.
  small2->position->x = 1;
  EXPECT_TRUE(OBJ2DNear(small1.get(), small2.get()));
  EXPECT_FALSE(OBJ2DNear(a.get(), empty.get()));  // no farthest point
}

TEST(OBJ2D, AddSegmentRefusesMissingArguments) {
  Object obj(OBJ2DNew());
  OBJ2DAddSegment(obj.get(), nullptr);
  SEG2D* s = SEG2DNew();
  // A refused segment is not taken over, so it has to be freed below.
  OBJ2DAddSegment(nullptr, s);
  EXPECT_EQ(obj->segments->count, 0);
  SEG2DFree(&s);  // still its creator's
  OBJ2DDraw(obj.get(), nullptr);
  OBJ2DFree(nullptr);
  EXPECT_EQ(OBJ2DToASCII(obj.get()), nullptr);
}

}  // namespace
}  // namespace praxi
