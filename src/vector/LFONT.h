// LFONT: draws text with vector glyphs, the OBJ2D at list index c being the
// glyph of character code c.
//
// Callers set `pen`, `scale`, `angle` and `target` directly, then draw. Each
// glyph is drawn at the pen with the font's scale and angle (turning about
// its top-left design corner), and the pen then moves size.x * scale.x
// along +x whatever the angle. The font owns its three vectors and the glyph
// records; the list's own storage and entries, the glyphs' segments (which
// may be held elsewhere) and their texts (which copies share) stay with their
// creator. LFONTFreeDeep also takes the segments, for a font over a list of
// its own reading (and nulls the list's entries, as OBJ2DListFreeObjects
// does). An out-of-range code or a null glyph is refused and leaves the pen;
// a missing target draws nothing but still moves the pen. The reporter
// prints "LFONT Error.\n" only while its debug flag is on, and it starts off.
#pragma once
#include <cstdint>

#include "vector/LIST.h"
#include "vector/VEC2D.h"

namespace praxi {

struct IMG;

struct LFONT {
  VEC2D* pen;     // design origin (top-left) of the next glyph; starts (0, 0)
  VEC2D* size;    // cell in design units: advance and line height; starts (16, 16)
  int32_t code;   // the character code to draw next
  VEC2D* scale;   // integer scale given to each glyph; starts (1, 1)
  int32_t angle;  // rotation given to each glyph, sine table units; starts 0
  LIST* glyphs;   // OBJ2D* per character code; starts null
  IMG* target;    // where glyphs are drawn; starts null
};

// Gate of the error reporter ("LFONT Error.\n" on stdout); off, nothing sets it.
extern uint8_t LFONTDebug;

// ---- Life cycle
LFONT* LFONTNew();                 // starting values; null when allocation fails
void LFONTFree(LFONT** font);      // the vectors, then OBJ2DFree of every glyph first to last, each once; nulls *font
void LFONTFreeDeep(LFONT** font);  // the vectors, then OBJ2DListFreeObjects of the glyphs; nulls *font

// ---- Characters and strings
void LFONTDrawChar(LFONT* font);                      // glyph `code` at the pen, then advances
void LFONTDrawCharRandomColor(LFONT* font);           // the same, after giving the glyph a random light colour
void LFONTDrawString(LFONT* font, const char* text);  // bytes up to the first newline or the end; no line break
void LFONTDrawText(LFONT* font, const char* text);    // every byte; a newline returns to the starting x one line down

// ---- Numbers, through the glyphs of "0"-"9" and "A"-"F"
void LFONTDrawNumber(LFONT* font, uint32_t value);  // exactly ten decimal digits, leading zeros
void LFONTDrawHex8(LFONT* font, uint32_t value);    // the low byte as two hex digits
void LFONTDrawHex16(LFONT* font, uint32_t value);   // the low 16 bits as four hex digits
void LFONTDrawHex32(LFONT* font, uint32_t value);   // eight hex digits

// ---- Colours
void LFONTSetColor(LFONT* font, uint32_t color);  // every non-null glyph, last first
void LFONTRandomColors(LFONT* font);              // every non-null glyph its own random light colour, last first

}  // namespace praxi
