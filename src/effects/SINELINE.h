// SINELINE: a row of points, each coordinate the sum of three sine waves.
//
// Every wave has its own phase, per-point phase step and per-frame phase
// speed, all drawn from the shared generator when a line is made (18
// numbers). Drawn with their true coordinates the points make a moving
// Lissajous-like figure; the graph forms spread the points evenly across
// the image and use only their y coordinates.
//
// A refused call (null line, null image, no points) reports (silent unless
// SINELINEDebug is set) and changes nothing.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi {

struct SINELINE {
  int32_t width, height;    // area the curve is fitted to; height - 1 is the filled forms' bottom row
  int32_t phase[3][2];      // (x, y) phase of each wave at point 0, table units 0 ... 1023
  int32_t speed[3][2];      // added to the phases after each step
  int32_t step[3][2];       // added to a wave's phase from one point to the next
  int32_t amplitude[3][2];  // wave amplitudes; every step sets them from the area
  uint32_t color;           // colour of all drawing 0x00RRGGBB
  int32_t count;            // number of points
  int32_t* points;          // count (x, y) pairs, owned; zero until the first step
};

// Gate of the error reporter ("SINELINE error\n" on stdout); off, nothing sets it.
extern uint8_t SINELINEDebug;

// ---- Operation family (no text form, no comparison, no real copy)
SINELINE* SINELINENew();          // 256 x 256 area, 16 points, red, random waves (18 rand()); null when out of memory
void SINELINEFree(SINELINE** l);  // releases points and record, nulls *l; refused on null
char* SINELINEToASCII(const SINELINE* l);                  // always null
SINELINE* SINELINEFromASCII(const char* text);             // always null
bool SINELINEEqual(const SINELINE* a, const SINELINE* b);  // not defined for lines: always false
SINELINE* SINELINECopy(const SINELINE* l);                 // a fresh random line (SINELINENew); null when l is null
void SINELINECopyTo(const SINELINE* src, SINELINE* dst);   // does nothing

// ---- Shape and motion
void SINELINESetSize(SINELINE* l, int32_t n);  // n zeroed points; refused when n <= 0
void SINELINERandomize(SINELINE* l);           // new phases, speeds and steps (18 rand()); refused without points
void SINELINEStep(SINELINE* l);                // computes the points from the phases, then advances the phases

// ---- Drawing, all through the clipped line
void SINELINEDraw(const SINELINE* l, IMG* img);                   // lines through the points in order
void SINELINEDrawGraph(const SINELINE* l, IMG* img, int32_t dx);  // point k at (k * dx, its y), joined by lines
void SINELINEDrawFilledSolid(const SINELINE* l, IMG* img,
                             int32_t dx);  // the graph, each point with a line down to row height - 1
void SINELINEDrawFilled(const SINELINE* l, IMG* img,
                        int32_t dx);  // the graph, each point with a half-blended span down to row height - 1

}  // namespace praxi
