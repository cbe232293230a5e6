// PRAXI912Scroller: what the vector scroller keeps, for the speed keys of the
// frame skeleton and for its tests. The routine is declared with the others
// in PRAXI912.h.
#pragma once
#include <cstdint>

namespace praxi {

struct LSCROLL;
struct RASTER;

extern LSCROLL* scroller;        // made on its first run, kept; "u" and "i" change its speed
extern int32_t mode;             // its spiral layout 0 ... 3, chosen every run
extern RASTER* backBars;         // opaque bars over the whole canvas, renewed every run
extern RASTER* frontBars;        // bars blended half and half over the back ones, renewed every run
extern const char scrollText[];  // the scroll text: 1262 characters in 67 lines

}  // namespace praxi
