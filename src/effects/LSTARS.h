// LSTARS: a field of stars moving with one common velocity across an image
// and wrapping around its edges.
//
// Positions and the velocity are 16.16 fixed point, so slow speeds move
// smoothly; a star's pixel is its position shifted right by 16. A star
// leaves the image completely, trail included, before it comes back at the
// opposite edge. Drawn as dots, as streaks two steps long, or as glyphs of a
// bitmap font.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"
#include "vector/FONT.h"

namespace praxi {

struct LSTARS {
  int32_t width;   // field width in pixels; 256; the target's width after every draw
  int32_t height;  // field height in pixels; 256; the target's height after every draw
  int32_t dx;      // 16.16 horizontal movement per step; 0
  int32_t dy;      // 16.16 vertical movement per step; 65536 (one pixel)
  uint32_t color;  // colour of dots and streaks; 0xFFFFFF
  FONT* font;      // glyphs for LSTARSDrawGlyphs; set by the caller, borrowed
  int32_t count;   // number of stars; 16
  int32_t* stars;  // star i: [2i] x, [2i + 1] y, both 16.16
};

// Gate of the error reporter ("LSTARS error\n" on stdout); off, nothing sets it.
extern uint8_t LSTARSDebug;

// ---- Operation family
LSTARS* LSTARSNew();                                 // defaults, then LSTARSSetCount(16); null when out of memory
void LSTARSFree(LSTARS** f);                         // releases the stars and the record, nulls *f
char* LSTARSToASCII(const LSTARS* f);                // no text form: always null
LSTARS* LSTARSFromASCII(const char* text);           // no text form: always null
bool LSTARSEqual(const LSTARS* a, const LSTARS* b);  // always false
LSTARS* LSTARSCopy(const LSTARS* f);                 // a new record with the defaults (nothing copied); null for null

// ---- Stars. A refused call changes nothing.
void LSTARSSetCount(LSTARS* f, int32_t n);   // n >= 1: n new stars, scattered by LSTARSReset
void LSTARSReset(LSTARS* f);                 // scatters every star, last first; needs width, height > 0
void LSTARSRandomize(LSTARS* f, int32_t i);  // two rand(): x in 0 ... width - 1, then y in 0 ... height - 1
void LSTARSStep(LSTARS* f);                  // moves every star by (dx, dy) and wraps it past the margins

// ---- Drawing: each takes img's size first; refused for a null image
void LSTARSDrawDots(LSTARS* f, IMG* img);     // color at every star's pixel, first star first
void LSTARSDrawStreaks(LSTARS* f, IMG* img);  // clipped line from each star back two steps, last star first
void LSTARSDrawGlyphs(LSTARS* f, IMG* img);   // glyph (pixel row % 64) with its corner 16 pixels up and left of
                                              // each star; a star above the top edge (negative row) draws
                                              // nothing; refused without a font

}  // namespace praxi
