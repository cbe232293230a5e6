// SINEDOTS: a chain of dots on a harmonograph curve, three sine oscillators
// per axis.
//
// Within a frame every dot advances each oscillator's phase by its dot step,
// so the dots spread along the curve; SINEDOTSStep advances the starting
// phases by their frame steps, so the figure winds from frame to frame.
// Phases are sine-table indices, 0 ... 1023. Oscillator k is row k of each
// table; column 0 is x, column 1 is y.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi {

struct SINEDOTS {
  int32_t width, height;    // 256, 256; the target's size after every draw
  int32_t phase[3][2];      // starting phases of oscillators 1, 2, 3
  int32_t frameStep[3][2];  // phase advance per frame
  int32_t dotStep[3][2];    // phase advance from one dot to the next
  int32_t amplitude[3][2];  // amplitudes in pixels; each draw sets them from the image size
  uint32_t color;           // dot colour; 0xFF0000 (red)
  int32_t count;            // number of dots; 16
};

// The error reporter ("SINEDOTS error\n") is compiled out: refusals print nothing.

// ---- Operation family
SINEDOTS* SINEDOTSNew();                   // 256 x 256, 16 red dots, then SINEDOTSRandomize; null when out of memory
void SINEDOTSFree(SINEDOTS** d);           // releases the record and nulls *d
char* SINEDOTSToASCII(const SINEDOTS* d);  // no text form: always null
SINEDOTS* SINEDOTSFromASCII(const char* text);             // no text form: always null
bool SINEDOTSEqual(const SINEDOTS* a, const SINEDOTS* b);  // always false
SINEDOTS* SINEDOTSCopy(const SINEDOTS* d);                 // a new record with the defaults; null for null

// ---- The figure. A refused call changes nothing.
void SINEDOTSSetCount(SINEDOTS* d, int32_t n);  // n >= 1: count = n
void SINEDOTSRandomize(SINEDOTS* d);            // 18 rand(): phases, frame steps, dot steps per oscillator
void SINEDOTSStep(SINEDOTS* d);                 // every phase += its frame step, mod 1024
void SINEDOTSDraw(SINEDOTS* d, IMG* img);       // count dots around img's centre; phases unchanged

}  // namespace praxi
