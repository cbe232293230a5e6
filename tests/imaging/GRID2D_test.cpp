// GRID2D: random placement order, wrapping at the box faces, obstacles,
// drawing and the always-printing reporter.
#include <gtest/gtest.h>

#include <vector>

#include "Owned.h"
#include "base/RAND.h"
#include "imaging/GRID2D.h"
#include "imaging/IMG.h"

#include "TestImage.h"

namespace praxi {
namespace {

using Grid = Owned<GRID2D, GRID2DFree>;
// A grid of one particle at (x, y, z) with velocity (vx, vy, vz).
Grid single(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz) {
  Grid grid(GRID2DNew());
  // The values go in after the count is set, so nothing that call leaves in the one particle
  // survives.
  GRID2DSetCount(grid.get(), 1);
  const int32_t values[6] = {x, y, z, vx, vy, vz};
  for (int k = 0; k < 6; ++k) grid->particles[k] = values[k];
  return grid;
}

// How many rand() calls lie between two generator states.
int32_t drawsBetween(uint32_t from, uint32_t to) {
  // Reseeds the shared generator and walks it forward until its state matches, so the caller has
  // to read the target state first. Equal states give 0, and -1 means no match within 999 draws.
  srand(from);
  for (int32_t n = 0; n < 1000; ++n) {
    if (randState() == to) return n;
    (void)rand();
  }
  return -1;
}

TEST(GRID2D, NewGridPlacesSixteenParticlesLastFirst) {
  srand(274286129);
  Grid grid(GRID2DNew());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->width, 256);
  EXPECT_EQ(grid->height, 256);
  EXPECT_EQ(grid->depth, 256);
  EXPECT_EQ(grid->obstacle, nullptr);
  ASSERT_EQ(grid->count, 16);
  srand(274286129);
  // Replays the placement from the same seed. A particle takes nine draws, three for its position
  // and two for each velocity axis, so filling upwards from particle 0 would hand the draws to
  // other particles.
  for (int32_t n = 15; n >= 0; --n) {
    const int32_t* p = grid->particles + n * 6;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p[k], (rand() % 256) * 65536) << n;
    for (int k = 3; k < 6; ++k) {
      // The mask is wider than the bound checked below, so it is rand() itself that keeps a speed
      // at 32767 or less, just under half a pixel per step in 16.16 fixed point.
      const int32_t v = rand() & 0x3FFFF;
      EXPECT_EQ(p[k], rand() & 1 ? -v : v) << n;
      EXPECT_LE(std::abs(p[k]), 32767);
    }
  }
}

TEST(GRID2D, PositionsWrapAtEveryFace) {
  constexpr int32_t END = 256 * 65536;
  struct Case {
    int32_t p, v, wrapped;
  };
  const Case cases[] = {
      {0xFFC000, 0x8000, 0x4000},       // 255.75 + 0.5 = 0.25
      {0x2000, -0x4000, END - 0x2000},  // below 0 comes back at the far face
      {0x100000, 0x7FFF, 0x107FFF},
      {END - 1, 1, 0},
  };
  Image open = makeImage(256, 256);
  for (const Case& c : cases)
    for (int axis = 0; axis < 3; ++axis) {
      int32_t pos[3] = {0x80000, 0x80000, 0x80000}, vel[3] = {0, 0, 0};
      pos[axis] = c.p;
      vel[axis] = c.v;
      Grid grid = single(pos[0], pos[1], pos[2], vel[0], vel[1], vel[2]);
      // A step needs an obstacle map before it moves anything; this one is black throughout and
      // blocks nothing. The grid only borrows the image, which outlives it and has its own owner.
      grid->obstacle = open.get();
      GRID2DStep(grid.get());
      EXPECT_EQ(grid->particles[axis], c.wrapped) << "axis " << axis << " from " << c.p;
    }
}

TEST(GRID2D, ObstaclesStopParticlesAndRedrawTheirVelocity) {
  Image map = makeImage(256, 256);
  IMGSetPixel(map.get(), 10, 10, 0xFFFFFF);
  Grid grid = single(0x98000, 0xA0000, 0x10000, 0xC000, 0, 0x100);  // (9.5, 10) heading into (10.25, 10)
  grid->obstacle = map.get();
  srand(99);
  GRID2DStep(grid.get());
  EXPECT_EQ(grid->particles[0], 0x98000);
  EXPECT_EQ(grid->particles[1], 0xA0000);
  EXPECT_EQ(grid->particles[2], 0x10000);  // no axis moves
  // Two draws for each of the three velocity axes, a magnitude and a sign. The end state is read
  // as an argument, before drawsBetween reseeds.
  EXPECT_EQ(drawsBetween(99, randState()), 6);
  srand(99);
  for (int k = 3; k < 6; ++k) {
    const int32_t v = rand() & 0x3FFFF;
    EXPECT_EQ(grid->particles[k], rand() & 1 ? -v : v);
  }

  IMGClear(map.get());  // nothing in the way: every particle moves, nothing is drawn
  srand(5);
  Grid many(GRID2DNew());
  std::vector<int32_t> before(many->particles, many->particles + 16 * 6);
  many->obstacle = map.get();
  const uint32_t state = randState();
  GRID2DStep(many.get());
  EXPECT_EQ(randState(), state);
  for (int32_t n = 0; n < 16; ++n) {
    // A drawn x velocity of zero is legal and leaves the particle in place, so such particles are
    // passed over.
    if (before[n * 6 + 3] != 0) {
      EXPECT_NE(many->particles[n * 6], before[n * 6]) << n;
    }
  }
}

TEST(GRID2D, NothingMovesBeforeAnObstacleIsSet) {
  Grid grid = single(0x10000, 0x10000, 0x10000, 0x4000, 0x4000, 0x4000);
  GRID2DStep(grid.get());
  EXPECT_EQ(grid->particles[0], 0x10000);
  GRID2DStep(nullptr);
}

TEST(GRID2D, DotsDarkenWithDepthAndTheTargetBecomesTheObstacle) {
  struct Case {
    int32_t z;
    uint32_t colour;
  };
  // Red and green are 255 less the whole part of z: 0x7F8000 is 127.5, which gives 255 - 127 = 128
  // = 0x80. At depth 255 the dot is black and cannot be told from the background.
  const Case cases[] = {{0, 0xFFFF00}, {0x10000, 0xFEFE00}, {0x7F8000, 0x808000}, {255 * 65536, 0}};
  for (const Case& c : cases) {
    Image img = makeImage(32, 32);
    Grid grid = single(0x50000, 0x68000, c.z, 0, 0, 0);
    GRID2DDraw(grid.get(), img.get());
    EXPECT_EQ(grid->obstacle, img.get());
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x)
        EXPECT_EQ(IMGGetPixel(img.get(), x, y), x == 5 && y == 6 ? c.colour : 0u) << "z " << c.z;
  }
}

TEST(GRID2D, SpritesAreCentredOnTheirParticles) {
  struct Case {
    int32_t size, first;
  };
  // The first column and row are the particle's pixel less half the size, rounded down: 10 - 3 / 2
  // = 9 and 10 - 4 / 2 = 8. The 0xFFFF added to x below is pure fraction and must not push the
  // sprite on to 11.
  const Case cases[] = {{3, 9}, {4, 8}};
  for (const Case& c : cases) {
    Image img = makeImage(32, 32), sprite = makeImage(c.size, c.size);
    IMGFillRect(sprite.get(), 0, 0, c.size, c.size, 0x123456);
    IMGSetPixel(sprite.get(), 0, 0, 0);  // keyed: black leaves the image
    IMGSetPixel(img.get(), c.first, c.first, 0x777777);
    Grid grid = single(10 * 65536 + 0xFFFF, 10 * 65536, 0, 0, 0, 0);
    GRID2DDrawSprites(grid.get(), img.get(), sprite.get());
    EXPECT_EQ(IMGGetPixel(img.get(), c.first, c.first), 0x777777u);
    EXPECT_EQ(IMGGetPixel(img.get(), c.first + c.size - 1, c.first + c.size - 1), 0x123456u);
    EXPECT_EQ(IMGGetPixel(img.get(), c.first + c.size, c.first), 0u);
    EXPECT_EQ(IMGGetPixel(img.get(), c.first - 1, c.first + 1), 0u);
    EXPECT_EQ(grid->obstacle, nullptr);
  }
}

TEST(GRID2D, CountsAndTheReporter) {
  Grid grid(GRID2DNew());
  GRID2DSetCount(grid.get(), 0);
  EXPECT_EQ(grid->count, 0);
  GRID2DSetCount(grid.get(), 3);
  EXPECT_EQ(grid->count, 3);
  GRID2DSetCount(grid.get(), -1);  // no such count: the grid stays
  EXPECT_EQ(grid->count, 3);
  const std::vector<int32_t> before(grid->particles, grid->particles + 18);
  GRID2DPlace(grid.get(), 3);  // no particle 3
  GRID2DNewVelocity(grid.get(), -1);
  EXPECT_EQ(std::vector<int32_t>(grid->particles, grid->particles + 18), before);

  // Ownership leaves the wrapper so that the grid is freed by hand and the pointer can be seen
  // going to null. Freeing that null, and passing no pointer at all, print one line each.
  GRID2D* raw = grid.release();
  testing::internal::CaptureStdout();
  GRID2DFree(&raw);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  GRID2DFree(&raw);
  GRID2DFree(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "GRID2D error\nGRID2D error\n");
}

}  // namespace
}  // namespace praxi
