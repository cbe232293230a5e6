// SPIRALS: particles that spiral out from a centre point and are reborn at a
// random place once they pass the largest radius.
//
// Each particle has an angle for x, an angle for y (sine-table units, 1024 a
// turn) and a radius; its pixel is (cx + r sin(ax) / 2, cy + r sin(ay) / 2).
// Equal steps for both angles trace circle-like spirals, different steps
// Lissajous-like figures. Pixels outside the image are dropped.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi {

struct SPIRALS {
  int32_t cx, cy;         // centre in pixels; 128, 128
  int32_t width, height;  // 256, 256; the target's size after every draw; width bounds new radii
  IMG* image;             // target image, set by the caller; borrowed
  int32_t stepX, stepY;   // angle increments per step; 1, 1
  int32_t grow;           // radius increment per step; 1
  int32_t maxRadius;      // a particle whose radius exceeds this is reborn; 256
  uint32_t color;         // pixel colour; 0xFFFFFF
  int32_t count;          // number of particles; 16
  int32_t* particles;     // particle i: [3i] angle for x, [3i + 1] angle for y, [3i + 2] radius
};

// Gate of the error reporter ("SPIRALS error\n" on stdout); off, nothing sets it.
extern uint8_t SPIRALSDebug;

// ---- Operation family
SPIRALS* SPIRALSNew();                                  // defaults, then SPIRALSSetCount(16); null when out of memory
void SPIRALSFree(SPIRALS** s);                          // releases the particles and the record, nulls *s
char* SPIRALSToASCII(const SPIRALS* s);                 // no text form: always null
SPIRALS* SPIRALSFromASCII(const char* text);            // no text form: always null
bool SPIRALSEqual(const SPIRALS* a, const SPIRALS* b);  // always false
SPIRALS* SPIRALSCopy(const SPIRALS* s);  // a new record with the defaults (nothing copied); null for null

// ---- Particles. A refused call changes nothing.
void SPIRALSSetCount(SPIRALS* s, int32_t n);  // n >= 1: n new particles, then SPIRALSReset
void SPIRALSReset(SPIRALS* s);                // rebirth of every particle, first to last; needs width, height > 0
void SPIRALSRebirth(SPIRALS* s, int32_t i);   // two rand(): angle for x in 0 ... 1022, then radius below 1.5 width
void SPIRALSStep(SPIRALS* s);                 // turns the angles, grows the radii, reborns those past maxRadius
void SPIRALSDraw(SPIRALS* s);  // takes image's size, writes color at every particle; refused without image

}  // namespace praxi
