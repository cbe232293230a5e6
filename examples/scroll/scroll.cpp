// SCROLL: rows of bitmap-font text moving sideways pixel by pixel.
//
// A cyclic cursor names the character at the left edge and a pixel offset
// shifts the row inside that glyph, so the text runs smoothly and wraps
// around for ever. Three scrollers share one canvas: a large opaque row, a
// small keyed row running backwards over a colour band, and a fast one.
#include "effects/SCROLL.h"
#include "Example.h"

using namespace praxi;

namespace {
constexpr char TEXT[] = "SCROLL: A BITMAP-FONT SCROLLER OVER A CYCLIC CURSOR ... ";
constexpr char BACKWARDS[] = "...AND THE SAME TEXT RUNS THE OTHER WAY, KEYED OVER A BAND  ";
}  // namespace

int main(int argc, char** argv) {
  example::Font big = example::makeFont(3, 0xFFC040), small = example::makeFont(1, 0xFFFFFF);
  Owned<SCROLL, SCROLLFree> large(SCROLLNew()), keyed(SCROLLNew()), fast(SCROLLNew());
  return example::run(argc, argv, "SCROLL", [&](IMG* canvas, int32_t frame) {
    if (frame == 0) {
      SCROLLSet(large.get(), TEXT, big.get(), canvas);
      large->y = 60;
      large->speed = 2;
      SCROLLSet(keyed.get(), BACKWARDS, small.get(), canvas);
      keyed->y = 140;
      keyed->speed = -1;
      SCROLLSet(fast.get(), TEXT, small.get(), canvas);
      fast->y = 190;
      fast->speed = 5;
    }
    IMGClear(canvas);
    IMGFillRect(canvas, 0, 136, 256, 16, 0x602080);
    for (SCROLL* s : {large.get(), keyed.get(), fast.get()}) SCROLLStep(s);
    SCROLLDraw(large.get());
    SCROLLDrawKeyed(keyed.get());
    SCROLLDraw(fast.get());
  });
}
