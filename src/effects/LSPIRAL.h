// LSPIRAL: a rotating spiral drawn as one polyline.
//
// count points whose radius grows by `growth` per point while their angle
// advances by 2 * freq table units; the phases turn by `speed` every step.
// Every parameter comes from the shared generator: LSPIRALNew draws 12
// numbers, LSPIRALRandomize 6.
//
// A refused call (null spiral, null image, no points) reports (silent unless
// LSPIRALDebug is set) and changes nothing.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi {

struct LSPIRAL {
  int32_t cx, cy;          // centre in pixels: 128, 128
  int32_t phaseX, phaseY;  // angle of point 0, table units; phaseY a quarter turn ahead
  int32_t speedX, speedY;  // added to the phases every step: +-1 ... +-16
  int32_t freqX, freqY;    // angle advance per point, counted twice: 4 ... 67
  int32_t growth;          // radius increase per point: 1 ... 8
  uint32_t color;          // light line colour 0x00RRGGBB
  int32_t count;           // number of points; 128 after LSPIRALNew
  int32_t* points;         // count (x, y) pairs, owned; zero until the first step
};

// Gate of the error reporter ("LSPIRAL error\n" on stdout); off, nothing sets it.
extern uint8_t LSPIRALDebug;

// ---- Operation family (no text form, no comparison, no real copy)
LSPIRAL* LSPIRALNew();                        // 128 points, randomised twice (12 rand()); null when out of memory
void LSPIRALFree(LSPIRAL** s);                // releases points and record, nulls *s; refused on null
char* LSPIRALToASCII(const LSPIRAL* s);       // always null
LSPIRAL* LSPIRALFromASCII(const char* text);  // always null
bool LSPIRALEqual(const LSPIRAL* a, const LSPIRAL* b);  // not defined for spirals: always false
LSPIRAL* LSPIRALCopy(const LSPIRAL* s);                 // a fresh random spiral (LSPIRALNew); null when s is null
void LSPIRALCopyTo(const LSPIRAL* src, LSPIRAL* dst);   // does nothing

// ---- Shape and motion
void LSPIRALSetCount(LSPIRAL* s, int32_t n);   // n zeroed points, then LSPIRALRandomize; refused when n <= 0
void LSPIRALRandomize(LSPIRAL* s);             // new parameters (6 rand()); points untouched
void LSPIRALStep(LSPIRAL* s);                  // turns the phases and recomputes every point
void LSPIRALDraw(const LSPIRAL* s, IMG* img);  // clipped lines point 0 -> 1 -> ... -> count - 1 in color

}  // namespace praxi
