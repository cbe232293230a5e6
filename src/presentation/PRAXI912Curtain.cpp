// PRAXI912Curtain: five to seven slowly rolling sine curves, each filled
// downwards with a half-transparent curtain of its colour.
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"

namespace praxi {

void PRAXI912Curtain() {
  // set-up: the list of rand() % 3 + 5 sine lines on the first run; every
  // run their size, steps, width, height and palette colours
  fadeStep = 0x101010u;
  PRAXI912SetMusicPeriod(256);
  PRAXI912Blank();
  for (int32_t count = 500; count > 0; --count) {
    // drawing: step and draw each line filled, last to first, x step 1
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
