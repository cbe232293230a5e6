// Line frame: end points turning at edges and corners, the randomisers'
// orders and layouts, shared segments of copies, refusals.
#include <gtest/gtest.h>

#include <cstring>

#include "effects/EffectsTest.h"
#include "effects/LFRAME.h"

namespace praxi::test {
namespace {

using Frame = Owned<LFRAME, LFRAMEFree>;

void put(VEC2D* v, int32_t x, int32_t y) {
  v->x = x;
  v->y = y;
}

// The last valid coordinates are width - 1 and height - 1. A corner counts as border, and a point
// outside fails even when its other coordinate lies on an edge line.
bool onBorder(const LFRAME* f, const VEC2D* p) {
  const bool inside = p->x >= 0 && p->x < f->width && p->y >= 0 && p->y < f->height;
  return inside && (p->x == 0 || p->y == 0 || p->x == f->width - 1 || p->y == f->height - 1);
}

TEST(LFRAME, EndPointsTurnOntoTheNextEdge) {
  // Locals are destroyed in reverse order, so declaring this before the frames makes it release
  // the segments last.
  FrameSegments kept;  // released after the frames
  // Each row gives a start, a heading and a speed, then the expected position and heading. An end
  // stopped at the left or right edge moves on at full speed in the same step: 250 + 8 is cut to
  // 255 and y becomes 8. One moving up or down an edge stops in the corner and only turns: from y
  // = 250 it reaches 255 while x stays 0.
  struct Case {
    const char* what;
    int32_t x, y, u, v, speed;
    int32_t ex, ey, eu, ev;
  } cases[] = {
      {"right along the top turns down", 250, 0, 1, 0, 8, 255, 8, 0, 1},
      {"up and left from inside meets the left edge", 3, 100, -1, -1, 4, 0, 96, 0, -1},
      {"left along the top turns down", 2, 0, -1, 0, 4, 0, 4, 0, 1},
      {"down the left edge turns right", 0, 250, 0, 1, 8, 0, 255, 1, 0},
      {"right along the bottom turns up", 250, 255, 1, 0, 8, 255, 247, 0, -1},
      {"up the right edge turns left", 255, 3, 0, -1, 4, 255, 0, -1, 0},
      {"up the left edge turns right", 0, 2, 0, -1, 4, 0, 0, 1, 0},
      {"along an edge, no turn", 100, 0, 1, 0, 5, 105, 0, 1, 0},
  };
  Frame f(kept.keep(LFRAMENew()));
  for (const Case& c : cases) {
    put(f->line->p0, c.x, c.y);
    put(f->heading->p0, c.u, c.v);
    // The frame is reused, so the second end is put back each time to the middle of the top edge,
    // where no speed in the table brings it to a corner.
    put(f->line->p1, 128, 0);
    put(f->heading->p1, 1, 0);
    f->speed = c.speed;
    EXPECT_EQ(drawsOf([&] { LFRAMEStep(f.get()); }), 0) << c.what;
    EXPECT_EQ(f->line->p0->x, c.ex) << c.what;
    EXPECT_EQ(f->line->p0->y, c.ey) << c.what;
    EXPECT_EQ(f->heading->p0->x, c.eu) << c.what;
    EXPECT_EQ(f->heading->p0->y, c.ev) << c.what;
    EXPECT_EQ(f->line->p1->x, 128 + c.speed) << c.what;  // p1 moves with its own heading
  }
}

TEST(LFRAME, RandomizeDrawsPositionsColoursDiscardsAndSpeed) {
  FrameSegments kept;  // released after the frames
  Frame f(kept.keep(LFRAMENew()));
  // Unequal sides, so that a mix-up of width and height would show.
  f->width = 200;
  f->height = 100;
  const std::vector<int32_t> r = peek(11);
  EXPECT_EQ(drawsOf([&] { LFRAMERandomize(f.get()); }), 11);
  // The randomiser has moved the frame on to a new pair of segments, which the frame does not own,
  // so the new pair has to be registered as well.
  kept.keep(f.get());
  EXPECT_EQ(f->line->p0->x, r[0] % 200);
  EXPECT_EQ(f->line->p0->y, r[1] % 100);
  EXPECT_EQ(f->line->p1->x, r[2] % 200);
  EXPECT_EQ(f->line->p1->y, r[3] % 100);
  EXPECT_EQ(f->line->p0->color, static_cast<uint32_t>(r[4]) & 0xFFFFFF);
  EXPECT_EQ(f->line->p1->color, static_cast<uint32_t>(r[5]) & 0xFFFFFF);
  // The speed, 4 to 11, is the eleventh draw. The four numbers before it are not used by any check
  // but must still be drawn, or this one and all later draws would shift.
  EXPECT_EQ(f->speed, (r[10] & 7) + 4);
  EXPECT_EQ(f->heading->p0->x, -1);
  EXPECT_EQ(f->heading->p1->y, -1);
}

TEST(LFRAME, BorderRandomizersFollowTheirSideTables) {
  FrameSegments kept;  // released after the frames
  // Seeds picked for their first side value; every layout row is reached.
  Frame f(kept.keep(LFRAMENew()));
  f->width = 200;
  f->height = 100;
  // Indexed by randomiser and side, so that the end of the test can prove that no layout row went
  // untested.
  bool seen[2][3] = {};
  for (uint32_t seed = 1; seed < 40; ++seed) {
    for (int corner = 0; corner < 2; ++corner) {
      // Reseeding inside the inner loop gives both randomisers the same seven numbers.
      srand(seed);
      const std::vector<int32_t> r = peek(7);
      // s turns the low bit into a direction: 0 gives -1 and 1 gives 1.
      const int32_t side = r[2] % 3, s = 2 * (r[5] & 1) - 1;
      EXPECT_EQ(drawsOf([&] { (corner ? LFRAMERandomizeCorner : LFRAMERandomizeEdge)(f.get()); }), 7);
      kept.keep(f.get());
      seen[corner][side] = true;
      const VEC2D *a = f->line->p0, *b = f->line->p1, *ha = f->heading->p0, *hb = f->heading->p1;
      EXPECT_EQ(a->color, static_cast<uint32_t>(r[0]) & 0xFFFFFF);
      EXPECT_EQ(b->color, static_cast<uint32_t>(r[1]) & 0xFFFFFF);
      EXPECT_EQ(f->speed, (r[6] & 7) + 4);
      struct Row {
        int32_t ax, ay, bx, by, hax, hay, hbx, hby;
      };
      // Both ends share one side and one heading. The rows are left, top and right; 199 is width -
      // 1.
      const Row edge[3] = {{0, r[3] % 100, 0, r[4] % 100, 0, s, 0, s},
                           {r[3] % 200, 0, r[4] % 200, 0, s, 0, s, 0},
                           {199, r[3] % 100, 199, r[4] % 100, 0, s, 0, s}};
      // The ends sit on two neighbouring sides, and the signs send both the same way round. In the
      // first row with s = 1, p0 goes down the left edge while p1 goes left along the top, towards
      // the corner where it will turn down too.
      const Row cornerRows[3] = {{0, r[3] % 100, r[4] % 200, 0, 0, s, -s, 0},
                                 {r[3] % 200, 0, 199, r[4] % 100, s, 0, 0, s},
                                 {199, r[3] % 100, r[4] % 200, 99, 0, s, -s, 0}};
      const Row& e = corner ? cornerRows[side] : edge[side];
      const Row got = {a->x, a->y, b->x, b->y, ha->x, ha->y, hb->x, hb->y};
      // Comparing bytes works because Row is eight int32_t with no padding between them.
      EXPECT_EQ(0, std::memcmp(&got, &e, sizeof e)) << "seed " << seed << " corner " << corner;
    }
  }
  for (auto& layout : seen)
    for (bool s : layout) EXPECT_TRUE(s);
}

TEST(LFRAME, BorderLinesKeepCirclingTheFrame) {
  FrameSegments kept;  // released after the frames
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    srand(seed);
    Frame f(kept.keep(LFRAMENew()));
    f->width = 90;
    f->height = 70;
    (seed & 1 ? LFRAMERandomizeEdge : LFRAMERandomizeCorner)(f.get());
    kept.keep(f.get());
    // A lap is 2 * (89 + 69) = 316 pixels, so even at the lowest speed of 4 it takes about 80
    // steps, and 500 steps pass each corner several times.
    for (int i = 0; i < 500; ++i) {
      LFRAMEStep(f.get());
      ASSERT_TRUE(onBorder(f.get(), f->line->p0)) << "seed " << seed << " step " << i;
      ASSERT_TRUE(onBorder(f.get(), f->line->p1)) << "seed " << seed << " step " << i;
    }
  }
}

TEST(LFRAME, SameGeneratorStateGivesTheSameLine) {
  FrameSegments kept;  // released after the frames
  Frame f(kept.keep(LFRAMENew())), g(kept.keep(LFRAMENew()));
  srand(77);
  // The state is set again just before each call, so both frames draw the same numbers.
  LFRAMERandomizeEdge(kept.keep(f.get()));
  srand(77);
  LFRAMERandomizeEdge(kept.keep(g.get()));
  // Both frames now refer to segments made by the randomiser, which need registering in their
  // turn.
  kept.keep(f.get());
  kept.keep(g.get());
  EXPECT_TRUE(SEG2DEqual(f->line, g->line));
  EXPECT_TRUE(SEG2DEqual(f->heading, g->heading));
  EXPECT_EQ(f->speed, g->speed);
  EXPECT_FALSE(LFRAMEEqual(f.get(), g.get()));  // equal values, different records
}

TEST(LFRAME, CopiesShareTheSegmentsAndOutliveTheirSource) {
  FrameSegments kept;  // released after the frames
  Frame f(kept.keep(LFRAMENew()));
  Frame copy(kept.keep(LFRAMECopy(f.get())));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(LFRAMEEqual(f.get(), copy.get()));
  EXPECT_EQ(copy->line, f->line);

  Frame other(kept.keep(LFRAMENew()));
  LFRAMECopyTo(f.get(), other.get());
  EXPECT_TRUE(LFRAMEEqual(f.get(), other.get()));

  // The source moves on to new segments and goes away; the copies keep theirs.
  LFRAMERandomizeCorner(f.get());
  kept.keep(f.get());
  EXPECT_FALSE(LFRAMEEqual(f.get(), copy.get()));
  // Releases the source before the copies are used, so the step and the drawing below cannot lean
  // on it.
  f.reset();
  LFRAMEStep(copy.get());
  Image img = makeImage(256, 256);
  LFRAMEDraw(copy.get(), img.get());
  LFRAMEDrawPoints(other.get(), img.get());
  EXPECT_GT(litPixels(img.get()), 0);
  LFRAMECopyTo(copy.get(), copy.get());  // onto itself: nothing changes
  // Stepping copy moved the segments that other refers to as well, so the two still match.
  EXPECT_TRUE(LFRAMEEqual(copy.get(), other.get()));
}

// A frame refers to its segments without owning them: what it held stays
// valid after LFRAMEFree, a randomiser or LFRAMECopyTo, for whoever kept it.
TEST(LFRAME, SegmentsOutliveTheFramesThatReferredToThem) {
  FrameSegments kept;  // released after the frames
  Image img = makeImage(256, 256);
  struct Case {
    const char* what;
    void (*leave)(LFRAME** f, LFRAME* other);
  } cases[] = {
      {"released", [](LFRAME** f, LFRAME*) { LFRAMEFree(f); }},
      {"randomised", [](LFRAME** f, LFRAME*) { LFRAMERandomize(*f); }},
      {"randomised along an edge", [](LFRAME** f, LFRAME*) { LFRAMERandomizeEdge(*f); }},
      {"randomised across a corner", [](LFRAME** f, LFRAME*) { LFRAMERandomizeCorner(*f); }},
      {"copied over", [](LFRAME** f, LFRAME* other) { LFRAMECopyTo(other, *f); }},
  };
  Frame other(kept.keep(LFRAMENew()));
  for (const Case& c : cases) {
    LFRAME* f = kept.keep(LFRAMENew());
    // Saved before the frame lets go of them; the checks below read the segments through these
    // pointers and not through the frame.
    SEG2D* line = f->line;
    SEG2D* heading = f->heading;
    const int32_t x = line->p1->x, u = heading->p0->x;
    // The address is passed because LFRAMEFree needs it; the other cases change the frame in
    // place.
    c.leave(&f, other.get());
    kept.keep(f);
    EXPECT_EQ(line->p1->x, x) << c.what;
    EXPECT_EQ(heading->p0->x, u) << c.what;
    SEG2DDraw(line, img.get());
    if (f) LFRAMEFree(&f);
  }
  EXPECT_GT(litPixels(img.get()), 0);
}

TEST(LFRAME, CallerSegmentsStayTheCallers) {
  SEG2D* mine = SEG2DNew();
  {
    FrameSegments kept;  // released after the frames
    // The frames' first segments are registered here, before f->line is replaced, so the replaced
    // one is still released.
    Frame f(kept.keep(LFRAMENew())), g(kept.keep(LFRAMENew()));
    f->line = mine;
    // No keep call may come while a frame refers to mine: it would be released with the others and
    // then again by SEG2DFree.
    LFRAMECopyTo(f.get(), g.get());  // g refers to the caller's segment too
    EXPECT_EQ(g->line, mine);
    LFRAMERandomize(g.get());  // and moves on to a pair of its own
    kept.keep(g.get());
  }
  // The block has ended, so both frames and the registered segments are gone by now. 1 is the
  // value SEG2DNew gave.
  EXPECT_EQ(mine->p1->x, 1);  // still alive: never released by a frame
  SEG2DFree(&mine);
}

TEST(LFRAME, DrawUsesTheFirstEndPointsColour) {
  FrameSegments kept;  // released after the frames
  Frame f(kept.keep(LFRAMENew()));
  put(f->line->p0, 1, 1);
  put(f->line->p1, 6, 1);
  f->line->p0->color = 0x00FF00;
  f->line->p1->color = 0x0000FF;
  Image line = makeImage(8, 8), points = makeImage(8, 8);
  LFRAMEDraw(f.get(), line.get());
  LFRAMEDrawPoints(f.get(), points.get());
  // Both ends are included: x = 1 to 6 makes six pixels.
  EXPECT_EQ(litPixels(line.get()), 6);
  // The far end shows p0's colour in the line, while the points drawing gives each end its own.
  EXPECT_EQ(IMGGetPixel(line.get(), 6, 1), 0x00FF00u);
  EXPECT_EQ(litPixels(points.get()), 2);
  EXPECT_EQ(IMGGetPixel(points.get(), 6, 1), 0x0000FFu);
}

TEST(LFRAME, RefusedCallsChangeNothing) {
  FrameSegments kept;  // released after the frames
  Frame f(kept.keep(LFRAMENew()));
  SEG2D* line = f->line;
  const int32_t x = line->p0->x;
  // Positions are draws modulo the frame's size, so a zero width has to be refused before the
  // first number is drawn.
  f->width = 0;
  EXPECT_EQ(drawsOf([&] {
              LFRAMERandomize(f.get());
              LFRAMERandomizeEdge(f.get());
              LFRAMERandomizeCorner(f.get());
              LFRAMERandomize(nullptr);
            }),
            0);
  // The same pointer shows that a refused randomiser made no new segments.
  EXPECT_EQ(f->line, line);
  EXPECT_EQ(f->line->p0->x, x);

  LFRAME bare{};  // no segments
  LFRAMEStep(&bare);
  LFRAMEDraw(&bare, nullptr);
  LFRAMEDrawPoints(nullptr, nullptr);
  EXPECT_FALSE(LFRAMEEqual(nullptr, f.get()));
  EXPECT_EQ(LFRAMECopy(nullptr), nullptr);
  EXPECT_EQ(LFRAMEToASCII(f.get()), nullptr);
  // Releasing a frame pointer that is already null must be accepted.
  LFRAME* gone = nullptr;
  LFRAMEFree(&gone);
}

}  // namespace
}  // namespace praxi::test
