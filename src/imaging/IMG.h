// IMG: the one raster type, a rectangle of 32-bit colour words in memory.
//
// Pixel (x, y) is word x + y * width, colour 0x00RRGGBB; (0, 0) is top left.
// Reads outside the image return 0 (black), writes outside are dropped.
// The word 0 doubles as "transparent" for the keyed copies.
//
// Every operation checks its pointers and sizes first. A refused call changes
// nothing, returns the failure value named beside it and calls the module's
// error reporter ("IMG error\n" on stdout, silent unless IMGDebug is set).
#pragma once
#include <cstdint>

namespace praxi {

struct IMG {
  int32_t width;     // pixels per row
  int32_t height;    // number of rows
  uint32_t* pixels;  // width * height words, row by row from the top, allocated zero-filled
};

// Gate of the error reporter; off, nothing in the program sets it.
extern uint8_t IMGDebug;

// ---- Storage and life cycle
IMG* IMGNew();                                      // black 16 x 16 image; nullptr (reported) when out of memory
void IMGFree(IMG** img);                            // releases pixels and record, nulls *img; refused on null
void IMGSetSize(IMG* img, int32_t w, int32_t h);    // new black w x h array (old pixels lost); refused when w or h < 0
bool IMGEqual(const IMG* a, const IMG* b);          // same size and every word equal (top byte included); false when refused
IMG* IMGCopy(const IMG* img);                       // new image with the same size and words; nullptr when refused or out of memory
void IMGCopyTo(const IMG* src, IMG* dst);           // all words of src into dst; refused unless both have the same size
void IMGClear(IMG* img);                            // every word becomes 0; refused when img or its pixels are missing

// ---- Pixel access (the clipping primitives of the imaging modules)
void IMGSetPixel(IMG* img, int32_t x, int32_t y, uint32_t colour);  // stores inside the image, drops outside silently
uint32_t IMGGetPixel(const IMG* img, int32_t x, int32_t y);          // the word inside the image, 0 outside; 0 when refused

// ---- Lines (Bresenham from a half-length error; both end points are drawn)
void IMGLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);      // only when both ends are inside; never reports
void IMGClipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);  // any ends; the part inside is drawn
int32_t* IMGLinePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1);  // [2n + 2, x, y, ...] of the n + 1 points, caller frees;
                                                                         // nullptr (reported) when too long or out of memory

// ---- Shapes
void IMGCircle(IMG* img, int32_t cx, int32_t cy, int32_t r, uint32_t colour);  // 4 x 256 outline points; refused unless the
                                                                               // centre is inside and r > 0
void IMGFillRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);  // refused unless wholly inside, w, h > 0
void IMGRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);      // outline; refusals as IMGFillRect

// ---- Whole-image colour
void IMGInvert(IMG* img);                                              // p = ~p & 0xFFFFFF; refused without pixels
void IMGInvertRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h);  // p = ~p (top byte too) over the clipped rectangle
void IMGFade(IMG* img, uint32_t colour);  // every channel minus colour's, clamped at 0, top byte 0; refused without pixels

}  // namespace praxi
