// PRAXI912Scroller: the scroll text through the vector scroller over two
// layers of moving raster bars.
#include "presentation/PRAXI912Scroller.h"

#include "base/RAND.h"
#include "effects/LSCROLL.h"
#include "imaging/RASTER.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"
#include "vector/LFONT.h"

namespace praxi {

LSCROLL* scroller = nullptr;
int32_t mode = 0;
RASTER* backBars = nullptr;
RASTER* frontBars = nullptr;

namespace {

constexpr int32_t BAR_ENTRIES = 3072;

// Six bands of 512 entries (red, yellow, green, cyan, blue, magenta), each
// rising from black to its full colour and falling back; the first three
// bands are dimmed to a quarter.
void fillBarTable(uint32_t* colours) {
  constexpr uint32_t bands[6] = {0x010000u, 0x010100u, 0x000100u, 0x000101u, 0x000001u, 0x010001u};
  for (uint32_t i = 0; i < 256; ++i) {
    for (uint32_t b = 0; b < 6; ++b) colours[512 * b + i] = colours[512 * b + 511 - i] = bands[b] * i;
  }
  for (int32_t i = 0; i < 1536; ++i) colours[i] = (colours[i] >> 2) & 0x3F3F3Fu;
}

RASTER* newBars() {
  RASTER* bars = RASTERNew();  // one rand() for a speed that is replaced below
  RASTERSetSize(bars, BAR_ENTRIES);
  return bars;
}

// 4 to just under 4.5 entries a frame: the layers drift slowly against each other.
int32_t barSpeed() { return (rand() & 0xFFFFF) + 0x40000; }

void renewBars() {
  if (backBars) RASTERFree(&backBars);
  if (frontBars) RASTERFree(&frontBars);
  backBars = newBars();
  frontBars = newBars();
  if (backBars && backBars->count == BAR_ENTRIES) fillBarTable(backBars->colours);
  RASTERCopyTo(backBars, frontBars);
  if (backBars) backBars->speed = barSpeed();
  if (frontBars) frontBars->speed = barSpeed();
}

}  // namespace

void PRAXI912Scroller() {
  fadeStep = 0x707070u;
  if (!scroller) {
    scroller = LSCROLLNew();
    LSCROLLSet(scroller, scrollText, font8, canvas);
  }
  LFONTSetColor(font8, PRAXI912Colour(rand()));
  mode = rand() & 3;
  PRAXI912SetMusicPeriod(160);
  renewBars();
  PRAXI912Blank();
  for (int32_t count = 750; count > 0; --count) {
    // The back bars repaint the whole canvas, so this part's fade leaves no trails.
    RASTERAdvance(backBars);
    RASTERAdvance(frontBars);
    RASTERDrawRows(backBars, canvas);
    RASTERBlendRows(frontBars, canvas, 128);
    LSCROLLDraw(scroller, mode);
    LSCROLLStep(scroller);
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
