// The warp grid, run headless: the very first picture, the colours and the
// wobble every frame puts on the grid's points.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "TestImage.h"
#include "base/SINE.h"
#include "imaging/IMG.h"
#include "platform/FPS.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912WarpGrid.h"
#include "presentation/RoutineHarness.h"
#include "vector/OBJ2D.h"

namespace praxi {
namespace {

using Object = Owned<OBJ2D, OBJ2DFreeDeep>;

SEG2D* segmentAt(const OBJ2D* obj, int32_t k) { return static_cast<SEG2D*>(LISTGet(obj->segments, k)); }
int32_t wobble(int32_t phase) { return sine(phase) >> 12; }

// The undisplaced grid as frame f must show it: segment k in palette entry
// (f + k) mod 1536, turned by f & 1023 about the grid's point (128, 128),
// which stays at the screen's (128, 128).
Image undisplacedPicture(int32_t f) {
  Object grid(OBJ2DCopy(warpGrid));
  for (int32_t k = 0; k < grid->segments->count; ++k) {
    segmentAt(grid.get(), k)->p0->color = PRAXI912Colour((f + k) % 1536);
  }
  grid->position->x = grid->position->y = -128;
  OBJ2DApplyPosition(grid.get());
  grid->position->x = grid->position->y = 128;
  grid->angle = f & 1023;
  Image picture = makeImage(W, H);
  OBJ2DDraw(grid.get(), picture.get());
  return picture;
}

// Pixels that differ, outside the corner where the group-name letters bounce.
int32_t differences(const IMG* a, const IMG* b) {
  int32_t count = 0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if (!(x >= 168 && y >= 208) && IMGGetPixel(a, x, y) != IMGGetPixel(b, x, y)) ++count;
  return count;
}

// Runs the part for one frame and answers what it presented then.
Image firstFramePicture(int32_t& frameCount) {
  Image shown;
  harness::onFrame = [] { harness::press(SDLK_SPACE); };
  harness::onPresent = [&](const IMG* image) {
    if (harness::presents == 33) {  // the pause's 32, then the first frame
      shown.reset(IMGCopy(image));
      frameCount = FPSCount;
    }
  };
  PRAXI912WarpGrid();
  harness::reset();
  return shown;
}

// Only the very first run of a process shows the plain grid, so this runs in
// a fresh child process of its own.
void checkVeryFirstFrame() {
  harness::start();
  if (warpGrid) std::exit(2);
  int32_t f = -1;
  Image shown = firstFramePicture(f);
  if (!shown || !warpGrid) std::exit(3);
  const Image expected = undisplacedPicture(f);
  const int32_t wrong = differences(shown.get(), expected.get());
  std::fprintf(stderr, "frame %d: %d pixels differ\n", f, wrong);
  std::exit(wrong == 0 ? 0 : 1);
}

TEST(WarpGrid, VeryFirstFrameShowsTheUndisplacedGridInPaletteOrder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(checkVeryFirstFrame(), testing::ExitedWithCode(0), "pixels differ");
}

TEST(WarpGrid, LaterRunsShowTheLastWarpNotThePlainGrid) {
  harness::start();
  int32_t f = -1;
  firstFramePicture(f);  // makes sure the grid exists and has been warped
  Image shown = firstFramePicture(f);
  ASSERT_TRUE(shown);
  const Image plain = undisplacedPicture(f);
  EXPECT_GT(differences(shown.get(), plain.get()), 0);
}

// After the frame with count f, every grid point (c, r) sits at
// (16c + s(15f + 64r + 32c), 16r + s(13f + 64r + 32c)) and the rows and
// columns run through the moved points.
TEST(WarpGrid, WarpMovesEveryPointOnItsSineWaves) {
  harness::start();
  int32_t checkedFrames = 0;
  harness::onFrame = [&] {
    const int32_t f = FPSCount;
    for (int32_t r = 0; r <= 16; ++r) {
      for (int32_t c = 0; c < 16; ++c) {
        const int32_t phase = 64 * r + 32 * c;
        const VEC2D* p = segmentAt(warpMorph, 32 * r + c)->p0;
        ASSERT_EQ(p->x, 16 * c + wobble(15 * f + phase)) << "point " << c << "," << r << " frame " << f;
        ASSERT_EQ(p->y, 16 * r + wobble(13 * f + phase)) << "point " << c << "," << r << " frame " << f;
        if (c < 15) {
          const VEC2D* end = segmentAt(warpMorph, 32 * r + c)->p1;
          const VEC2D* next = segmentAt(warpMorph, 32 * r + c + 1)->p0;
          ASSERT_TRUE(end->x == next->x && end->y == next->y);
        }
        if (r < 16) {
          const SEG2D* down = segmentAt(warpMorph, 32 * r + 16 + c);
          const VEC2D* below = segmentAt(warpMorph, 32 * (r + 1) + c)->p0;
          ASSERT_TRUE(down->p0->x == p->x && down->p0->y == p->y);
          ASSERT_TRUE(down->p1->x == below->x && down->p1->y == below->y);
        }
      }
      const VEC2D* closing = segmentAt(warpMorph, 32 * r + 15)->p1;
      ASSERT_EQ(closing->x, 240 + wobble(15 * f + 64 * r + 512));
      ASSERT_EQ(closing->y, 16 * r + wobble(13 * f + 64 * r + 512));
    }
    if (++checkedFrames == 3) harness::press(SDLK_SPACE);
  };
  PRAXI912WarpGrid();
  harness::reset();
  EXPECT_EQ(checkedFrames, 3);
  ASSERT_EQ(warpGrid->segments->count, 528);
  EXPECT_EQ(warpGrid->points->count, 1056);
}

}  // namespace
}  // namespace praxi
