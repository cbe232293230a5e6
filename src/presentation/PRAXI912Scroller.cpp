// PRAXI912Scroller: the scroll text through the vector scroller over two
// layers of moving raster bars.
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"

namespace praxi {

void PRAXI912Scroller() {
  fadeStep = 0x707070u;
  PRAXI912SetMusicPeriod(160);
  // set-up: the scroller on the first run; every run its font colour, its
  // mode, the music period 160 and two new bar sets
  PRAXI912Blank();
  for (int32_t count = 750; count > 0; --count) {
    // drawing: advance and draw both bar sets, then draw and step the scroller
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
