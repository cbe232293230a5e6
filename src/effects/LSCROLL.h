// LSCROLL: an endless text scrolled through a vector font.
//
// The text is a ring: a cyclic cursor holds the first visible character and
// `offset` the pixel offset inside its cell, so the text moves smoothly. Each
// frame the caller steps the scroller by `speed` and draws it, as one line
// or wound into a turning spiral around the image centre.
//
// The scroller borrows its text, font and target: drawing sets the font's
// pen, code and target (and, for the spiral, angle and scale) and leaves them
// as the last character left them. Stepping and drawing are refused until
// LSCROLLSet has given a text and a font whose cell (size.x * scale.x) is not
// 0; drawing also needs a target. A refused call reports (silent unless
// LSCROLLDebug is set) and changes nothing.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"
#include "platform/CURSOR.h"
#include "vector/LFONT.h"

namespace praxi {

struct LSCROLL {
  int32_t x, y;      // top-left of the line form, pixels; 0 after set-up
  int32_t width;     // visible width of the line: the target's width at set-up
  int32_t height;    // line height for the visibility test: the font's size.y at set-up
  int32_t speed;     // pixels per step; starts 1; negative runs the text backwards
  int32_t offset;    // pixel offset of the first visible character in its cell
  const char* text;  // NUL-terminated scroll text; borrowed; null until set-up
  CURSOR* cursor;    // owned; index = first visible character, length = text length
  LFONT* font;       // borrowed; null until set-up
  IMG* target;       // borrowed; null until set-up
};

// Gate of the error reporter ("LSCROLL error\n" on stdout); off, nothing sets it.
extern uint8_t LSCROLLDebug;

// ---- Life cycle
LSCROLL* LSCROLLNew();          // speed 1, cursor over a default text, no text, font or target; null when out of memory
void LSCROLLFree(LSCROLL** s);  // releases the cursor and the record, nulls *s; text, font, target untouched
void LSCROLLSet(LSCROLL* s, const char* text, LFONT* font,
                IMG* target);  // binds all three (a new cursor at index 0); speed, offset kept

// ---- Motion
void LSCROLLStep(LSCROLL* s);  // offset += speed; whole cells move the cursor, wrapping around the text

// ---- Drawing; none of them moves the text
void LSCROLLDrawLine(LSCROLL* s);  // width / cell + 2 characters at (x - offset, y), when the line is visible
void LSCROLLDrawLineColor(LSCROLL* s,
                          uint32_t color);     // sets the font's colour, then the line without the visibility test
void LSCROLLDrawLineRandomColors(LSCROLL* s);  // the line, each character a random light colour (one rand() each)
void LSCROLLDraw(LSCROLL* s, int32_t mode);    // 512 characters along a spiral; mode 0 ... 3 from widest to tightest

}  // namespace praxi
