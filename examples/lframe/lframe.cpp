// LFRAME: lines whose two end points run around the border of the frame.
//
// Every step moves both end points along their own direction; an end point
// that runs past an edge is put back on it and turned onto the next edge.
// Three randomisers place the line: anywhere (heading up and left until it
// meets an edge), both ends on one edge, or on two neighbouring edges.
// Fading trails show the sweep; end points are marked by LFRAMEDrawPoints.
#include "Example.h"
#include "effects/LFRAME.h"

using namespace praxi;

int main(int argc, char** argv) {
  Owned<LFRAME, LFRAMEFree> anywhere(LFRAMENew()), edge(LFRAMENew()), corner(LFRAMENew());
  LFRAMERandomizeEdge(edge.get());
  LFRAMERandomizeCorner(corner.get());
  return example::run(argc, argv, "LFRAME", [&](IMG* canvas, int32_t frame) {
    if (frame > 0 && frame % 200 == 0) {
      LFRAMERandomize(anywhere.get());
      LFRAMERandomizeEdge(edge.get());
      LFRAMERandomizeCorner(corner.get());
    }
    IMGFade(canvas, 0x141414);
    for (LFRAME* f : {anywhere.get(), edge.get(), corner.get()}) {
      LFRAMEStep(f);
      LFRAMEDraw(f, canvas);
      LFRAMEDrawPoints(f, canvas);
    }
  });
}
