// CSINE: a chain of segments through points placed in polar form around the
// image centre, the radius modulated by a sine.
//
// Point i has modulation phase m and angle a (16.16 sine-table units):
// r = radius + depth sin(m) / 2, and the point lies at (r sin(a) / 2,
// r cos(a) / 2) from the centre. The open chain lets angle and modulation
// wander; the closed loop goes once around with a whole number of lobes.
// Segment i runs from point i to point i + 1.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"
#include "vector/LIST.h"

namespace praxi {

struct CSINE {
  int32_t x, y;           // centre offset from the middle of the area; 0, 0
  int32_t width, height;  // area size; 256, 256
  int32_t phase;          // 16.16 modulation phase of the first point
  int32_t phaseSpeed;     // 16.16, added to phase every step; 8.0
  int32_t depth;          // modulation amplitude; 128
  int32_t phaseStep;      // 16.16 modulation advance from point to point; 80.0
  uint32_t color;         // colour given to the segments by CSINESetColor; 0xFFFFFF
  int32_t angle;          // 16.16 angle of the first point (open chain)
  int32_t angleSpeed;     // 16.16, added to angle every step; 16.0
  int32_t radius;         // base radius; 128
  int32_t angleStep;      // 16.16 angle advance from point to point (open chain); 32.0
  LIST* segments;         // SEG2D* items, one per point; owned; 64
};

// Gate of the error reporter ("CSINE error\n" on stdout); off, nothing sets it.
extern uint8_t CSINEDebug;

// ---- Operation family
CSINE* CSINENew();                                // defaults, then CSINESetCount(64); null when out of memory
void CSINEFree(CSINE** c);                        // releases every segment, the list and the record, nulls *c
char* CSINEToASCII(const CSINE* c);               // no text form: always null
CSINE* CSINEFromASCII(const char* text);          // no text form: always null
bool CSINEEqual(const CSINE* a, const CSINE* b);  // always false
CSINE* CSINECopy(const CSINE* c);                 // a new record with the defaults; null for null

// ---- Shape. A refused call changes nothing.
void CSINESetCount(CSINE* c, int32_t n);        // n >= 1 new white segments in place of the old ones
void CSINESetColor(CSINE* c, uint32_t colour);  // color and both end points of every segment
void CSINERandomizeOpen(CSINE* c);              // 10 rand(): parameters and count of an open chain
void CSINERandomizeClosed(CSINE* c);            // 10 rand(): count, lobes and parameters of a closed loop
void CSINEStepOpen(CSINE* c);                   // advances both phases and lays out the open chain
void CSINEStepClosed(CSINE* c);                 // advances the phase and lays out the closed loop

// ---- Drawing, clipped by the image. Refused without segments or image.
void CSINEDraw(CSINE* c, IMG* img);      // every segment, last first
void CSINEDrawRays(CSINE* c, IMG* img);  // moves each first end point to img's centre and draws: rays

}  // namespace praxi
