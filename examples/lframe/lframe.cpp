// LFRAME: lines whose two end points run around the border of the frame.
//
// Every step moves both end points along their own direction; an end point
// that runs past an edge is put back on it and turned onto the next edge.
// Three randomisers place the line: anywhere (heading up and left until it
// meets an edge), both ends on one edge, or on two neighbouring edges.
// Fading trails show the sweep; end points are marked by LFRAMEDrawPoints.
#include "effects/LFRAME.h"
#include "Example.h"

using namespace praxi;

int main(int argc, char** argv) {
  // One line placed anywhere, two on one edge each, two across a corner.
  // A frame never releases its segments; these share none, so each pair a
  // randomiser is about to replace, and the last pairs, are ours to release.
  Owned<LFRAME, LFRAMEFree> lines[5];
  for (auto& f : lines) f.reset(LFRAMENew());
  auto release = [&] {
    for (auto& f : lines) {
      SEG2DFree(&f->line);
      SEG2DFree(&f->heading);
    }
  };
  auto place = [&] {
    release();
    LFRAMERandomize(lines[0].get());
    LFRAMERandomizeEdge(lines[1].get());
    LFRAMERandomizeEdge(lines[2].get());
    LFRAMERandomizeCorner(lines[3].get());
    LFRAMERandomizeCorner(lines[4].get());
  };
  place();
  const int status = example::run(argc, argv, "LFRAME", [&](IMG* canvas, int32_t frame) {
    if (frame > 0 && frame % 200 == 0) place();
    IMGFade(canvas, 0x0A0A0A);
    for (auto& line : lines) {
      LFRAME* f = line.get();
      LFRAMEStep(f);
      LFRAMEDraw(f, canvas);
      LFRAMEDrawPoints(f, canvas);
    }
  });
  release();
  return status;
}
