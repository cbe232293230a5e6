// LASER: a beam from a fixed source point to an end point that slides along
// the borders of an image.
//
// LASERSet places the source and puts the end point on the top edge; the two
// stepping rules then move it along the edges, turning at the corners by a
// fixed rule or with new random speeds. All drawing goes through the clipped
// line, so any point may lie outside the image.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi {

struct LASER {
  int32_t x0, y0;  // source point in pixels
  int32_t x1, y1;  // end point in pixels
  int32_t dx, dy;  // end point movement per step, in pixels
  int32_t spread;  // number of possible speed magnitudes (4)
  int32_t base;    // smallest speed magnitude (2)
  uint32_t color;  // beam colour 0x00RRGGBB
  IMG* image;      // target image and the area it bounds; borrowed
};

// Gate of the error reporter ("LASER Error.\n" on stdout); off, nothing sets it.
extern uint8_t LASERDebug;

// ---- Operation family
LASER* LASERNew();          // all-zero record (LASERSet makes it usable); null when out of memory
void LASERFree(LASER** b);  // releases the record and nulls *b; refuses a null address or record

// ---- Set-up. Draws 3 + 4 + 1 rand() values: x0, y0, x1, two speeds, colour.
void LASERSet(LASER* b, IMG* img);   // attaches img and randomises the beam; ignored for null or empty images
int32_t LASERRandomSpeed(LASER* b);  // +-(rand() % spread + base), sign from a second rand(); 0 when refused

// ---- Stepping and drawing. Refused (nothing changes) without a record or image.
void LASERStepEdge(LASER* b);    // moves the end point, turning at the edges by the fixed rule
void LASERStepRandom(LASER* b);  // moves the end point, taking random speeds at every edge hit
void LASERDraw(LASER* b);        // clipped line from source to end point in color
void LASERDrawFlash(LASER* b);   // the same line in a fresh random colour; color is kept

}  // namespace praxi
