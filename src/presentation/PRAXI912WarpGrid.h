// PRAXI912WarpGrid: the warp grid's two objects, for its tests. The routine
// is declared with the others in PRAXI912.h.
#pragma once

namespace praxi {

struct OBJ2D;

extern OBJ2D* warpGrid;   // the undisturbed grid, built on the first run; never drawn
extern OBJ2D* warpMorph;  // its displaced, coloured, turned copy, drawn every frame

}  // namespace praxi
