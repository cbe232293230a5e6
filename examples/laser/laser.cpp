// LASER: beams from fixed points whose far ends slide along the borders.
//
// LASERSet picks a source and starts the end point on the top edge; each
// frame a step moves the end point and the beam is drawn with the clipped
// line. The left two beams turn at the edges by the fixed rule, the right
// two take new random speeds at every edge they touch; the last one flashes
// in a new colour every frame. Fading the canvas leaves the sweep as a fan.
#include "effects/LASER.h"
#include "Example.h"

using namespace praxi;

int main(int argc, char** argv) {
  Owned<LASER, LASERFree> beams[4];
  return example::run(argc, argv, "LASER", [&](IMG* canvas, int32_t frame) {
    if (frame == 0) {
      for (auto& b : beams) {
        b.reset(LASERNew());
        LASERSet(b.get(), canvas);
      }
    }
    IMGFade(canvas, 0x0C0C0C);
    LASERStepEdge(beams[0].get());
    LASERStepEdge(beams[1].get());
    LASERStepRandom(beams[2].get());
    LASERStepRandom(beams[3].get());
    for (int i = 0; i < 3; ++i) LASERDraw(beams[i].get());
    LASERDrawFlash(beams[3].get());
  });
}
