// IMGCompose: compositing and resampling kernels shared by IMG and IMGFX
// (see IMGCompose.h).
//
// Depends on IMG (record, New, SetSize, Free), the helpers of IMGKernels, the
// shared sine table and the wrapping helpers. Every kernel checks and clips
// once, in 64-bit arithmetic so no clipping sum can overflow, and then runs
// over row pointers.
#include "imaging/IMGCompose.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/SINE.h"
#include "base/WRAP.h"

namespace praxi::imgk {

namespace {

int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }  // a >= 0, b > 0

// The indices i in [0, n) whose source position s + i lies in [0, sSize) and
// whose destination position d + i * step lies in [0, dSize), as [lo, hi).
// This is the whole of the rectangle clipping, one axis at a time.
bool clipAxis(int64_t s, int64_t d, int64_t n, int64_t step, int64_t sSize, int64_t dSize, int64_t& lo, int64_t& hi) {
  lo = std::max<int64_t>({0, -s, d < 0 ? ceilDiv(-d, step) : 0});
  hi = std::min<int64_t>({n, sSize - s, dSize - d > 0 ? (dSize - 1 - d) / step + 1 : 0});
  return lo < hi;
}

struct Span {
  int64_t sx, sy, dx, dy, w, h;  // clipped: every position inside both images
};

bool clipRect(const IMG* src, const IMG* dst, int64_t sx, int64_t sy, int64_t dx, int64_t dy, int64_t w, int64_t h,
              Span& out) {
  int64_t x0, x1, y0, y1;
  if (!clipAxis(sx, dx, w, 1, src->width, dst->width, x0, x1)) return false;
  if (!clipAxis(sy, dy, h, 1, src->height, dst->height, y0, y1)) return false;
  out = {sx + x0, sy + y0, dx + x0, dy + y0, x1 - x0, y1 - y0};
  return true;
}

template <class Op>
void blit(const IMG* src, IMG* dst, const Span& r, Op op) {
  for (int64_t j = 0; j < r.h; ++j) {
    const uint32_t* s = rowOf(src, r.sy + j) + r.sx;
    uint32_t* d = rowOf(dst, r.dy + j) + r.dx;
    for (int64_t i = 0; i < r.w; ++i) d[i] = op(s[i], d[i]);
  }
}

uint32_t addSaturated(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (uint32_t shift = 0; shift < 24; shift += 8) {
    const uint32_t sum = ((s >> shift) & 0xFFu) + ((d >> shift) & 0xFFu);
    out |= std::min<uint32_t>(sum, 0xFFu) << shift;
  }
  return out;
}

uint32_t averageHalves(uint32_t s, uint32_t d) { return ((s >> 1) & 0x7F7F7Fu) + ((d >> 1) & 0x7F7F7Fu); }

// Source n words apart by sStep, into a destination line of dLen words apart
// by dStep, starting at offset (brought into 0 ... dLen - 1) and wrapping.
template <class Op>
void wrapLine(const uint32_t* s, int64_t sStep, uint32_t* d, int64_t dStep, int64_t dLen, int64_t n, int32_t offset,
              Op op) {
  int64_t pos = offset % dLen;
  if (pos < 0) pos += dLen;
  for (int64_t i = 0; i < n; ++i) {
    uint32_t& word = d[pos * dStep];
    word = op(s[i * sStep], word);
    if (++pos == dLen) pos = 0;
  }
}

uint32_t keyed(uint32_t s, uint32_t d) { return s != 0 ? s : d; }
uint32_t ored(uint32_t s, uint32_t d) { return s | d; }

// For each of n destination positions, the source position among m (n, m >= 1).
// Runs of the table (n, m): enlarging, run k is how many destination positions
// repeat source k; shrinking, run k is how many source positions fold into
// destination k, of which the first or the last is kept.
bool runMap(int32_t* map, int32_t n, int32_t m, bool keepLast, Reporter report) {
  int32_t* counts = runTable(n, m, RunStart::Full, report);
  if (counts == nullptr) return false;
  if (n >= m) {
    int64_t x = 0;
    for (int32_t k = 0; k < m; ++k)
      for (int32_t c = 0; c < counts[k] && x < n; ++c) map[x++] = k;
  } else {
    int64_t s = 0;
    for (int32_t k = 0; k < n; ++k) {
      const int64_t first = s;
      s += counts[k];
      map[k] = static_cast<int32_t>(keepLast ? s - 1 : first);
    }
  }
  std::free(counts);
  return true;
}

// The source pixel under each destination pixel's centre: floor((x + 1/2) * m / n).
void centreMap(int32_t* map, int32_t n, int32_t m) {
  for (int64_t x = 0; x < n; ++x) map[x] = static_cast<int32_t>(((2 * x + 1) * m) / (2 * int64_t{n}));
}

bool validSize(const IMG* img) { return img->width >= 0 && img->height >= 0; }

// img can be read as a whole array: it has one, or holds no pixels at all.
bool readable(const IMG* img) { return img != nullptr && validSize(img) && (img->pixels || pixelCount(img) == 0); }

}  // namespace

// ---- Rectangle copies

void copyRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h, RectOp op,
              Reporter report) {
  if (!hasPixels(src) || !hasPixels(dst)) {
    report();
    return;
  }
  Span r;
  if (!clipRect(src, dst, sx, sy, dx, dy, w, h, r)) return;
  switch (op) {
    case RectOp::Copy:
      for (int64_t j = 0; j < r.h; ++j)  // memmove: the same image may hold both rectangles
        std::memmove(rowOf(dst, r.dy + j) + r.dx, rowOf(src, r.sy + j) + r.sx, static_cast<size_t>(r.w) * 4);
      break;
    case RectOp::Keyed:
      blit(src, dst, r, keyed);
      break;
    case RectOp::Add:
      blit(src, dst, r, [](uint32_t s, uint32_t d) { return d + s; });
      break;
    case RectOp::AddSat:
      blit(src, dst, r, addSaturated);
      break;
    case RectOp::BlendHalf:
      blit(src, dst, r, [](uint32_t s, uint32_t d) { return s ? averageHalves(s, d) : d; });
      break;
  }
}

void copyRectSpaced(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h,
                    int32_t stepx, int32_t stepy, Reporter report) {
  if (!hasPixels(src) || !hasPixels(dst) || stepx < 1 || stepy < 1) {
    report();
    return;
  }
  int64_t i0, i1, j0, j1;
  if (!clipAxis(sx, dx, w, stepx, src->width, dst->width, i0, i1)) return;
  if (!clipAxis(sy, dy, h, stepy, src->height, dst->height, j0, j1)) return;
  for (int64_t j = j0; j < j1; ++j) {
    const uint32_t* s = rowOf(src, sy + j) + sx;
    uint32_t* d = rowOf(dst, dy + j * stepy) + dx;
    for (int64_t i = i0; i < i1; ++i)
      if (s[i] != 0) d[i * stepx] = s[i];
  }
}

void blendHalf(const IMG* src, IMG* dst, int32_t x, int32_t y, Reporter report) {
  if (src == nullptr || dst == nullptr) {
    report();
    return;
  }
  copyRect(src, dst, 0, 0, x, y, src->width, src->height, RectOp::BlendHalf, report);
}

// ---- Rows and columns

void copyRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset, LineOp op, Reporter report) {
  if (!hasPixels(src) || !hasPixels(dst) || srcRow < 0 || srcRow >= src->height || dstRow < 0 ||
      dstRow >= dst->height) {
    report();
    return;
  }
  const int64_t n = std::min(src->width, dst->width);
  if (n <= 0) return;
  const uint32_t* s = rowOf(src, srcRow);
  uint32_t* d = rowOf(dst, dstRow);
  if (op == LineOp::Or)
    wrapLine(s, 1, d, 1, dst->width, n, offset, ored);
  else
    wrapLine(s, 1, d, 1, dst->width, n, offset, keyed);
}

void copyColumnWrap(const IMG* src, IMG* dst, int32_t srcCol, int32_t dstCol, int32_t offset, Reporter report) {
  if (!hasPixels(src) || !hasPixels(dst) || srcCol < 0 || srcCol >= src->width || dstCol < 0 || dstCol >= dst->width) {
    report();
    return;
  }
  const int64_t n = std::min(src->height, dst->height);
  if (n <= 0) return;
  wrapLine(src->pixels + srcCol, src->width, dst->pixels + dstCol, dst->width, dst->height, n, offset, keyed);
}

void copyRow(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, Reporter report) {
  if (!hasPixels(src) || !hasPixels(dst) || srcRow < 0 || srcRow >= src->height || dstRow < 0 ||
      dstRow >= dst->height) {
    report();
    return;
  }
  const int64_t n = std::min(src->width, dst->width);
  if (n > 0) std::memmove(rowOf(dst, dstRow), rowOf(src, srcRow), static_cast<size_t>(n) * 4);
}

void andImages(const IMG* mask, IMG* img, Reporter report) {
  if (!hasPixels(mask) || !hasPixels(img)) {
    report();
    return;
  }
  // Over the words both images have: a mask larger than img stops at img's end.
  const size_t n = std::min(pixelCount(mask), pixelCount(img));
  for (size_t k = 0; k < n; ++k) img->pixels[k] &= mask->pixels[k];
}

// ---- Run tables and resampling

int32_t* runTable(int32_t a, int32_t b, RunStart start, Reporter report) {
  if (a == INT32_MIN || b == INT32_MIN) {  // no 32-bit magnitude
    report();
    return nullptr;
  }
  int64_t lo = std::abs(int64_t{a}), hi = std::abs(int64_t{b});
  if (lo > hi) std::swap(lo, hi);
  auto* counts = static_cast<int32_t*>(std::calloc(static_cast<size_t>(lo) + 1, sizeof(int32_t)));
  if (counts == nullptr) {
    report();
    return nullptr;
  }
  int64_t e = start == RunStart::Full ? hi : hi >> 1;
  int64_t i = 0;
  for (int64_t s = 0; s <= hi; ++s) {
    counts[i] = wrap::add(counts[i], 1);
    e -= lo;
    if (e <= 0) {
      e += hi;
      if (i < lo) ++i;  // a half start at 0 (sizes 0 and 1) would step past the last count
    }
  }
  return counts;
}

int32_t* runTableMirror(int32_t a, int32_t b, RunStart start, Reporter report) {
  if (a == INT32_MIN || b == INT32_MIN) {
    report();
    return nullptr;
  }
  int64_t lo = std::abs(int64_t{a}), hi = std::abs(int64_t{b});
  if (lo > hi) std::swap(lo, hi);
  auto* counts = static_cast<int32_t*>(std::calloc(static_cast<size_t>(std::max<int64_t>(lo, 1)), sizeof(int32_t)));
  if (counts == nullptr) {
    report();
    return nullptr;
  }
  int64_t e = start == RunStart::Full ? hi : hi >> 1;
  for (int64_t j = 0, i = lo - 1; j <= i;) {
    counts[j] += 1;
    e -= lo;
    if (e <= 0) {
      e += hi;
      counts[i] = counts[j];
      ++j;
      --i;
    }
  }
  return counts;
}

void scale(const IMG* src, IMG* dst, Sampling sampling, Reporter report) {
  if (!readable(src) || !readable(dst)) {
    report();
    return;
  }
  const int32_t sw = src->width, sh = src->height, dw = dst->width, dh = dst->height;
  if (pixelCount(dst) == 0) return;
  if (pixelCount(src) == 0) {  // nothing to sample: everything outside an image reads black
    std::memset(dst->pixels, 0, pixelCount(dst) * 4);
    return;
  }
  auto* cols = static_cast<int32_t*>(std::calloc(static_cast<size_t>(dw), sizeof(int32_t)));
  auto* rows = static_cast<int32_t*>(std::calloc(static_cast<size_t>(dh), sizeof(int32_t)));
  bool mapped = cols != nullptr && rows != nullptr;
  if (mapped && sampling == Sampling::RunTables) {
    // Shrinking keeps the last pixel of each run, except that a vertical-only
    // shrink keeps the first row of each run.
    mapped = runMap(cols, dw, sw, true, report) && runMap(rows, dh, sh, dw < sw, report);
  } else if (mapped) {
    centreMap(cols, dw, sw);
    centreMap(rows, dh, sh);
  }
  if (!mapped) {
    std::free(cols);
    std::free(rows);
    report();
    return;
  }
  for (int64_t y = 0; y < dh; ++y) {
    uint32_t* d = rowOf(dst, y);
    if (y > 0 && rows[y] == rows[y - 1]) {  // a repeated row copies the one just written
      std::memcpy(d, d - dw, static_cast<size_t>(dw) * 4);
      continue;
    }
    const uint32_t* s = rowOf(src, rows[y]);
    for (int64_t x = 0; x < dw; ++x) d[x] = s[cols[x]];
  }
  std::free(cols);
  std::free(rows);
}

IMG* rotate(const IMG* src, int32_t angle, Reporter report) {
  if (!readable(src)) {
    report();
    return nullptr;
  }
  // 92667 / 65536 is just over the square root of 2: room for any turn.
  const int64_t dw = (int64_t{src->width} * 92667) >> 16, dh = (int64_t{src->height} * 92667) >> 16;
  if (dw > INT32_MAX || dh > INT32_MAX || dw * dh > INT32_MAX) {
    report();
    return nullptr;
  }
  IMG* out = IMGNew();
  if (out == nullptr) return nullptr;
  IMGSetSize(out, static_cast<int32_t>(dw), static_cast<int32_t>(dh));
  if (out->pixels == nullptr) {
    IMGFree(&out);
    report();
    return nullptr;
  }
  const uint32_t turn = 0u - static_cast<uint32_t>(angle);
  const int32_t sn = SINE_TABLE[turn & SINE_MASK], cs = SINE_TABLE[(turn - 256u) & SINE_MASK];
  const int32_t cx = static_cast<int32_t>(dw / 2), cy = static_cast<int32_t>(dh / 2);
  const int32_t ox = src->width / 2, oy = src->height / 2;
  for (int32_t y = 0; y < dh; ++y) {
    const int32_t ey = y - cy;
    const int32_t uRow = wrap::sub(ox, wrap::mul(ey, sn) >> 15), vRow = wrap::add(oy, wrap::mul(ey, cs) >> 15);
    uint32_t* d = rowOf(out, y);
    for (int32_t x = 0; x < dw; ++x) {
      const int32_t ex = x - cx;
      const int32_t u = wrap::add(uRow, wrap::mul(ex, cs) >> 15), v = wrap::add(vRow, wrap::mul(ex, sn) >> 15);
      d[x] = inside(src, u, v) ? rowOf(src, v)[u] : 0;
    }
  }
  return out;
}

// ---- Text search

int32_t findText(const char* text, const char* pattern, Reporter report) {
  if (text == nullptr || pattern == nullptr) {
    report();
    return 0;
  }
  if (*pattern == '\0') return 0;
  const char* at = std::strstr(text, pattern);
  if (at == nullptr) return 0;
  return static_cast<int32_t>((at - text) + static_cast<ptrdiff_t>(std::strlen(pattern)));
}

}  // namespace praxi::imgk
