// PRAXI912Interlude: between any two parts, the next word of the word list,
// one letter at a time, each zooming out of the centre with font8.
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"

namespace praxi {

void PRAXI912Interlude() {
  fadeStep = 0x101010u;
  PRAXI912SetMusicPeriod(16);
  PRAXI912Blank();
  for (int32_t count = 1000; count >= 0; --count) {
    // drawing: the letter step into canvas; at the end of a word the
    // interlude returns here, before pacing or presenting this frame
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
