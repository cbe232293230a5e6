// PRAXI912Waves: five sine lines drawn as thin curves with long trails.
#include "presentation/PRAXI912.h"

#include "platform/RAND.h"

namespace praxi {

void PRAXI912Waves() {
  // set-up: the list of five sine lines on the first run; every run sizes
  // them to W points and gives them their palette colours
  fadeStep = static_cast<uint32_t>((rand() & 7) + 1) * 0x010101u;  // trails of 32 to 255 frames
  // music: no period of its own; it keeps the interlude's 16
  PRAXI912Blank();
  for (int32_t count = 500; count > 0; --count) {
    // drawing: step and draw each line, last to first, x step 4
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
