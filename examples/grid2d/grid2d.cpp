// GRID2D: particles drifting through a 256 x 256 x 256 box.
//
// Each particle wraps around the box and is drawn as a dot whose brightness
// falls with depth. The image it is drawn into is also its obstacle map: a
// particle about to step onto a non-black pixel stays put and takes a new
// random velocity. So each frame starts from a clear canvas holding only the
// obstacles, a ring and a bar, and the particles step before they are drawn:
// they gather around the ring and the bar instead of crossing them. A second
// grid draws a small sprite centred on each of its particles. The dust starts
// in a square inside the ring, so the ring soon holds it in.
#include "imaging/GRID2D.h"
#include "Example.h"
#include "base/RAND.h"

using namespace praxi;

int main(int argc, char** argv) {
  Owned<GRID2D, GRID2DFree> dust(GRID2DNew()), sparks(GRID2DNew());
  GRID2DSetCount(dust.get(), 3000);
  for (int32_t i = 0; i < dust->count; ++i) {  // x and y of particle i, 16.16
    dust->particles[6 * i] = (88 + praxi::rand() % 80) << 16;
    dust->particles[6 * i + 1] = (88 + praxi::rand() % 80) << 16;
  }
  GRID2DSetCount(sparks.get(), 12);
  example::Image sprite = example::makeImage(7, 7);
  IMGCircle(sprite.get(), 4, 3, 3, 0x40FFFF);
  return example::run(argc, argv, "GRID2D", [&](IMG* canvas, int32_t) {
    IMGClear(canvas);
    for (int32_t r = 60; r < 64; ++r) IMGCircle(canvas, 128, 128, r, 0x4060FF);
    IMGFillRect(canvas, 40, 210, 176, 6, 0xFF4060);
    // Stepping tests the canvas as it stands: obstacles only, no dots yet.
    GRID2DStep(dust.get());
    GRID2DStep(sparks.get());
    GRID2DDraw(dust.get(), canvas);
    GRID2DDraw(sparks.get(), canvas);
    GRID2DDrawSprites(sparks.get(), canvas, sprite.get());
  });
}
