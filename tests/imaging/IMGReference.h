// Plain per-pixel definitions of the imaging kernels: every tap through
// IMGGetPixel, every store through IMGSetPixel. The tests compare the fast
// kernels with these on random images, sizes and lines; the benchmark times
// them beside the fast kernels. Glow and glare have theirs in IMGFX itself
// (imgk::glowPixels, imgk::glarePixels), the path it takes for overlapping
// images.
#pragma once
#include <algorithm>
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi::reference {

// The Bresenham walk with a half-length start, one IMGSetPixel per point.
// 64-bit coordinates so that ends more than 2^31 apart give the true line.
inline void clipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  const int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  int64_t x = x0, y = y0;
  auto plot = [&] {
    if (x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX) {
      IMGSetPixel(img, static_cast<int32_t>(x), static_cast<int32_t>(y), colour);
    }
  };
  if (ax > ay) {
    int64_t e = ax >> 1;
    for (int64_t i = 0; i <= ax; ++i) {
      plot();
      x += sx;
      e -= ay;
      if (e <= 0) e += ax, y += sy;
    }
  } else {
    int64_t e = ay >> 1;
    for (int64_t i = 0; i <= ay; ++i) {
      plot();
      y += sy;
      e -= ax;
      if (e <= 0) e += ay, x += sx;
    }
  }
}

// Each channel minus the colour's, clamped at 0; top byte 0.
inline uint32_t fadeWord(uint32_t p, uint32_t colour) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t c = static_cast<int32_t>((p >> shift) & 0xFF) - static_cast<int32_t>((colour >> shift) & 0xFF);
    out |= static_cast<uint32_t>(std::max(c, 0)) << shift;
  }
  return out;
}

inline void fade(IMG* img, uint32_t colour) {
  for (int32_t y = 0; y < img->height; ++y)
    for (int32_t x = 0; x < img->width; ++x) IMGSetPixel(img, x, y, fadeWord(IMGGetPixel(img, x, y), colour));
}

// One pixel blended toward a colour as the span operations define it: 32-bit
// products that wrap for any alpha outside 0 ... 256, blue unmasked.
inline uint32_t blendWord(uint32_t p, uint32_t colour, uint32_t alpha) {
  const uint32_t red = (((p & 0xFF0000) * (256 - alpha) + (colour & 0xFF0000) * alpha) >> 8) & 0xFF0000;
  const uint32_t green = (((p & 0xFF00) * (256 - alpha) + (colour & 0xFF00) * alpha) >> 8) & 0xFF00;
  const uint32_t blue = ((p & 0xFF) * (256 - alpha) + (colour & 0xFF) * alpha) >> 8;
  return red | green | blue;
}

}  // namespace praxi::reference
