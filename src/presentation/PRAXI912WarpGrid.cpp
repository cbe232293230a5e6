// PRAXI912WarpGrid: a 16 x 17 grid of lines whose points wobble on sine
// waves while the whole grid turns about the centre of the screen. The only
// routine that draws after pacing, and that pauses before its set-up.
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"

namespace praxi {

namespace {

// Runs after PRAXI912Pace, so it sees this frame's FPSCount.
void drawGrid() {
  // drawing: colour, turn and draw the morph into canvas, then warp it for
  // the next frame
}

}  // namespace

void PRAXI912WarpGrid() {
  PRAXI912Blank();
  fadeStep = 0x101010u;
  PRAXI912SetMusicPeriod(96);
  // set-up: build the grid and its morph copy on the first run
  for (int32_t count = 500; count >= 0; --count) {
    if (PRAXI912Frame(drawGrid)) return;
  }
}

}  // namespace praxi
