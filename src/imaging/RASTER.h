// RASTER: scrolling raster bars.
//
// A table of colours and a 16.16 position into it; every row (or column) of
// an image takes one table colour, consecutive rows consecutive entries, so
// colour ramps show as soft bars. Advancing the position once a frame scrolls
// them, wrapping around the table.
//
// Every operation checks its records first. A refused call changes nothing,
// returns the failure value named beside it and calls the reporter (silent
// unless RASTERDebug is set). A table of 0 colours draws, scrolls and smooths
// nothing: those calls are refused.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi {

struct RASTER {
  int32_t position;   // 16.16 table index of the colour on the first row or column
  int32_t speed;      // 16.16 entries added to position per advance; may be negative
  int32_t count;      // number of colours in the table
  uint32_t* colours;  // count colours 0x00RRGGBB, owned, zero-filled
};

// Gate of the error reporter ("RASTER error\n" on stdout); off, nothing sets it.
extern uint8_t RASTERDebug;

// ---- Operation family
RASTER* RASTERNew();                   // 256 black colours, position 0, speed 0x10000 + rand(); null when out of memory
void RASTERFree(RASTER** r);           // releases table and record, nulls *r; refused on null
char* RASTERToASCII(const RASTER* r);  // no text form: always null
RASTER* RASTERFromASCII(const char* text);  // no text form: always null
bool RASTEREqual(const RASTER* a,
                 const RASTER* b);  // same count and colours (position, speed ignored); false when refused
RASTER* RASTERCopy(
    const RASTER* r);  // new raster (draws one rand()) with r's table, position and speed; null when refused
void RASTERCopyTo(const RASTER* src, RASTER* dst);  // colours, position, speed; refused unless the counts match

// ---- Table
void RASTERSetSize(RASTER* r, int32_t n);  // n black colours, position 0, speed kept; refused when n < 0
void RASTERClear(RASTER* r);               // every colour black
void RASTERSmooth(RASTER* r, int32_t n);   // each entry averaged with n neighbours each side; refused when n <= 0

// ---- Files (no table format: they only test and touch the file)
RASTER* RASTERLoad(const char* path);  // new raster with an empty table once the file opens; null otherwise
bool RASTERSave(const RASTER* r,
                const char* path);  // creates or empties the file; false when refused or it cannot be opened

// ---- Scrolling and drawing (each drawing call covers the whole image)
void RASTERAdvance(RASTER* r);                   // position += speed, wrapped into 0 ... count * 65536
void RASTERDrawRows(const RASTER* r, IMG* img);  // row y gets colour[(position >> 16) + y], wrapping
void RASTERBlendRows(
    const RASTER* r, IMG* img,
    int32_t alpha);  // the same, blended with alpha (0 keeps, 256 paints; others wrap as 32-bit products)
void RASTERDrawColumns(const RASTER* r, IMG* img);  // column x gets colour[(position >> 16) + x], wrapping

}  // namespace praxi
