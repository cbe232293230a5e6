// LSTARS: star fields drifting with one velocity and wrapping at the edges.
//
// Positions and speeds are 16.16 fixed point, so a quarter-pixel speed moves
// smoothly. Three fields show the three styles: slow dots falling, streaks
// rushing diagonally (each trails two steps behind its star), and glyphs of
// a bitmap font rising, the glyph chosen by the star's pixel row.
#include "effects/LSTARS.h"
#include "Example.h"

using namespace praxi;

int main(int argc, char** argv) {
  example::Font font = example::makeFont(2, 0x40A0FF);
  Owned<LSTARS, LSTARSFree> dots(LSTARSNew()), streaks(LSTARSNew()), glyphs(LSTARSNew());
  LSTARSSetCount(dots.get(), 200);
  dots->dy = 0x4000;  // a quarter pixel per frame
  dots->color = 0x808080;
  LSTARSSetCount(streaks.get(), 40);
  streaks->dx = 3 << 16;
  streaks->dy = 2 << 16;
  streaks->color = 0xFFE080;
  LSTARSSetCount(glyphs.get(), 24);
  glyphs->dy = -(1 << 16);
  glyphs->font = font.get();
  return example::run(argc, argv, "LSTARS", [&](IMG* canvas, int32_t) {
    IMGClear(canvas);
    for (LSTARS* f : {dots.get(), streaks.get(), glyphs.get()}) LSTARSStep(f);
    LSTARSDrawDots(dots.get(), canvas);
    LSTARSDrawGlyphs(glyphs.get(), canvas);
    LSTARSDrawStreaks(streaks.get(), canvas);
  });
}
