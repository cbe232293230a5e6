// Modulated circle: the point formula, open and closed chains, the
// randomisers' orders, colours, rays, refusals.
#include <gtest/gtest.h>

#include "base/SINE.h"
#include "effects/CSINE.h"
#include "effects/EffectsTest.h"
#include "vector/SEG2D.h"

namespace praxi::test {
namespace {

using Circle = Owned<CSINE, CSINEFree>;

SEG2D* at(const CSINE* c, int32_t i) { return static_cast<SEG2D*>(LISTGet(c->segments, i)); }
int32_t countOf(const CSINE* c) { return c->segments->count; }

// Segment i ends where segment i + 1 begins.
void expectChained(const CSINE* c) {
  // The last segment's end is left out, because open and closed chains finish differently and the
  // tests check that themselves. A failed ASSERT leaves only this helper, not the calling test.
  for (int32_t i = 0; i + 1 < countOf(c); ++i) {
    ASSERT_EQ(at(c, i)->p1->x, at(c, i + 1)->p0->x) << i;
    ASSERT_EQ(at(c, i)->p1->y, at(c, i + 1)->p0->y) << i;
  }
}

TEST(CSINE, NewHasTheDefaults) {
  Circle c(CSINENew());
  ASSERT_TRUE(c);
  EXPECT_EQ(countOf(c.get()), 64);
  // Phases, angles and their steps are table units shifted left by 16, so an angle step of 32
  // units over 64 segments makes 2048 units, two turns.
  EXPECT_EQ(c->phaseSpeed, 8 << 16);
  EXPECT_EQ(c->phaseStep, 80 << 16);
  EXPECT_EQ(c->angleSpeed, 16 << 16);
  EXPECT_EQ(c->angleStep, 32 << 16);
  EXPECT_EQ(c->depth, 128);
  EXPECT_EQ(c->radius, 128);
  EXPECT_EQ(c->color, 0xFFFFFFu);
  EXPECT_EQ(at(c.get(), 0)->p0->color, 0xFFFFFFu);
}

TEST(CSINE, ClosedLoopStartsBelowTheCentreAndEndsWhereItBegins) {
  Circle c(CSINENew());
  c->phase = -c->phaseSpeed;  // the step brings the phase to 0
  CSINEStepClosed(c.get());
  EXPECT_EQ(c->phase, 0);
  EXPECT_EQ(at(c.get(), 0)->p0->x, 128);
  // At phase 0 the modulation adds nothing and the radius is plain 128. Shifting by 16 a product
  // with a sine that peaks near 32768 halves it: 4194048 >> 16 = 63.
  EXPECT_EQ(at(c.get(), 0)->p0->y, 191);  // 128 + (128 * 32766 >> 16)
  expectChained(c.get());
  const SEG2D* last = at(c.get(), 63);
  EXPECT_EQ(last->p1->x, 128);
  EXPECT_EQ(last->p1->y, 191);
  // A quarter of the way round (a = 256 table units), to the right of the centre.
  const int32_t r = 128 + ((128 * sine((16 * (80 << 16)) >> 16)) >> 16);
  // Sixteen phase steps of 80 units make 1280, which folds to 256, so r = 128 + 63 = 191 and x =
  // 128 + 95 = 223.
  EXPECT_EQ(at(c.get(), 16)->p0->x, 128 + ((r * 32766) >> 16));
}

TEST(CSINE, OpenChainEndsInAPointAndFollowsTheCentreOffset) {
  Circle c(CSINENew());
  c->x = 10;
  c->y = -5;
  c->phase = -c->phaseSpeed;
  c->angle = -c->angleSpeed;
  // Without depth the radius stays 128 at every phase, so the offsets expected below are plain 63
  // or 0.
  c->depth = 0;
  CSINEStepOpen(c.get());
  expectChained(c.get());
  const SEG2D* last = at(c.get(), 63);
  EXPECT_EQ(last->p1->x, last->p0->x);
  EXPECT_EQ(last->p1->y, last->p0->y);
  EXPECT_EQ(at(c.get(), 0)->p0->x, 128 + 10);
  EXPECT_EQ(at(c.get(), 0)->p0->y, 128 - 5 + 63);
  // Point 8 is a quarter turn on (8 * 32 units): right of the centre.
  EXPECT_EQ(at(c.get(), 8)->p0->x, 128 + 10 + 63);
  EXPECT_EQ(at(c.get(), 8)->p0->y, 128 - 5);
}

TEST(CSINE, RandomizeOpenDrawsTenNumbersInOrder) {
  Circle c(CSINENew());
  // Values other than the defaults, so that the reset to 0 and 256 shows.
  c->x = 3;
  c->width = 100;
  // Must come before the call: peek puts the generator back, so the randomiser draws these same
  // ten numbers.
  const std::vector<int32_t> r = peek(10);
  EXPECT_EQ(drawsOf([&] { CSINERandomizeOpen(c.get()); }), 10);
  EXPECT_EQ(c->x, 0);
  EXPECT_EQ(c->width, 256);
  EXPECT_EQ(c->phase, r[0] & 1023);
  // Twice an integer minus an odd number is odd, so the speed cannot be zero; here it runs from
  // -15 to 47 units a step.
  EXPECT_EQ(c->phaseSpeed, (2 * (r[1] & 31) - 15) * 65536);
  EXPECT_EQ(c->phaseStep, (2 * (r[2] & 63) - 31) * 65536);
  EXPECT_EQ(c->depth, (r[3] & 255) + 16);
  EXPECT_EQ(c->color, static_cast<uint32_t>(r[4]) & 0xFFFFFF);
  EXPECT_EQ(c->angle, r[5] & 1023);
  EXPECT_EQ(c->angleSpeed, (2 * (r[6] & 31) - 15) * 65536);
  EXPECT_EQ(c->angleStep, (2 * (r[7] & 15) - 7) * 65536);
  EXPECT_EQ(c->radius, (r[8] & 255) + 16);
  EXPECT_EQ(countOf(c.get()), (r[9] & 255) + 64);
  EXPECT_EQ(at(c.get(), 0)->p0->color, 0xFFFFFFu);  // the new colour is not applied yet
  CSINESetColor(c.get(), c->color);
  EXPECT_EQ(at(c.get(), 0)->p0->color, c->color);
  EXPECT_EQ(at(c.get(), countOf(c.get()) - 1)->p1->color, c->color);
}

TEST(CSINE, RandomizeClosedGoesThroughWholeLobes) {
  Circle c(CSINENew());
  const std::vector<int32_t> r = peek(10);
  EXPECT_EQ(drawsOf([&] { CSINERandomizeClosed(c.get()); }), 10);
  // Count and lobes are drawn first here, while the open randomiser draws its count last.
  const int32_t n = (r[0] & 255) + 64, lobes = (r[1] & 15) + 1;
  EXPECT_EQ(countOf(c.get()), n);
  EXPECT_EQ(c->phase, r[2] & 1023);
  EXPECT_EQ(c->phaseSpeed, ((r[3] & 31) + 1) * 65536);
  // The n steps add up to whole turns of the phase, less the division's remainder, so the loop can
  // meet its start. With 3 lobes and 64 segments a step is 3 * 1024 / 64 = 48 units. The largest
  // product, 16 * 1024 * 65536 = 2^30, still fits in 32 bits.
  EXPECT_EQ(c->phaseStep, lobes * 1024 * 65536 / n);
  EXPECT_EQ(c->depth, (r[4] & 255) + 16);
  EXPECT_EQ(c->color, static_cast<uint32_t>(r[5]) & 0xFFFFFF);
  EXPECT_EQ(c->angle, r[6] & 1023);
  EXPECT_EQ(c->angleSpeed, ((r[7] & 31) + 1) * 65536);
  EXPECT_EQ(c->angleStep, ((r[8] & 63) + 16) * 65536);
  EXPECT_EQ(c->radius, (r[9] & 255) + 16);
  CSINEStepClosed(c.get());
  expectChained(c.get());
  EXPECT_EQ(at(c.get(), n - 1)->p1->x, at(c.get(), 0)->p0->x);
}

TEST(CSINE, RaysStartAtTheImageCentre) {
  Circle c(CSINENew());
  CSINEStepClosed(c.get());
  Image img = makeImage(100, 80);
  CSINEDrawRays(c.get(), img.get());
  for (int32_t i = 0; i < countOf(c.get()); ++i) {
    // Drawing rays overwrites the start point of each segment with the image centre, 100 / 2 and
    // 80 / 2, so the chain is broken until the next step.
    ASSERT_EQ(at(c.get(), i)->p0->x, 50);
    ASSERT_EQ(at(c.get(), i)->p0->y, 40);
  }
  EXPECT_EQ(IMGGetPixel(img.get(), 50, 40), 0xFFFFFFu);
  CSINEStepClosed(c.get());  // the next step lays the chain out again
  expectChained(c.get());
  EXPECT_NE(at(c.get(), 0)->p0->y, 40);
}

TEST(CSINE, DrawDrawsTheChain) {
  Circle c(CSINENew());
  c->radius = 40;
  c->depth = 0;
  CSINEStepClosed(c.get());
  Image img = makeImage(256, 256);
  CSINEDraw(c.get(), img.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 128, 128 + 19), 0xFFFFFFu);  // 40 * 32766 >> 16
  // Only the outline is drawn, so the centre stays black.
  EXPECT_EQ(IMGGetPixel(img.get(), 128, 128), 0u);
  EXPECT_GT(litPixels(img.get()), 100);
}

TEST(CSINE, RefusedCallsKeepTheChain) {
  Circle c(CSINENew());
  LIST* chain = c->segments;
  CSINESetCount(c.get(), 0);
  CSINESetCount(c.get(), -1);
  // The same list pointer shows that a refused count did not rebuild the chain.
  EXPECT_EQ(c->segments, chain);
  EXPECT_EQ(countOf(c.get()), 64);
  CSINEDraw(c.get(), nullptr);
  CSINEDrawRays(c.get(), nullptr);
  CSINE bare{};  // no segment list
  CSINEStepClosed(&bare);
  CSINEStepOpen(&bare);
  CSINESetColor(&bare, 1);
  // Without a list the colour is not stored either.
  EXPECT_EQ(bare.color, 0u);
  EXPECT_EQ(drawsOf([] {
              CSINERandomizeOpen(nullptr);
              CSINERandomizeClosed(nullptr);
            }),
            0);
  EXPECT_EQ(CSINECopy(nullptr), nullptr);
  // The answer is false even for a record compared with itself, so this call cannot tell whether a
  // copy matches.
  EXPECT_FALSE(CSINEEqual(c.get(), c.get()));
  Circle copy(CSINECopy(c.get()));
  ASSERT_TRUE(copy);
  // The copy gets a segment list of its own instead of sharing the source's.
  EXPECT_NE(copy->segments, c->segments);
}

}  // namespace
}  // namespace praxi::test
