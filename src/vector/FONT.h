// FONT: raster text from a glyph sheet, an image of fixed-size cells.
//
// The cells form one strip folded into rows of the sheet's width W: cell c
// has its top-left corner at column (c * width) mod W and row
// ((c * width) div W) * height, so a sheet whose width is a multiple of the
// cell width keeps every cell whole. Each glyph is a rectangle copy of its
// cell to the pen in the target, after which the pen moves `width` to the
// right. The font owns its sheet (released by FONTFree), not its target.
// A refused call draws nothing and leaves the pen; a missing target draws
// nothing but still moves the pen. The reporter prints "FONT Error.\n" only
// while its debug flag is on, and it starts off.
#pragma once
#include <cstdint>

namespace praxi {

struct IMG;

struct FONT {
  int32_t x, y;           // pen: the top-left pixel of the next glyph; starts (0, 0)
  int32_t width, height;  // cell size in pixels; starts 6 x 6
  int32_t code;           // the character code to draw next
  IMG* sheet;             // the glyph sheet, owned; starts null
  IMG* target;            // where glyphs are drawn, not owned; starts null
};

// Gate of the error reporter ("FONT Error.\n" on stdout); off, nothing sets it.
extern uint8_t FONTDebug;

// ---- Life cycle
FONT* FONTNew();             // pen (0, 0), 6 x 6 cells, no sheet or target; null when allocation fails
void FONTFree(FONT** font);  // releases the sheet and the record, nulls *font

// ---- Characters (refused when font or sheet is missing, or the sheet is 0 wide)
void FONTDrawChar(FONT* font);        // cell `code` to the pen, keyed (black is transparent), then advances
void FONTDrawCharOpaque(FONT* font);  // the same, copying the whole cell
void FONTDrawCharAdd(FONT* font);     // the same, adding the cell word by word

// ---- Numbers, through the cells of "0"-"9" and "A"-"F"
void FONTDrawHex8(FONT* font, uint32_t value);   // the low byte as two hex digits
void FONTDrawHex16(FONT* font, uint32_t value);  // the low 16 bits as four hex digits
void FONTDrawHex32(FONT* font, uint32_t value);  // eight hex digits

// ---- Text
void FONTDrawString(FONT* font, const char* text);  // keyed glyphs up to the first newline or the end; refused on null
void FONTDrawText(FONT* font, const char* text);    // opaque glyphs; a newline returns to the starting x one cell down;
                                                    // refused when text, sheet or target is missing
void FONTDrawBig(FONT* font, FONT* small);  // cell `code` enlarged: each non-black sheet pixel becomes small's glyph
                                            // `code`; the pen moves small->width * width. Refused unless both fonts
                                            // have sheets and font has a target

}  // namespace praxi
