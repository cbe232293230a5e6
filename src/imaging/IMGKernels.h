// IMGKernels: the drawing kernels shared by IMG and IMGFX, the row kernels
// of the imaging modules and the one run-time choice among them.
//
// IMG and IMGFX offer the same drawing operations and differ only in the
// error reporter a refusal calls, so each kernel takes the reporter to call.
// The kernels validate and clip once, then run over the word array directly.
// Internal to the imaging modules.
#pragma once
#include <cstddef>
#include <cstdint>

#include "imaging/IMG.h"

// The SIMD kernels are built for x86 with GCC or Clang. WebAssembly with
// SIMD (-msimd128 -msse2) takes the SSE2 ones through Emscripten's SSE2
// headers; the AVX2 and AVX-512BW ones stay x86's. Defining
// PRAXI_PORTABLE_KERNELS builds the plain word forms only (to test them).
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && !defined(PRAXI_PORTABLE_KERNELS)
#define PRAXI_X86_KERNELS 1
#endif
#if (defined(PRAXI_X86_KERNELS) || (defined(__wasm_simd128__) && !defined(PRAXI_PORTABLE_KERNELS))) && defined(__SSE2__)
#define PRAXI_SSE2_KERNELS 1
#endif

namespace praxi::imgk {

using Reporter = void (*)();

// ---- Row kernels
// The forms of the per-pixel loops, narrowest first: the word form every
// build runs, blocks of four pixels (SSE2, WebAssembly SIMD in the browser),
// of eight (AVX2), of sixteen (AVX-512BW). A kernel asked for one the machine
// or the build lacks runs the widest it has below it.
enum class RowKernels { Words, Sse2, Avx2, Avx512 };

RowKernels rowKernels();  // the widest this machine runs, the ones the imaging operations use

// n consecutive words, each channel less colour's, clamped at 0; the top byte ends 0.
void fadeRun(uint32_t* p, size_t n, uint32_t colour, RowKernels kernels);
// n consecutive words blended toward colour: (p * (256 - alpha) + colour *
// alpha) >> 8 per channel in 32-bit products; outside 0 ... 256 they wrap and
// blue may spill into the channels above it. The top byte ends 0.
void blendRun(uint32_t* p, size_t n, uint32_t colour, int32_t alpha, RowKernels kernels);

// ---- Helpers

// width * height, 0 when either is not positive
inline size_t pixelCount(const IMG* img) {
  if (img->width <= 0 || img->height <= 0) return 0;
  return static_cast<size_t>(img->width) * static_cast<size_t>(img->height);
}

// img and its array exist (an empty image has a one-word array)
inline bool hasPixels(const IMG* img) { return img != nullptr && img->pixels != nullptr; }

// Row y of img; y must lie inside it.
inline uint32_t* rowOf(IMG* img, int64_t y) {
  return img->pixels + static_cast<size_t>(y) * static_cast<size_t>(img->width);
}
inline const uint32_t* rowOf(const IMG* img, int64_t y) {
  return img->pixels + static_cast<size_t>(y) * static_cast<size_t>(img->width);
}

// (x, y) is a pixel of img
inline bool inside(const IMG* img, int64_t x, int64_t y) {
  return x >= 0 && x < img->width && y >= 0 && y < img->height;
}

// ---- Lines
// The walk of one line restricted to the pixels of an image of w x h: count
// points starting at pixel index `start`, each step moving `majorStep` words
// and, when the error reaches 0 or below, `minorStep` words more.
struct LineRun {
  int64_t count;  // points to draw, 0 when the line misses the image
  int64_t start;  // word index of the first point drawn
  int64_t majorStep, minorStep;
  int64_t error, majorLength, minorLength;  // Bresenham state at the first point drawn
};
LineRun clipLineRun(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void drawLineRun(uint32_t* pixels, const LineRun& run, uint32_t colour);                     // the tight stepping loop
void lineInside(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);  // both ends inside img
int64_t linePointCount(int32_t x0, int32_t y0, int32_t x1, int32_t y1);  // n + 1, the points of the walk

void clipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, Reporter report);
int32_t* linePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Reporter report);

// ---- Shapes and whole-image colour
void circle(IMG* img, int32_t cx, int32_t cy, int32_t r, uint32_t colour, Reporter report);
void fillRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, Reporter report);
void rect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, Reporter report);
void invert(IMG* img, Reporter report);
void invertRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, Reporter report);
void fade(IMG* img, uint32_t colour, Reporter report);

}  // namespace praxi::imgk
