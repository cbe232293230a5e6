// IMGFX: full-image filters and blended spans over IMG records.
//
// Filters compute one output pixel for every position of src and store it at
// the same position of dst: neighbours outside src read as black, positions
// outside dst are dropped, the output has src's size. Channels are computed
// separately (red, green, blue; the top byte of the result is 0). src and dst
// are meant to be different images; when they are the same, the pixels below
// and to the right have already been replaced (rows run bottom-up, right to left).
//
// IMGFX has no record of its own. It also carries copies of the IMG drawing
// operations that report to IMGFX's reporter instead of IMG's.
//
// A refused call changes nothing, returns the failure value named beside it
// and calls the error reporter ("IMGFX error\n" on stdout, silent unless
// IMGFXDebug is set).
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi {

// Gate of the error reporter ("IMGFX error\n" on stdout); off, nothing sets it.
extern uint8_t IMGFXDebug;

// ---- Weighted averages (refused when src or dst is null)
void IMGFXGlare3(const IMG* src, IMG* dst);               // (p[x-1] + 2 p[x] + p[x+1]) >> 2
void IMGFXGlare(const IMG* src, IMG* dst);                // (p[x-2] + p[x-1] + 4 p[x] + p[x+1] + p[x+2]) >> 3
void IMGFXGlare7(const IMG* src, IMG* dst);               // (p[x-3] ... p[x-1] + 2 p[x] + p[x+1] ... p[x+3]) >> 3
void IMGFXMean3(const IMG* src, IMG* dst);                // (p[x-1] + p[x] + p[x+1]) / 3
void IMGFXSmooth(const IMG* src, IMG* dst);               // 3 x 3 kernel 1 2 1 / 2 4 2 / 1 2 1, sum >> 4
void IMGFXBoxBlurH(const IMG* src, IMG* dst, int32_t r);  // mean of p[x-r] ... p[x+r]; r < 0 gives black
void IMGFXBoxBlur(const IMG* src, IMG* dst, int32_t r);   // mean of the (2r+1)^2 square; refused when r < 0

// ---- Additive glows: centre in full plus neighbours >> s, each channel clamped to 255
//      (refused when src or dst is null or s < 0; shifts of 8 or more add nothing)
void IMGFXGlow(const IMG* src, IMG* dst, int32_t s);                 // neighbours x-2, x-1, x+1, x+2
void IMGFXGlow7(const IMG* src, IMG* dst, int32_t s);                // neighbours x-3 ... x-1, x+1 ... x+3
void IMGFXGlowSquare(const IMG* src, IMG* dst, int32_t s);           // the eight neighbours of (x, y)
void IMGFXGlowSpan(const IMG* src, IMG* dst, int32_t r, int32_t s);  // x-r ... x+r, the centre once more

// ---- Spans, clipped to the image (refused when img or its pixels are missing)
void IMGFXHLine(IMG* img, int32_t y, int32_t x0, int32_t x1, uint32_t colour);  // row y, x0 ... x1
void IMGFXVLine(IMG* img, int32_t x, int32_t y0, int32_t y1, uint32_t colour);  // column x, y0 ... y1
void IMGFXHLineBlend(IMG* img, int32_t y, int32_t x0, int32_t x1, uint32_t colour, int32_t alpha);  // toward colour,
void IMGFXVLineBlend(IMG* img, int32_t x, int32_t y0, int32_t y1, uint32_t colour, int32_t alpha);  // alpha 0 ... 256

// ---- Copies of the IMG drawing operations (same behaviour, IMGFX's reporter)
void IMGFXFade(IMG* img, uint32_t colour);                                                      // see IMGFade
void IMGFXFillRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);      // see IMGFillRect
void IMGFXRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);          // see IMGRect
void IMGFXCircle(IMG* img, int32_t cx, int32_t cy, int32_t r, uint32_t colour);                 // see IMGCircle
void IMGFXInvert(IMG* img);                                                                     // see IMGInvert
void IMGFXInvertRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h);                     // see IMGInvertRect
void IMGFXClipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);  // see IMGClipLine
int32_t* IMGFXLinePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1);                       // see IMGLinePoints

// ---- Copies of the IMG compositing and resampling operations
// Each behaves as the IMG operation it names, reporting to IMGFX's reporter;
// the run tables and the scaling differ as noted.
void IMGFXCopyRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                   int32_t h);  // see IMGCopyRect
void IMGFXAddRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                  int32_t h);  // see IMGAddRect
void IMGFXAddRectSat(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                     int32_t h);  // see IMGAddRectSat
void IMGFXCopyRectSpaced(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h,
                         int32_t stepx, int32_t stepy);               // see IMGCopyRectSpaced
void IMGFXBlendHalf(const IMG* src, IMG* dst, int32_t x, int32_t y);  // see IMGBlendHalf
void IMGFXCopyRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset);  // see IMGCopyRowWrap
void IMGFXOrRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset);    // see IMGOrRowWrap
void IMGFXCopyColumnWrap(const IMG* src, IMG* dst, int32_t srcCol, int32_t dstCol,
                         int32_t offset);                                     // see IMGCopyColumnWrap
void IMGFXCopyRow(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow);  // see IMGCopyRow
void IMGFXAnd(const IMG* mask, IMG* img);                                     // see IMGAnd
void IMGFXScale(const IMG* src, IMG* dst);  // fills all of dst, each pixel from the source pixel under its centre,
                                            // floor((x + 1/2) * sw / dw); otherwise see IMGScale
IMG* IMGFXRotate(const IMG* src, int32_t angle);     // see IMGRotate
int32_t* IMGFXRunTable(int32_t a, int32_t b);        // IMGRunTable with the error term starting at half the larger size
int32_t* IMGFXRunTableMirror(int32_t a, int32_t b);  // IMGRunTableMirror, the same half start
int32_t IMGFXFindText(const char* text, const char* pattern);  // see IMGFindText

}  // namespace praxi
