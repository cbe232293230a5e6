// CURSOR: a cyclic position over a character string.
//
// The vector scroller walks its text with one: it marks the first visible
// character, steps through as many characters as it draws and returns to the
// mark, so drawing never moves the text.
#pragma once
#include <cstdint>

namespace praxi {

struct CURSOR {
  int32_t index;     // current position, 0 ... length - 1 after stepping
  int32_t step;      // added to index by CURSORStep; may be negative
  int32_t unit;      // stored by CURSORSet, read by no cursor operation
  int32_t length;    // number of characters in the text: the modulus
  const char* text;  // the walked string; borrowed, never released
  int32_t mark;      // a remembered index
};

// Gate of the error reporter ("CURSOR Error.\n" on stdout); off, nothing sets it.
extern uint8_t CURSORDebug;

// ---- Operation family. A null cursor is reported and changes nothing.
CURSOR* CURSORNew();          // cursor over "MOXA" (length 4, unit 1, step 1); null when out of memory
void CURSORFree(CURSOR** c);  // releases the record (not its text) and nulls *c; refuses a null address or record

// ---- Positioning. Stepping and seeking refuse a length <= 0 (no modulus).
void CURSORSet(CURSOR* c, const char* text, int32_t length, int32_t unit,
               int32_t step);                  // stores them, index 0; mark kept
void CURSORStep(CURSOR* c);                    // index = (index + step) mod length, kept non-negative
void CURSORSeek(CURSOR* c, int32_t position);  // index = position mod length, kept non-negative
void CURSORMark(CURSOR* c);                    // mark = index
void CURSORRestore(CURSOR* c);                 // index = mark

}  // namespace praxi
