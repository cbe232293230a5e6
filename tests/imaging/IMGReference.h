// Plain per-pixel definitions of the imaging kernels: every tap through
// IMGGetPixel, every store through IMGSetPixel. The tests compare the fast
// kernels with these on random images, sizes and lines; the benchmark times
// them beside the fast kernels.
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
inline void fade(IMG* img, uint32_t colour) {
  for (int32_t y = 0; y < img->height; ++y) {
    for (int32_t x = 0; x < img->width; ++x) {
      const uint32_t p = IMGGetPixel(img, x, y);
      uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t c = static_cast<int32_t>((p >> shift) & 0xFF) - static_cast<int32_t>((colour >> shift) & 0xFF);
        out |= static_cast<uint32_t>(std::max(c, 0)) << shift;
      }
      IMGSetPixel(img, x, y, out);
    }
  }
}

inline uint32_t channelOf(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Centre in full plus the neighbours at x - 2, x - 1, x + 1, x + 2 shifted
// right by s, each channel clamped to 255; bottom row first, right to left.
inline void glow(const IMG* src, IMG* dst, int32_t s) {
  for (int32_t y = src->height - 1; y >= 0; --y) {
    for (int32_t x = src->width - 1; x >= 0; --x) {
      uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sum = channelOf(IMGGetPixel(src, x, y), shift);
        for (int32_t dx : {-2, -1, 1, 2}) sum += s >= 32 ? 0 : channelOf(IMGGetPixel(src, x + dx, y), shift) >> s;
        out |= std::min<uint32_t>(sum, 255) << shift;
      }
      IMGSetPixel(dst, x, y, out);
    }
  }
}

// (p[x-2] + p[x-1] + 4 p[x] + p[x+1] + p[x+2]) >> 3 per channel.
inline void glare(const IMG* src, IMG* dst) {
  for (int32_t y = src->height - 1; y >= 0; --y) {
    for (int32_t x = src->width - 1; x >= 0; --x) {
      uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sum = 4 * channelOf(IMGGetPixel(src, x, y), shift);
        for (int32_t dx : {-2, -1, 1, 2}) sum += channelOf(IMGGetPixel(src, x + dx, y), shift);
        out |= (sum >> 3) << shift;
      }
      IMGSetPixel(dst, x, y, out);
    }
  }
}

}  // namespace praxi::reference
