// CSINE: circles whose radius is modulated by a sine, drawn as segment chains.
//
// The closed loop goes once around the centre with a whole number of lobes
// (a flower); CSINERandomizeClosed picks the lobes, sizes and speeds, and
// CSINESetColor gives the segments the random colour it chose. The open
// chain wanders in angle and modulation at the same time. Every 100 frames
// both are randomised again; the phases move every frame, so the shapes turn
// and breathe.
#include "effects/CSINE.h"
#include "Example.h"

using namespace praxi;

int main(int argc, char** argv) {
  Owned<CSINE, CSINEFree> flower(CSINENew()), chain(CSINENew());
  return example::run(argc, argv, "CSINE", [&](IMG* canvas, int32_t frame) {
    if (frame % 100 == 0) {
      CSINERandomizeClosed(flower.get());
      CSINESetColor(flower.get(), flower->color);
      CSINERandomizeOpen(chain.get());
      chain->radius /= 2;  // keep the wandering chain inside the flower
      CSINESetColor(chain.get(), 0x606060);
    }
    IMGClear(canvas);
    CSINEStepOpen(chain.get());
    CSINEDraw(chain.get(), canvas);
    CSINEStepClosed(flower.get());
    CSINEDraw(flower.get(), canvas);
  });
}
