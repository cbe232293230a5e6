// SPIRALS: particles spiralling out from a centre, reborn at random.
//
// Each particle turns two angles and grows its radius every step; with equal
// angle steps it draws circle-like spirals, with different ones Lissajous-like
// figures. A particle past maxRadius starts again at a random angle and
// radius. Two sets share the canvas: white circles, and orange figures with
// the x angle turning three times as fast.
#include "effects/SPIRALS.h"
#include "Example.h"

using namespace praxi;

int main(int argc, char** argv) {
  Owned<SPIRALS, SPIRALSFree> circles(SPIRALSNew()), figures(SPIRALSNew());
  SPIRALSSetCount(circles.get(), 400);
  SPIRALSSetCount(figures.get(), 400);
  figures->stepX = 3;
  figures->stepY = 1;
  figures->grow = 2;
  figures->color = 0xFF9020;
  return example::run(argc, argv, "SPIRALS", [&](IMG* canvas, int32_t) {
    IMGFade(canvas, 0x080808);
    for (SPIRALS* s : {circles.get(), figures.get()}) {
      s->image = canvas;
      SPIRALSStep(s);
      SPIRALSDraw(s);
    }
  });
}
