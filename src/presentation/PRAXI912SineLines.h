// PRAXI912SineLines: what the waves and the curtain share. Each keeps a
// list of sine lines made on its first run; every run re-sizes and
// re-colours them, and every frame steps and draws them last to first, so
// the first line ends up on top.
#pragma once
#include <cstdint>

namespace praxi {

struct LIST;
struct SINELINE;
struct IMG;

LIST* PRAXI912NewSineLines(int32_t count);  // count new random lines (18 rand() each, in list order)
void PRAXI912PrepareSineLines(LIST* lines, void (*shape)(SINELINE*));  // last to first: W points, shape, palette colour
void PRAXI912DrawSineLines(LIST* lines, void (*draw)(const SINELINE*, IMG*, int32_t),
                           int32_t dx);  // last to first: step, draw

}  // namespace praxi
