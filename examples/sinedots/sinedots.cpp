// SINEDOTS: a chain of dots on a harmonograph curve.
//
// Each axis sums three sine oscillators. Within a frame every dot advances
// the oscillators' phases by their dot steps, so the dots spread along the
// curve; SINEDOTSStep moves the starting phases on, so the figure winds from
// frame to frame. Every 150 frames the figure is randomised afresh.
#include "effects/SINEDOTS.h"
#include "Example.h"

using namespace praxi;

int main(int argc, char** argv) {
  Owned<SINEDOTS, SINEDOTSFree> dots(SINEDOTSNew());
  SINEDOTSSetCount(dots.get(), 1500);
  return example::run(argc, argv, "SINEDOTS", [&](IMG* canvas, int32_t frame) {
    if (frame > 0 && frame % 150 == 0) SINEDOTSRandomize(dots.get());
    IMGFade(canvas, 0x303030);
    dots->color = 0xFF2040;
    SINEDOTSDraw(dots.get(), canvas);
    SINEDOTSStep(dots.get());
  });
}
