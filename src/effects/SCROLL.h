// SCROLL: a horizontal text scroller drawn with a bitmap font.
//
// A cyclic cursor over the text names the character at the left edge; a
// pixel offset inside that glyph gives the smooth movement, and the text
// wraps around endlessly. Every draw overwrites the shared font's pen, glyph
// index and target image.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"
#include "platform/CURSOR.h"
#include "vector/FONT.h"

namespace praxi {

struct SCROLL {
  int32_t x, y;      // pen position of the row's left end in the target; 0, 0
  int32_t width;     // width of the target image, taken by SCROLLSet
  int32_t speed;     // pixels moved per step, may be negative; 1
  int32_t offset;    // pixels by which the first glyph is shifted left
  const char* text;  // the text; borrowed; none at creation
  CURSOR* cursor;    // cyclic cursor over the text (first visible character); owned
  FONT* font;        // the bitmap font; borrowed
  IMG* image;        // the target image; borrowed
};

// Gate of the error reporter ("SCROLL error\n" on stdout); off, nothing sets it.
extern uint8_t SCROLLDebug;

// ---- Operation family
SCROLL* SCROLLNew();  // speed 1, no text, font or image; its cursor walks a built-in text; null when out of memory
void SCROLLFree(SCROLL** s);  // releases the cursor and the record, nulls *s

// ---- Scrolling. A refused call changes nothing.
void SCROLLSet(SCROLL* s, const char* text, FONT* font, IMG* img);  // all non-null, text not empty: a new cursor at
                                                                    // its first character, pen (0, 0), img's width
void SCROLLDraw(SCROLL* s);       // width / glyph width + 2 glyphs, opaque; the cursor ends where it started
void SCROLLDrawKeyed(SCROLL* s);  // the same, black glyph pixels transparent
void SCROLLStep(SCROLL* s);       // moves the row by speed pixels, stepping the cursor by whole glyphs

}  // namespace praxi
