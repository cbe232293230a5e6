// IMG: the 32-bit image buffer, single-pixel access and drawing; its text
// form and PNM files are read and written in IMGFormat.cpp.
//
// Depends on the C library (calloc/free) and on the shared drawing kernels of
// IMGKernels, which IMGFX calls too with its own reporter. Storage operations
// work on the whole word array at once; lines step through it directly.
#include "imaging/IMG.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/IDENT.h"
#include "imaging/IMGCompose.h"
#include "imaging/IMGKernels.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t IMGDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT IMG_IDENT = {"IMG", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (IMGDebug) std::fputs("IMG error\n", stdout);
}

constexpr int32_t NEW_SIZE = 16;

// A zeroed array of w * h words; at least one word, so an empty image still
// has an array and every operation accepts it.
uint32_t* allocatePixels(int32_t w, int32_t h) {
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  return static_cast<uint32_t*>(std::calloc(count > 0 ? count : 1, sizeof(uint32_t)));
}

bool sameSize(const IMG* a, const IMG* b) { return a->width == b->width && a->height == b->height; }

// Both images can be read as whole arrays (or hold no pixels at all).
bool readable(const IMG* img) { return img->pixels != nullptr || imgk::pixelCount(img) == 0; }

}  // namespace

// ---- Storage and life cycle

IMG* IMGNew() {
  IMG* img = static_cast<IMG*>(std::calloc(1, sizeof(IMG)));
  if (img == nullptr) {
    report();
    return nullptr;
  }
  img->pixels = allocatePixels(NEW_SIZE, NEW_SIZE);
  if (img->pixels == nullptr) {
    std::free(img);
    report();
    return nullptr;
  }
  img->width = NEW_SIZE;
  img->height = NEW_SIZE;
  return img;
}

void IMGFree(IMG** img) {
  if (img == nullptr || *img == nullptr) {
    report();
    return;
  }
  std::free((*img)->pixels);
  std::free(*img);
  *img = nullptr;
}

void IMGSetSize(IMG* img, int32_t w, int32_t h) {
  if (img == nullptr || w < 0 || h < 0) {
    report();
    return;
  }
  std::free(img->pixels);
  img->pixels = allocatePixels(w, h);  // on failure the image keeps its size and has no array
  img->width = w;
  img->height = h;
}

bool IMGEqual(const IMG* a, const IMG* b) {
  if (a == nullptr || b == nullptr || !readable(a) || !readable(b)) {
    report();
    return false;
  }
  if (!sameSize(a, b)) return false;
  const size_t n = imgk::pixelCount(a);
  return n == 0 || std::memcmp(a->pixels, b->pixels, n * sizeof(uint32_t)) == 0;
}

IMG* IMGCopy(const IMG* img) {
  if (img == nullptr || !readable(img) || img->width < 0 || img->height < 0) {
    report();
    return nullptr;
  }
  IMG* copy = IMGNew();
  if (copy == nullptr) return nullptr;
  IMGSetSize(copy, img->width, img->height);
  if (copy->pixels == nullptr) {
    IMGFree(&copy);
    report();
    return nullptr;
  }
  const size_t n = imgk::pixelCount(img);
  if (n > 0) std::memcpy(copy->pixels, img->pixels, n * sizeof(uint32_t));
  return copy;
}

void IMGCopyTo(const IMG* src, IMG* dst) {
  if (src == nullptr || dst == nullptr || !sameSize(src, dst) || !readable(src) || !readable(dst)) {
    report();
    return;
  }
  const size_t n = imgk::pixelCount(src);
  if (n > 0 && src->pixels != dst->pixels) std::memcpy(dst->pixels, src->pixels, n * sizeof(uint32_t));
}

void IMGClear(IMG* img) {
  if (!imgk::hasPixels(img)) {
    report();
    return;
  }
  std::memset(img->pixels, 0, imgk::pixelCount(img) * sizeof(uint32_t));
}

// ---- Pixel access

void IMGSetPixel(IMG* img, int32_t x, int32_t y, uint32_t colour) {
  if (!imgk::hasPixels(img)) {
    report();
    return;
  }
  if (imgk::inside(img, x, y)) img->pixels[static_cast<size_t>(y) * static_cast<size_t>(img->width) + x] = colour;
}

uint32_t IMGGetPixel(const IMG* img, int32_t x, int32_t y) {
  if (!imgk::hasPixels(img)) {  // a missing array reads as nothing rather than crashing
    report();
    return 0;
  }
  if (!imgk::inside(img, x, y)) return 0;
  return img->pixels[static_cast<size_t>(y) * static_cast<size_t>(img->width) + x];
}

// ---- Lines

void IMGLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  if (!imgk::hasPixels(img) || !imgk::inside(img, x0, y0) || !imgk::inside(img, x1, y1)) return;
  imgk::lineInside(img, x0, y0, x1, y1, colour);
}

void IMGClipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  imgk::clipLine(img, x0, y0, x1, y1, colour, report);
}

int32_t* IMGLinePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return imgk::linePoints(x0, y0, x1, y1, report);
}

// ---- Shapes

void IMGCircle(IMG* img, int32_t cx, int32_t cy, int32_t r, uint32_t colour) {
  imgk::circle(img, cx, cy, r, colour, report);
}

void IMGFillRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  imgk::fillRect(img, x, y, w, h, colour, report);
}

void IMGRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  imgk::rect(img, x, y, w, h, colour, report);
}

// ---- Whole-image colour

void IMGInvert(IMG* img) { imgk::invert(img, report); }

void IMGInvertRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h) { imgk::invertRect(img, x, y, w, h, report); }

void IMGFade(IMG* img, uint32_t colour) { imgk::fade(img, colour, report); }

// ---- Compositing and resampling (kernels in IMGCompose, shared with IMGFX)

void IMGCopyRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  imgk::copyRect(src, dst, sx, sy, dx, dy, w, h, imgk::RectOp::Copy, report);
}

void IMGCopyRectKeyed(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  imgk::copyRect(src, dst, sx, sy, dx, dy, w, h, imgk::RectOp::Keyed, report);
}

void IMGAddRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  imgk::copyRect(src, dst, sx, sy, dx, dy, w, h, imgk::RectOp::Add, report);
}

void IMGAddRectSat(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  imgk::copyRect(src, dst, sx, sy, dx, dy, w, h, imgk::RectOp::AddSat, report);
}

void IMGCopyRectSpaced(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h,
                       int32_t stepx, int32_t stepy) {
  imgk::copyRectSpaced(src, dst, sx, sy, dx, dy, w, h, stepx, stepy, report);
}

void IMGBlendHalf(const IMG* src, IMG* dst, int32_t x, int32_t y) { imgk::blendHalf(src, dst, x, y, report); }

void IMGCopyRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset) {
  imgk::copyRowWrap(src, dst, srcRow, dstRow, offset, imgk::LineOp::Keyed, report);
}

void IMGOrRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset) {
  imgk::copyRowWrap(src, dst, srcRow, dstRow, offset, imgk::LineOp::Or, report);
}

void IMGCopyColumnWrap(const IMG* src, IMG* dst, int32_t srcCol, int32_t dstCol, int32_t offset) {
  imgk::copyColumnWrap(src, dst, srcCol, dstCol, offset, report);
}

void IMGCopyRow(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow) {
  imgk::copyRow(src, dst, srcRow, dstRow, report);
}

void IMGAnd(const IMG* mask, IMG* img) { imgk::andImages(mask, img, report); }

void IMGScale(const IMG* src, IMG* dst) { imgk::scale(src, dst, imgk::Sampling::RunTables, report); }

IMG* IMGRotate(const IMG* src, int32_t angle) { return imgk::rotate(src, angle, report); }

int32_t* IMGRunTable(int32_t a, int32_t b) { return imgk::runTable(a, b, imgk::RunStart::Full, report); }

int32_t* IMGRunTableMirror(int32_t a, int32_t b) { return imgk::runTableMirror(a, b, imgk::RunStart::Full, report); }

}  // namespace praxi
