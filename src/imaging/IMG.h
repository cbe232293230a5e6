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
#include <cstddef>
#include <cstdint>

namespace praxi {

struct IMG {
  int32_t width;     // pixels per row
  int32_t height;    // number of rows
  uint32_t* pixels;  // width * height words, row by row from the top, allocated zero-filled
};

// Gate of the error reporter ("IMG error\n" on stdout); off, nothing sets it.
extern uint8_t IMGDebug;

// ---- Storage and life cycle
IMG* IMGNew();                                    // black 16 x 16 image; null (reported) when out of memory
void IMGFree(IMG** img);                          // releases pixels and record, nulls *img; refused on null
void IMGSetSize(IMG* img, int32_t w, int32_t h);  // new black w x h array (old pixels lost); refused when w or h < 0
bool IMGEqual(const IMG* a, const IMG* b);  // same size and every word equal (top byte included); false when refused
IMG* IMGCopy(const IMG* img);              // new image with the same size and words; null when refused or out of memory
void IMGCopyTo(const IMG* src, IMG* dst);  // all words of src into dst; refused unless both have the same size
void IMGClear(IMG* img);                   // every word becomes 0; refused when img or its pixels are missing

// ---- Pixel access (the clipping primitives of the imaging modules)
void IMGSetPixel(IMG* img, int32_t x, int32_t y, uint32_t colour);  // stores inside the image, drops outside silently
uint32_t IMGGetPixel(const IMG* img, int32_t x, int32_t y);  // the word inside the image, 0 outside; 0 when refused

// ---- Lines (Bresenham from a half-length error; both end points are drawn)
void IMGLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
             uint32_t colour);  // only when both ends are inside; never reports
void IMGClipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                 uint32_t colour);  // any ends; the part inside is drawn
int32_t* IMGLinePoints(int32_t x0, int32_t y0, int32_t x1,
                       int32_t y1);  // [2n + 2, x, y, ...] of the n + 1 points, caller frees;
                                     // null (reported) when too long or out of memory

// ---- Shapes
void IMGCircle(IMG* img, int32_t cx, int32_t cy, int32_t r, uint32_t colour);  // 4 x 256 outline points; refused unless
                                                                               // the centre is inside and r > 0
void IMGFillRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h,
                 uint32_t colour);  // refused unless wholly inside, w, h > 0
void IMGRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h,
             uint32_t colour);  // outline; refusals as IMGFillRect

// ---- Whole-image colour
void IMGInvert(IMG* img);  // p = ~p & 0xFFFFFF; refused without pixels
void IMGInvertRect(IMG* img, int32_t x, int32_t y, int32_t w,
                   int32_t h);  // p = ~p (top byte too) over the clipped rectangle
void IMGFade(IMG* img,
             uint32_t colour);  // every channel minus colour's, clamped at 0, top byte 0; refused without pixels

// ---- Compositing and resampling
// Rectangle copies take the w x h rectangle at (sx, sy) of src to (dx, dy) of
// dst, clipped so that exactly the pixels inside both images are touched
// (clipping everything away is no error). All operations here are refused,
// changing nothing, when an image or its pixel array is missing. src and dst
// may be one image only where the rectangles do not overlap.

// ---- Rectangle copies (src, dst, sx, sy, dx, dy, w, h); s is the source word, d the destination word
void IMGCopyRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                 int32_t h);  // d = s
void IMGCopyRectKeyed(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                      int32_t h);  // d = s where s != 0
void IMGAddRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                int32_t h);  // d += s, carrying up
void IMGAddRectSat(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                   int32_t h);  // min(255, s + d) a channel
void IMGCopyRectSpaced(
    const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t stepx,
    int32_t stepy);  // keyed, (sx + i, sy + j) to (dx + i * stepx, dy + j * stepy); refused when a step < 1
void IMGBlendHalf(const IMG* src, IMG* dst, int32_t x,
                  int32_t y);  // non-zero src pixels averaged into dst at (x, y), top byte 0

// ---- Rows and columns (offsets are taken modulo the destination's width or height)
void IMGCopyRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow,
                    int32_t offset);  // keyed, min(widths) pixels from column
                                      // offset, wrapping; refused when a row is outside
void IMGOrRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow,
                  int32_t offset);  // the same, ORing every word in
void IMGCopyColumnWrap(const IMG* src, IMG* dst, int32_t srcCol, int32_t dstCol,
                       int32_t offset);  // keyed, min(heights) pixels down from
                                         // row offset; refused when a column is outside
void IMGCopyRow(const IMG* src, IMG* dst, int32_t srcRow,
                int32_t dstRow);  // opaque, the first min(widths) pixels; refused when a row is outside
void IMGAnd(const IMG* mask,
            IMG* img);  // img word k &= mask word k, for the words both images have (meant for equal sizes)

// ---- Resampling
void IMGScale(const IMG* src, IMG* dst);  // fills all of dst with src, nearest neighbour through the run tables; an
                                          // empty src gives black; refused when a size is negative or out of memory
IMG* IMGRotate(const IMG* src, int32_t angle);  // new image 92667/65536 times each side, src turned about its centre
                                                // (angle 0 is half a turn); null when refused or out of memory
int32_t* IMGRunTable(int32_t a, int32_t b);  // min(|a|, |b|) + 1 Bresenham runs of the smaller over the larger; caller
                                             // frees; null when refused (INT32_MIN) or out of memory
int32_t* IMGRunTableMirror(int32_t a, int32_t b);  // min(|a|, |b|) runs filled from both ends (one zero word when that
                                                   // is 0); caller frees; null when refused or out of memory

// ---- Text form, PPM output and PNM input
// The text form is a plain PPM (P3) between "IMG{" and "}\n"; the top byte of
// every word is dropped on the way out. The readers accept PNM types 1 to 6 and
// never read past the end of their input: one that ends inside the header is
// refused; one that ends inside the raster gives the image with every value not
// read as 0, so the missing pixels (or channels) are black.
//
// Sizes. A valid image whose data is all there loads at any size the
// allocation can hold, up to IMG_PIXEL_LIMIT pixels. Above IMG_READ_LIMIT
// pixels an image is made only when the input shows at least the least raster
// its header asks for (a digit for each plain value, the bytes of a raw
// raster): data in memory and a regular file tell their size, a pipe or a
// device does not and is held to IMG_READ_LIMIT. So a few bytes of header can
// never force gigabytes, and the black tail of cut-short data stays a small
// image's. The maxPixels overloads refuse, besides, anything past the
// caller's own limit.
//
// Endless input. Data in memory always ends and is read as it stands, however
// long its comments or runs of separators. A file may be an endless stream
// (/dev/zero, a pipe), so there the header may take at most IMG_HEADER_LIMIT
// bytes (comments included), and a run of IMG_RUN_LIMIT bytes without a digit,
// or of digits, in a plain raster ends the input. No reader can hang.
//
// The image is made at its full size before the raster is read. The memory is
// zero-filled fresh pages that the reader leaves untouched beyond what the
// data fills: measured in the Release build, IMGParsePNM("P5 4096 4096 255\n")
// reserves 64 MiB and leaves the peak resident size where it was (2.3 MiB).

constexpr int64_t IMG_PIXEL_LIMIT = INT32_MAX;        // most pixels a reader makes an image of
constexpr int64_t IMG_READ_LIMIT = int64_t{1} << 24;  // most pixels from input that cannot show its raster
constexpr int64_t IMG_HEADER_LIMIT = 4096;            // most bytes a PNM file's header may take
constexpr int64_t IMG_RUN_LIMIT = 4096;               // most bytes one plain raster value's run may take in a file

char* IMGToASCII(const IMG* img);  // new text owned by the caller (std::free); "IMG{}" for no pixels; null when refused
IMG* IMGFromASCII(const char* text);  // image from the text form; null when text is null, "IMG", "{" or "P3\n" is
                                      // missing, or the size is too large
bool IMGSavePPM(const IMG* img, const char* path);  // binary P6 file; false when refused (no pixels, width or height
                                                    // 0), or when the file cannot be opened, written or closed; a plain
                                                    // file it could not finish is removed (a device or a link is left)
IMG* IMGLoadPNM(const char* path);   // reads a PNM file; null when it cannot be opened, the type is not 1 ... 6, the
                                     // width or height is 0 or too large, or the header is cut short
IMG* IMGParsePNM(const char* data);  // the same for NUL-terminated data in memory (the NUL ends it: a raw raster
                                     // holding zero bytes needs the sized form)
IMG* IMGParsePNM(const char* data, size_t size);       // the same for exactly size bytes of data
IMG* IMGLoadPNM(const char* path, int64_t maxPixels);  // IMGLoadPNM refusing images of more than maxPixels pixels
IMG* IMGParsePNM(const char* data, size_t size, int64_t maxPixels);  // the same refusing more than maxPixels
int32_t IMGFindText(const char* text, const char* pattern);  // index just past the first occurrence of pattern; 0 when
                                                             // there is none, pattern is empty or either is null

}  // namespace praxi
