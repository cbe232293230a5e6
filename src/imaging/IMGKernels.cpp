// IMGKernels: drawing kernels shared by IMG and IMGFX, and the row kernels
// of the imaging modules (see IMGKernels.h).
//
// Depends on IMG (record layout) and the shared sine table. Positions are
// checked and clipped once per call; the loops then index the word array.
// The row kernels come in widths of one word, four (SSE2), eight (AVX2) and
// sixteen (AVX-512BW); each width runs its whole blocks and hands the rest
// to the next narrower one, AVX-512 masks its first and last blocks instead.
#include "imaging/IMGKernels.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "base/SINE.h"
#include "base/WRAP.h"

#if defined(PRAXI_X86_KERNELS)
#include <immintrin.h>  // SSE2 blocks, and the AVX2 and AVX-512BW ones chosen at run time
#elif defined(PRAXI_SSE2_KERNELS)
#include <emmintrin.h>
#endif

namespace praxi::imgk {

namespace {

// One line in major/minor form: the major coordinate moves every step, the
// minor one when the error runs out. Deltas are 64-bit, so ends far apart
// (more than 2^31) still give the true line between them.
struct Walk {
  bool xMajor;
  int64_t major0, minor0;            // start point
  int64_t majorSign, minorSign;      // -1, 0 or +1
  int64_t majorLength, minorLength;  // |delta| along each axis, minorLength <= majorLength
  int64_t error0;                    // majorLength / 2
};

Walk walkOf(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  const int64_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  Walk w{};
  w.xMajor = ax > ay;  // ties (diagonals, single points) walk along y
  if (w.xMajor) {
    w.major0 = x0, w.minor0 = y0, w.majorSign = sx, w.minorSign = sy, w.majorLength = ax, w.minorLength = ay;
  } else {
    w.major0 = y0, w.minor0 = x0, w.majorSign = sy, w.minorSign = sx, w.majorLength = ay, w.minorLength = ax;
  }
  w.error0 = w.majorLength >> 1;
  return w;
}

// a / b; lines inside an image mostly fit the faster 32-bit division.
uint64_t quotient(uint64_t a, uint64_t b) {
  if ((a | b) <= UINT32_MAX) return static_cast<uint32_t>(a) / static_cast<uint32_t>(b);
  return a / b;
}

// Minor steps taken in the first k steps of a walk whose error starts at e.
// For 0 < l < L the error stays in (0, L], so after k steps it is
// e - k*l + n*L with the smallest n >= 0 that keeps it positive. Diagonals
// step every time, straight lines never.
int64_t stepsTaken(int64_t e, int64_t l, int64_t L, int64_t k) {
  if (l == 0) return 0;
  if (l == L) return k;
  const uint64_t taken = static_cast<uint64_t>(k) * static_cast<uint64_t>(l);
  if (taken < static_cast<uint64_t>(e)) return 0;
  return static_cast<int64_t>(quotient(taken - static_cast<uint64_t>(e), static_cast<uint64_t>(L)) + 1);
}

// The error after those k steps and n = stepsTaken(e, l, L, k) minor steps.
int64_t errorAfter(int64_t e, int64_t l, int64_t L, int64_t k, int64_t n) {
  if (l == 0 || l == L) return e;
  return static_cast<int64_t>(static_cast<uint64_t>(e) + static_cast<uint64_t>(n) * static_cast<uint64_t>(L) -
                              static_cast<uint64_t>(k) * static_cast<uint64_t>(l));
}

int64_t minorSteps(const Walk& w, int64_t k) { return stepsTaken(w.error0, w.minorLength, w.majorLength, k); }

// The first step k after which m minor steps have been taken (m <= l + 2).
int64_t firstStepWith(const Walk& w, int64_t m) {
  if (m <= 0) return 0;
  if (w.minorLength == 0) return INT64_MAX;
  if (w.minorLength == w.majorLength) return m;
  const uint64_t l = static_cast<uint64_t>(w.minorLength);
  const uint64_t need =
      static_cast<uint64_t>(m - 1) * static_cast<uint64_t>(w.majorLength) + static_cast<uint64_t>(w.error0);
  return static_cast<int64_t>((need + l - 1) / l);
}

// Steps k of [0, length] whose coordinate origin + sign * k lies in [0, size).
bool stepRange(int64_t origin, int64_t sign, int64_t length, int64_t size, int64_t& lo, int64_t& hi) {
  if (sign > 0) {
    lo = std::max<int64_t>(0, -origin), hi = std::min<int64_t>(length, size - 1 - origin);
  } else if (sign < 0) {
    lo = std::max<int64_t>(0, origin - (size - 1)), hi = std::min<int64_t>(length, origin);
  } else {
    lo = 0, hi = (origin >= 0 && origin < size) ? length : -1;
  }
  return lo <= hi;
}

LineRun runFrom(const Walk& w, int32_t width, int64_t k, int64_t n, int64_t count) {
  const int64_t major = w.major0 + w.majorSign * k, minor = w.minor0 + w.minorSign * n;
  LineRun run{};
  run.count = count;
  run.start = w.xMajor ? minor * width + major : major * width + minor;
  run.majorStep = w.xMajor ? w.majorSign : w.majorSign * width;
  run.minorStep = w.xMajor ? w.minorSign * width : w.minorSign;
  run.error = errorAfter(w.error0, w.minorLength, w.majorLength, k, n);
  run.majorLength = w.majorLength;
  run.minorLength = w.minorLength;
  return run;
}

// Calls plot(x, y) for every point of the walk, in drawing order.
template <class Plot>
void forEachLinePoint(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Plot plot) {
  const Walk w = walkOf(x0, y0, x1, y1);
  int64_t major = w.major0, minor = w.minor0, e = w.error0;
  for (int64_t i = 0; i <= w.majorLength; ++i) {
    if (w.xMajor) {
      plot(major, minor);
    } else {
      plot(minor, major);
    }
    major += w.majorSign;
    e -= w.minorLength;
    if (e <= 0) {
      e += w.majorLength;
      minor += w.minorSign;
    }
  }
}

void put(IMG* img, int32_t x, int32_t y, uint32_t colour) {
  if (x >= 0 && x < img->width && y >= 0 && y < img->height) {
    img->pixels[static_cast<size_t>(y) * static_cast<size_t>(img->width) + static_cast<size_t>(x)] = colour;
  }
}

// The rectangle lies wholly inside the image and is not empty.
bool rectInside(const IMG* img, int32_t x, int32_t y, int32_t w, int32_t h) {
  return x >= 0 && y >= 0 && x < img->width && y < img->height && w > 0 && h > 0 && int64_t{x} + w <= img->width &&
         int64_t{y} + h <= img->height;
}

// ---- Row kernels: the word forms

// Per-byte a - b clamped at 0, four lanes in one word. `diff` is the lane-wise
// difference modulo 256; `borrow` has bit 7 set in every lane where b > a.
uint32_t subtractClamped(uint32_t a, uint32_t b) {
  constexpr uint32_t H = 0x80808080u;
  const uint32_t diff = ((a | H) - (b & ~H)) ^ ((a ^ ~b) & H);
  const uint32_t borrow = ((~a & b) | (~(a ^ b) & diff)) & H;
  return diff & ~((borrow << 1) - (borrow >> 7));
}

// c has its top byte set, so every word's top byte ends 0.
void fadeWords(uint32_t* p, size_t n, uint32_t c) {
  for (size_t i = 0; i < n; ++i) p[i] = subtractClamped(p[i], c);
}

// A blend with alpha in 0 ... 256, each channel in a 16-bit lane: the low
// lanes of a word hold blue and red, its high lanes (the word shifted down a
// byte) green and the top byte, which the result masks off. channel * keep +
// colour's channel * alpha is at most 255 * 256, so no lane carries into the
// next.
struct BlendLanes {
  uint32_t keep;     // 256 - alpha
  uint32_t addLow;   // red * alpha << 16 | blue * alpha
  uint32_t addHigh;  // green * alpha
};

BlendLanes blendLanes(uint32_t colour, uint32_t alpha) {
  return {256u - alpha, (colour & 0xFF00FFu) * alpha, ((colour >> 8) & 0xFFu) * alpha};
}

void blendWords(uint32_t* p, size_t n, const BlendLanes& b) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = p[i];
    p[i] = ((((v & 0xFF00FFu) * b.keep + b.addLow) >> 8) & 0xFF00FFu) |
           ((((v >> 8) & 0xFFu) * b.keep + b.addHigh) & 0xFF00u);
  }
}

// Any other alpha: each channel on its own in 32-bit wrap-around products,
// as the blend is defined; blue is not masked, so its overflow stays.
void blendWordsWrapping(uint32_t* p, size_t n, uint32_t colour, uint32_t alpha) {
  const uint32_t keep = 256u - alpha;
  const uint32_t red = (colour & 0xFF0000u) * alpha, green = (colour & 0xFF00u) * alpha,
                 blue = (colour & 0xFFu) * alpha;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = p[i];
    p[i] = ((((v & 0xFF0000u) * keep + red) >> 8) & 0xFF0000u) | ((((v & 0xFF00u) * keep + green) >> 8) & 0xFF00u) |
           (((v & 0xFFu) * keep + blue) >> 8);
  }
}

// ---- Row kernels: SSE2, four pixels a register

#if defined(PRAXI_SSE2_KERNELS)
struct FadeBlock4 {
  __m128i by;
  __m128i operator()(__m128i v) const { return _mm_subs_epu8(v, by); }
};

struct BlendBlock4 {
  __m128i keep, addLow, addHigh;
  explicit BlendBlock4(const BlendLanes& b)
      : keep(_mm_set1_epi16(static_cast<int16_t>(b.keep))),
        addLow(_mm_set1_epi32(static_cast<int32_t>(b.addLow))),
        addHigh(_mm_set1_epi32(static_cast<int32_t>(b.addHigh))) {}
  __m128i operator()(__m128i v) const {
    const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi16(0xFF)), keep), addLow);
    const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(v, 8), keep), addHigh);
    return _mm_or_si128(_mm_srli_epi16(low, 8), _mm_and_si128(high, _mm_set1_epi32(0xFF00)));
  }
};

// Every whole block of p's n words; returns the words done.
template <class Block>
size_t blocks4(uint32_t* p, size_t n, const Block& block) {
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(p + i);
    _mm_storeu_si128(at, block(_mm_loadu_si128(at)));
  }
  return i;
}
#endif

void fade4(uint32_t* p, size_t n, uint32_t c) {
  size_t done = 0;
#if defined(PRAXI_SSE2_KERNELS)
  done = blocks4(p, n, FadeBlock4{_mm_set1_epi32(static_cast<int32_t>(c))});
#endif
  fadeWords(p + done, n - done, c);
}

void blend4(uint32_t* p, size_t n, const BlendLanes& b) {
  size_t done = 0;
#if defined(PRAXI_SSE2_KERNELS)
  done = blocks4(p, n, BlendBlock4(b));
#endif
  blendWords(p + done, n - done, b);
}

// The widest form without AVX2: the SSE2 blocks where the build has them.
RowKernels narrowRowKernels() {
#if defined(PRAXI_SSE2_KERNELS)
  return RowKernels::Sse2;
#else
  return RowKernels::Words;
#endif
}

// ---- Row kernels: AVX2, eight pixels a register

#if defined(PRAXI_X86_KERNELS)

struct FadeBlock8 {
  __m256i by;
  [[gnu::target("avx2")]] __m256i operator()(__m256i v) const { return _mm256_subs_epu8(v, by); }
};

struct BlendBlock8 {
  __m256i keep, addLow, addHigh;
  [[gnu::target("avx2")]] explicit BlendBlock8(const BlendLanes& b)
      : keep(_mm256_set1_epi16(static_cast<int16_t>(b.keep))),
        addLow(_mm256_set1_epi32(static_cast<int32_t>(b.addLow))),
        addHigh(_mm256_set1_epi32(static_cast<int32_t>(b.addHigh))) {}
  [[gnu::target("avx2")]] __m256i operator()(__m256i v) const {
    const __m256i low =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(v, _mm256_set1_epi16(0xFF)), keep), addLow);
    const __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(v, 8), keep), addHigh);
    return _mm256_or_si256(_mm256_srli_epi16(low, 8), _mm256_and_si256(high, _mm256_set1_epi32(0xFF00)));
  }
};

template <class Block>
[[gnu::target("avx2")]] size_t blocks8(uint32_t* p, size_t n, const Block& block) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(p + i);
    _mm256_storeu_si256(at, block(_mm256_loadu_si256(at)));
  }
  return i;
}

// The rest goes to the SSE2 form by a tail call, and the compiler puts no
// vzeroupper before that jump; SSE2 code after AVX2 code that left the upper
// halves in use ran over six times slower, so they are cleared here.
[[gnu::target("avx2")]] void fade8(uint32_t* p, size_t n, uint32_t c) {
  const size_t done = blocks8(p, n, FadeBlock8{_mm256_set1_epi32(static_cast<int32_t>(c))});
  _mm256_zeroupper();
  fade4(p + done, n - done, c);
}

[[gnu::target("avx2")]] void blend8(uint32_t* p, size_t n, const BlendLanes& b) {
  const size_t done = blocks8(p, n, BlendBlock8(b));
  _mm256_zeroupper();
  blend4(p + done, n - done, b);
}

// ---- Row kernels: AVX-512BW, sixteen pixels a register

struct FadeBlock16 {
  __m512i by;
  [[gnu::target("avx512f,avx512bw")]] __m512i operator()(__m512i v) const { return _mm512_subs_epu8(v, by); }
};

struct BlendBlock16 {
  __m512i keep, addLow, addHigh;
  [[gnu::target("avx512f,avx512bw")]] explicit BlendBlock16(const BlendLanes& b)
      : keep(_mm512_set1_epi16(static_cast<int16_t>(b.keep))),
        addLow(_mm512_set1_epi32(static_cast<int32_t>(b.addLow))),
        addHigh(_mm512_set1_epi32(static_cast<int32_t>(b.addHigh))) {}
  [[gnu::target("avx512f,avx512bw")]] __m512i operator()(__m512i v) const {
    const __m512i low =
        _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(v, _mm512_set1_epi16(0xFF)), keep), addLow);
    const __m512i high = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(v, 8), keep), addHigh);
    return _mm512_or_si512(_mm512_srli_epi16(low, 8), _mm512_and_si512(high, _mm512_set1_epi32(0xFF00)));
  }
};

// The first `count` words at p (1 ... 16) through one masked block: the
// masked-off words are neither read nor written.
template <class Block>
[[gnu::target("avx512f,avx512bw")]] void maskedBlock16(uint32_t* p, size_t count, const Block& block) {
  const auto words = static_cast<__mmask16>((1u << count) - 1);
  _mm512_mask_storeu_epi32(p, words, block(_mm512_maskz_loadu_epi32(words, p)));
}

// A block that straddles two cache lines costs two loads and two stores, so
// in a long run the words up to p's first 64-byte boundary go first, masked,
// and the blocks then load and store whole lines. The masked block costs
// about as much as a short run's straddling ones: aligning took 30 % off a
// whole 256 x 256 fade but made the blend of its 256-word rows take half as
// long again, so short runs are left as they lie. The last block is masked.
constexpr size_t ALIGNED_RUN = 1024;  // words

template <class Block>
[[gnu::target("avx512f,avx512bw")]] void blocks16(uint32_t* p, size_t n, const Block& block) {
  size_t i = 0;
  if (n >= ALIGNED_RUN) {
    i = ((0 - reinterpret_cast<uintptr_t>(p)) & 63) / sizeof(uint32_t);
    if (i > 0) maskedBlock16(p, i, block);
  }
  for (; i + 16 <= n; i += 16) _mm512_storeu_si512(p + i, block(_mm512_loadu_si512(p + i)));
  if (i < n) maskedBlock16(p + i, n - i, block);
}

[[gnu::target("avx512f,avx512bw")]] void fade16(uint32_t* p, size_t n, uint32_t c) {
  blocks16(p, n, FadeBlock16{_mm512_set1_epi32(static_cast<int32_t>(c))});
}

[[gnu::target("avx512f,avx512bw")]] void blend16(uint32_t* p, size_t n, const BlendLanes& b) {
  blocks16(p, n, BlendBlock16(b));
}

RowKernels widestRowKernels() {
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return RowKernels::Avx512;
  return __builtin_cpu_supports("avx2") ? RowKernels::Avx2 : narrowRowKernels();
}
#else
void fade8(uint32_t* p, size_t n, uint32_t c) { fade4(p, n, c); }
void fade16(uint32_t* p, size_t n, uint32_t c) { fade4(p, n, c); }
void blend8(uint32_t* p, size_t n, const BlendLanes& b) { blend4(p, n, b); }
void blend16(uint32_t* p, size_t n, const BlendLanes& b) { blend4(p, n, b); }
RowKernels widestRowKernels() { return narrowRowKernels(); }
#endif

}  // namespace

// ---- Row kernels

RowKernels rowKernels() {
  static const RowKernels widest = widestRowKernels();
  return widest;
}

void fadeRun(uint32_t* p, size_t n, uint32_t colour, RowKernels kernels) {
  const uint32_t c = colour | 0xFF000000u;  // the top byte always ends at 0
  const RowKernels k = std::min(kernels, rowKernels());
  if (k >= RowKernels::Avx512) return fade16(p, n, c);
  if (k >= RowKernels::Avx2) return fade8(p, n, c);
  if (k >= RowKernels::Sse2) return fade4(p, n, c);
  fadeWords(p, n, c);
}

void blendRun(uint32_t* p, size_t n, uint32_t colour, int32_t alpha, RowKernels kernels) {
  const auto a = static_cast<uint32_t>(alpha);
  if (alpha < 0 || alpha > 256) return blendWordsWrapping(p, n, colour, a);
  const BlendLanes b = blendLanes(colour, a);
  const RowKernels k = std::min(kernels, rowKernels());
  if (k >= RowKernels::Avx512) return blend16(p, n, b);
  if (k >= RowKernels::Avx2) return blend8(p, n, b);
  if (k >= RowKernels::Sse2) return blend4(p, n, b);
  blendWords(p, n, b);
}

// ---- Lines

LineRun clipLineRun(int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const Walk w = walkOf(x0, y0, x1, y1);
  const bool ends = x0 >= 0 && x0 < width && y0 >= 0 && y0 < height && x1 >= 0 && x1 < width && y1 >= 0 && y1 < height;
  if (ends) return runFrom(w, width, 0, 0, w.majorLength + 1);

  // Steps whose major coordinate is inside, then within those the ones whose
  // minor coordinate is: it never decreases along the walk, so both are ranges.
  const int64_t majorSize = w.xMajor ? width : height, minorSize = w.xMajor ? height : width;
  int64_t kLo, kHi, nLo, nHi;
  if (!stepRange(w.major0, w.majorSign, w.majorLength, majorSize, kLo, kHi)) return LineRun{};
  if (!stepRange(w.minor0, w.minorSign, w.minorLength, minorSize, nLo, nHi)) return LineRun{};
  nLo = std::max(nLo, minorSteps(w, kLo));
  nHi = std::min(nHi, minorSteps(w, kHi));
  if (nLo > nHi) return LineRun{};
  const int64_t first = std::max(kLo, firstStepWith(w, nLo));
  const int64_t last = std::min(kHi, firstStepWith(w, nHi + 1) - 1);
  if (first > last) return LineRun{};
  return runFrom(w, width, first, minorSteps(w, first), last - first + 1);
}

// Every point of a line is a different pixel, so the walk may be cut into
// pieces drawn in any order. Long runs are cut into four interleaved walks:
// four independent error chains keep the processor busy where one chain
// would wait on its own compare at every pixel.
void drawLineRun(uint32_t* pixels, const LineRun& run, uint32_t colour) {
  constexpr int64_t CHAINS = 4, MIN_SPLIT = 16;
  struct Chain {
    int64_t at, e;  // e is the error less one, so "error <= 0" is its sign bit
  };
  const int64_t major = run.majorStep, minor = run.minorStep, big = run.majorLength, small = run.minorLength;
  // Branch-free: the turns follow no pattern a predictor learns. The sign of
  // the error, spread over the word, masks the refill and the minor move.
  const auto step = [&](Chain& c) {
    pixels[c.at] = colour;
    c.e -= small;
    const int64_t turn = c.e >> 63;  // all ones when the minor coordinate steps
    c.e += big & turn;
    c.at += major + (minor & turn);
  };
  const auto after = [&](int64_t j) {  // the state j steps into the run
    const int64_t n = stepsTaken(run.error, small, big, j);
    return Chain{run.start + j * major + n * minor, errorAfter(run.error, small, big, j, n) - 1};
  };
  Chain last{run.start, run.error - 1};
  int64_t left = run.count;
  if (run.count >= MIN_SPLIT) {
    const int64_t piece = run.count / CHAINS;
    Chain a = last, b = after(piece), c = after(2 * piece), d = after(3 * piece);
    for (int64_t i = piece; i > 0; --i) step(a), step(b), step(c), step(d);
    last = d;
    left = run.count - CHAINS * piece;
  }
  for (; left > 0; --left) step(last);
}

void lineInside(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  const Walk w = walkOf(x0, y0, x1, y1);
  drawLineRun(img->pixels, runFrom(w, img->width, 0, 0, w.majorLength + 1), colour);
}

int64_t linePointCount(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return walkOf(x0, y0, x1, y1).majorLength + 1;
}

void clipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, Reporter report) {
  if (!hasPixels(img)) {
    // Every point is a refused store.
    for (int64_t i = linePointCount(x0, y0, x1, y1); i > 0; --i) report();
    return;
  }
  drawLineRun(img->pixels, clipLineRun(img->width, img->height, x0, y0, x1, y1), colour);
}

int32_t* linePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Reporter report) {
  const int64_t points = linePointCount(x0, y0, x1, y1);
  if (2 * points > INT32_MAX) {  // the leading count 2n + 2 must fit
    report();
    return nullptr;
  }
  int32_t* values = static_cast<int32_t*>(std::calloc(static_cast<size_t>(2 * points + 1), sizeof(int32_t)));
  if (values == nullptr) {
    report();
    return nullptr;
  }
  values[0] = static_cast<int32_t>(2 * points);
  int32_t* out = values + 1;
  forEachLinePoint(x0, y0, x1, y1, [&out](int64_t x, int64_t y) {
    *out++ = static_cast<int32_t>(x);
    *out++ = static_cast<int32_t>(y);
  });
  return values;
}

// ---- Shapes and whole-image colour

void circle(IMG* img, int32_t cx, int32_t cy, int32_t r, uint32_t colour, Reporter report) {
  if (!hasPixels(img) || !inside(img, cx, cy) || r <= 0) {
    report();
    return;
  }
  for (int32_t k = 0; k < SINE_SIZE / 4; ++k) {
    const int32_t dx = wrap::mul(r, SINE_TABLE[(k + 256) & SINE_MASK]) >> 15;
    const int32_t dy = wrap::mul(r, SINE_TABLE[k & SINE_MASK]) >> 15;
    const int32_t right = wrap::add(wrap::add(cx, dx), -1), left = wrap::add(cx, -dx);
    const int32_t below = wrap::add(cy, dy), above = wrap::add(cy, -dy);
    put(img, right, below, colour);
    put(img, left, below, colour);
    put(img, right, above, colour);
    put(img, left, above, colour);
  }
}

void fillRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, Reporter report) {
  if (!hasPixels(img) || !rectInside(img, x, y, w, h)) {
    report();
    return;
  }
  for (int32_t j = y; j < y + h; ++j) std::fill_n(rowOf(img, j) + x, w, colour);
}

void rect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, Reporter report) {
  if (!hasPixels(img) || !rectInside(img, x, y, w, h)) {
    report();
    return;
  }
  std::fill_n(rowOf(img, y) + x, w, colour);
  std::fill_n(rowOf(img, y + h - 1) + x, w, colour);
  for (int32_t j = y; j < y + h; ++j) {
    rowOf(img, j)[x] = colour;
    rowOf(img, j)[x + w - 1] = colour;
  }
}

void invert(IMG* img, Reporter report) {
  if (!hasPixels(img)) {
    report();
    return;
  }
  uint32_t* p = img->pixels;
  for (size_t i = 0, n = pixelCount(img); i < n; ++i) p[i] = ~p[i] & 0xFFFFFFu;
}

void invertRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, Reporter report) {
  if (!hasPixels(img)) {
    report();
    return;
  }
  int64_t left = x, top = y, width = w, height = h;
  if (left >= img->width || left + width < 0 || top >= img->height || top + height < 0) return;
  if (left < 0) width += left, left = 0;
  if (top < 0) height += top, top = 0;
  width = std::min<int64_t>(width, img->width - left);
  height = std::min<int64_t>(height, img->height - top);
  for (int64_t j = top; j < top + height; ++j) {
    uint32_t* p = rowOf(img, j) + left;
    for (int64_t i = 0; i < width; ++i) p[i] = ~p[i];
  }
}

void fade(IMG* img, uint32_t colour, Reporter report) {
  if (!hasPixels(img)) {
    report();
    return;
  }
  fadeRun(img->pixels, pixelCount(img), colour, rowKernels());
}

}  // namespace praxi::imgk
