// IMGFX: full-image filters, blended spans and IMGFX-reporting copies of the
// IMG drawing operations.
//
// Depends on IMG (pixel access, record) and the shared kernels of IMGKernels
// and IMGCompose. Each filter is a per-pixel formula over IMGGetPixel taps,
// stored through IMGSetPixel in the defined visiting order. The per-frame
// filters (glow, glare) also have row kernels, used whenever source and
// destination are different arrays: a portable word form and, on x86 with
// AVX2, byte blocks of eight pixels; both give the words of the formula,
// borders included.
#include "imaging/IMGFX.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "base/IDENT.h"
#include "imaging/IMGCompose.h"
#include "imaging/IMGFXPixels.h"
#include "imaging/IMGKernels.h"

#if defined(PRAXI_X86_KERNELS)
#include <immintrin.h>
#endif

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t IMGFXDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT IMGFX_IDENT = {"IMGFX", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (IMGFXDebug) std::fputs("IMGFX error\n", stdout);
}

constexpr uint32_t RED_BLUE = 0x00FF00FFu;  // two channels in 16-bit lanes
constexpr uint32_t GREEN = 0x0000FF00u;
constexpr int32_t NO_SHIFT_LEFT = 8;  // a channel shifted by 8 or more is 0

// ---- Channel sums

uint32_t pack(uint64_t r, uint64_t g, uint64_t b) {
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// The three channel sums of one output pixel; 64-bit, so wide spans cannot overflow.
struct Channels {
  uint64_t r = 0, g = 0, b = 0;

  void add(uint32_t p, uint64_t weight) {
    r += ((p >> 16) & 0xFF) * weight;
    g += ((p >> 8) & 0xFF) * weight;
    b += (p & 0xFF) * weight;
  }
  void addShifted(uint32_t p, int32_t s) {
    if (s >= NO_SHIFT_LEFT) return;
    r += ((p >> 16) & 0xFF) >> s;
    g += ((p >> 8) & 0xFF) >> s;
    b += (p & 0xFF) >> s;
  }
  uint32_t shifted(int32_t n) const { return pack(r >> n, g >> n, b >> n); }
  uint32_t divided(uint64_t d) const { return pack(r / d, g / d, b / d); }
  uint32_t clamped() const {
    return pack(std::min<uint64_t>(r, 255), std::min<uint64_t>(g, 255), std::min<uint64_t>(b, 255));
  }
};

// ---- Tap readers: the neighbour at (x + dx, y + dy), black outside the image

// Through IMGGetPixel, for the plain path.
struct PixelTaps {
  const IMG* img;
  int32_t x, y;
  uint32_t operator()(int64_t dx, int64_t dy = 0) const {
    const int64_t nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= img->width || ny >= img->height) return 0;
    return IMGGetPixel(img, static_cast<int32_t>(nx), static_cast<int32_t>(ny));
  }
};

// ---- The filters, one output pixel each

uint32_t glare3At(const PixelTaps& p) {
  Channels c;
  c.add(p(-1), 1), c.add(p(0), 2), c.add(p(1), 1);
  return c.shifted(2);
}

uint32_t glareAt(const PixelTaps& p) {
  Channels c;
  c.add(p(-2), 1), c.add(p(-1), 1), c.add(p(0), 4), c.add(p(1), 1), c.add(p(2), 1);
  return c.shifted(3);
}

uint32_t glare7At(const PixelTaps& p) {
  Channels c;
  for (int dx = -3; dx <= 3; ++dx) c.add(p(dx), dx == 0 ? 2 : 1);
  return c.shifted(3);
}

uint32_t mean3At(const PixelTaps& p) {
  Channels c;
  c.add(p(-1), 1), c.add(p(0), 1), c.add(p(1), 1);
  return c.divided(3);
}

uint32_t smoothAt(const PixelTaps& p) {
  static constexpr uint64_t WEIGHT[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
  Channels c;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) c.add(p(dx, dy), WEIGHT[dy + 1][dx + 1]);
  return c.shifted(4);
}

// Only the taps inside the image add anything, so wide spans cost at most a row.
uint32_t boxBlurHAt(const PixelTaps& p, int32_t r) {
  Channels c;
  const int64_t from = std::max<int64_t>(-int64_t{r}, -p.x), to = std::min<int64_t>(r, p.img->width - 1 - p.x);
  for (int64_t dx = from; dx <= to; ++dx) c.add(p(dx), 1);
  return c.divided(static_cast<uint64_t>(2 * int64_t{r} + 1));
}

uint32_t boxBlurAt(const PixelTaps& p, int32_t r) {
  Channels c;
  const int64_t x0 = std::max<int64_t>(-int64_t{r}, -p.x), x1 = std::min<int64_t>(r, p.img->width - 1 - p.x);
  const int64_t y0 = std::max<int64_t>(-int64_t{r}, -p.y), y1 = std::min<int64_t>(r, p.img->height - 1 - p.y);
  for (int64_t dy = y0; dy <= y1; ++dy)
    for (int64_t dx = x0; dx <= x1; ++dx) c.add(p(dx, dy), 1);
  const uint64_t side = static_cast<uint64_t>(2 * int64_t{r} + 1);
  return c.divided(side * side);
}

uint32_t glowAt(const PixelTaps& p, int32_t s) {
  Channels c;
  c.add(p(0), 1);
  c.addShifted(p(-2), s), c.addShifted(p(-1), s), c.addShifted(p(1), s), c.addShifted(p(2), s);
  return c.clamped();
}

uint32_t glow7At(const PixelTaps& p, int32_t s) {
  Channels c;
  c.add(p(0), 1);
  for (int dx = -3; dx <= 3; ++dx)
    if (dx != 0) c.addShifted(p(dx), s);
  return c.clamped();
}

uint32_t glowSquareAt(const PixelTaps& p, int32_t s) {
  Channels c;
  c.add(p(0, 0), 1);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) c.addShifted(p(dx, dy), s);
  return c.clamped();
}

uint32_t glowSpanAt(const PixelTaps& p, int32_t r, int32_t s) {
  Channels c;
  c.add(p(0), 1);
  const int64_t from = std::max<int64_t>(-int64_t{r}, -p.x), to = std::min<int64_t>(r, p.img->width - 1 - p.x);
  for (int64_t dx = from; dx <= to; ++dx) c.addShifted(p(dx), s);
  return c.clamped();
}

// ---- Plain path: every position of src, bottom row first, each row right to left

template <class At>
void eachPixel(const IMG* src, IMG* dst, At at) {
  for (int32_t y = src->height - 1; y >= 0; --y)
    for (int32_t x = src->width - 1; x >= 0; --x) IMGSetPixel(dst, x, y, at(PixelTaps{src, x, y}));
}

// ---- Row kernels for the horizontal per-frame filters
//
// The word form is the portable kernel: red and blue ride in the two 16-bit
// lanes of one word, green in another, so each tap is one mask and one add
// (sums of up to 255 * 8 stay inside a lane). On x86 machines with AVX2 whole
// rows go through byte blocks, eight pixels a register.

constexpr int32_t ROW_REACH = 2;  // taps on each side

// Each 16-bit lane (values below 2^16) clamped to 255.
inline uint32_t clampLanes(uint32_t v) {
  const uint32_t over = (((v & 0xFF00FF00u) >> 8) + RED_BLUE) & 0x01000100u;  // bit 8 of a lane: value > 255
  return (v | (over - (over >> 8))) & RED_BLUE;
}

// One output word from p[-2] ... p[2].
struct GlowWord {
  int32_t s;  // 0 ... 8
  uint32_t operator()(const uint32_t* p) const {
    const uint32_t laneMask = (0xFFu >> s) * 0x10001u;  // a shifted channel, in both lanes
    const auto redBlue = [&](uint32_t n) { return ((n & RED_BLUE) >> s) & laneMask; };
    const auto green = [&](uint32_t n) { return ((n >> 8) & 0xFF) >> s; };
    const uint32_t rb = (p[0] & RED_BLUE) + redBlue(p[-2]) + redBlue(p[-1]) + redBlue(p[1]) + redBlue(p[2]);
    const uint32_t g = ((p[0] >> 8) & 0xFF) + green(p[-2]) + green(p[-1]) + green(p[1]) + green(p[2]);
    return clampLanes(rb) | clampLanes(g) << 8;
  }
};

struct GlareWord {
  uint32_t operator()(const uint32_t* p) const {
    const auto lanes = [p](uint32_t mask) {
      return (p[-2] & mask) + (p[-1] & mask) + ((p[0] & mask) << 2) + (p[1] & mask) + (p[2] & mask);
    };
    return ((lanes(RED_BLUE) >> 3) & RED_BLUE) | ((lanes(GREEN) >> 3) & GREEN);
  }
};

#if defined(PRAXI_X86_KERNELS)
[[gnu::target("avx2")]] inline __m256i loadAt(const uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

[[gnu::target("avx2")]] inline __m256i oddBits(__m256i x, __m256i y) {  // bit 0 of x + y
  return _mm256_and_si256(_mm256_xor_si256(x, y), _mm256_set1_epi8(1));
}

// The five taps of eight consecutive output words: p[x - 2] ... p[x + 2].
struct Taps {
  __m256i a, b, c, d, e;
};

[[gnu::target("avx2")]] inline Taps tapsAt(const uint32_t* p) {
  return {loadAt(p - 2), loadAt(p - 1), loadAt(p), loadAt(p + 1), loadAt(p + 2)};
}

// v moved up (toward higher columns) by `by` words, black coming in.
[[gnu::target("avx2")]] inline __m256i movedUp(__m256i v, int32_t by) {
  const __m256i order = by == 1 ? _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6) : _mm256_setr_epi32(0, 0, 0, 1, 2, 3, 4, 5);
  const __m256i keep = by == 1 ? _mm256_setr_epi32(0, -1, -1, -1, -1, -1, -1, -1)
                               : _mm256_setr_epi32(0, 0, -1, -1, -1, -1, -1, -1);
  return _mm256_and_si256(_mm256_permutevar8x32_epi32(v, order), keep);
}

// v moved down by `by` words, black coming in at the top.
[[gnu::target("avx2")]] inline __m256i movedDown(__m256i v, int32_t by) {
  const __m256i order = by == 1 ? _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7) : _mm256_setr_epi32(2, 3, 4, 5, 6, 7, 7, 7);
  const __m256i keep = by == 1 ? _mm256_setr_epi32(-1, -1, -1, -1, -1, -1, -1, 0)
                               : _mm256_setr_epi32(-1, -1, -1, -1, -1, -1, 0, 0);
  return _mm256_and_si256(_mm256_permutevar8x32_epi32(v, order), keep);
}

// The first and the last eight words of a row of at least 10, black outside.
[[gnu::target("avx2")]] inline Taps tapsFirst(const uint32_t* row) {
  const __m256i c = loadAt(row);
  return {movedUp(c, 2), movedUp(c, 1), c, loadAt(row + 1), loadAt(row + 2)};
}
[[gnu::target("avx2")]] inline Taps tapsLast(const uint32_t* row, int32_t width) {
  const uint32_t* p = row + width - 8;
  const __m256i c = loadAt(p);
  return {loadAt(p - 2), loadAt(p - 1), c, movedDown(c, 1), movedDown(c, 2)};
}

// A neighbour shifted by s is a 16-bit shift masked back to its byte;
// saturating byte adds clamp every channel on its own.
struct GlowBlock {
  __m128i count;
  __m256i lane;
  [[gnu::target("avx2")]] __m256i add(__m256i sum, __m256i n) const {
    return _mm256_adds_epu8(sum, _mm256_and_si256(_mm256_srl_epi16(n, count), lane));
  }
  [[gnu::target("avx2")]] __m256i operator()(const Taps& t) const { return add(add(add(add(t.c, t.a), t.b), t.d), t.e); }
};

// Floor averages need no widening: (a + b + d + e + 4c) >> 3 is
// avg(avg(avg(a, b), avg(d, e)), c) once the quarter gets back the carry its
// two halves lose when both are odd.
struct GlareBlock {
  [[gnu::target("avx2")]] __m256i operator()(const Taps& t) const {
    const __m256i oddLeft = oddBits(t.a, t.b), oddRight = oddBits(t.d, t.e);
    const __m256i left = _mm256_sub_epi8(_mm256_avg_epu8(t.a, t.b), oddLeft);    // floor((a + b) / 2)
    const __m256i right = _mm256_sub_epi8(_mm256_avg_epu8(t.d, t.e), oddRight);  // floor((d + e) / 2)
    // floor((left + right + carry) / 2): rounds up exactly when both halves dropped a bit
    const __m256i roundDown = _mm256_andnot_si256(_mm256_and_si256(oddLeft, oddRight), oddBits(left, right));
    const __m256i quarter = _mm256_sub_epi8(_mm256_avg_epu8(left, right), roundDown);
    return _mm256_sub_epi8(_mm256_avg_epu8(quarter, t.c), oddBits(quarter, t.c));
  }
};

[[gnu::target("avx2")]] inline void storeAt(uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_and_si256(v, _mm256_set1_epi32(0x00FFFFFF)));
}

// A whole row of at least 10 pixels, eight a block: the first and the last
// block take black taps outside the row; the blocks between them overlap
// where the width is not a multiple of eight, rewriting words with the same values.
template <class Block>
[[gnu::target("avx2")]] void blockRow(const uint32_t* in, uint32_t* out, int32_t width, const Block& block) {
  storeAt(out, block(tapsFirst(in)));
  for (int32_t x = ROW_REACH; x + 8 <= width - ROW_REACH; x += 8) storeAt(out + x, block(tapsAt(in + x)));
  if (width - 2 * ROW_REACH >= 8) {
    const int32_t x = width - ROW_REACH - 8;
    storeAt(out + x, block(tapsAt(in + x)));
  }
  storeAt(out + width - 8, block(tapsLast(in, width)));
}

[[gnu::target("avx2")]] void glowBlockRow(const uint32_t* in, uint32_t* out, int32_t width, int32_t s) {
  blockRow(in, out, width, GlowBlock{_mm_cvtsi32_si128(s), _mm256_set1_epi8(static_cast<char>(0xFF >> s))});
}

[[gnu::target("avx2")]] void glareBlockRow(const uint32_t* in, uint32_t* out, int32_t width) {
  blockRow(in, out, width, GlareBlock{});
}

bool hasAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#else
void glowBlockRow(const uint32_t*, uint32_t*, int32_t, int32_t) {}
void glareBlockRow(const uint32_t*, uint32_t*, int32_t) {}
bool hasAvx2() { return false; }
#endif

// The row kernels need both arrays, sizes that are not negative, and must not
// read what they write.
bool rowsApply(const IMG* src, const IMG* dst) {
  if (!imgk::hasPixels(src) || !imgk::hasPixels(dst)) return false;
  if (src->width < 0 || src->height < 0 || dst->width < 0 || dst->height < 0) return false;
  const auto begin = [](const IMG* img) { return reinterpret_cast<uintptr_t>(img->pixels); };
  const auto end = [&](const IMG* img) { return begin(img) + imgk::pixelCount(img) * sizeof(uint32_t); };
  return end(src) <= begin(dst) || end(dst) <= begin(src);
}

// Runs a horizontal filter over every row. With AVX2, rows of at least 10
// pixels written in full go through `blockRow`. Otherwise the word form runs
// straight over the pixels whose taps all lie inside the row, and the few at
// each end take their taps from a black-padded window.
template <class Word, class BlockRow>
void eachRow(const IMG* src, IMG* dst, Word word, BlockRow blockRow) {
  const int32_t rows = std::min(src->height, dst->height), cols = std::min(src->width, dst->width);
  const int32_t lo = std::min(ROW_REACH, cols), hi = std::max(lo, std::min(cols, src->width - ROW_REACH));
  const bool blocks = hasAvx2() && cols == src->width && cols >= 10;
  for (int32_t y = 0; y < rows; ++y) {
    const uint32_t* in = src->pixels + static_cast<size_t>(y) * static_cast<size_t>(src->width);
    uint32_t* out = dst->pixels + static_cast<size_t>(y) * static_cast<size_t>(dst->width);
    if (blocks) {
      blockRow(in, out, cols);
      continue;
    }
    for (int32_t x = lo; x < hi; ++x) out[x] = word(in + x);
    // Each end: at most 2 * reach output columns [first, last) and their taps.
    for (const auto& [first, last] : {std::pair{0, lo}, std::pair{hi, cols}}) {
      uint32_t window[4 * ROW_REACH];
      for (int32_t i = 0; i < last - first + 2 * ROW_REACH; ++i) {
        const int32_t at = first - ROW_REACH + i;
        window[i] = (at >= 0 && at < src->width) ? in[at] : 0;
      }
      for (int32_t x = first; x < last; ++x) out[x] = word(window + ROW_REACH + (x - first));
    }
  }
}

// ---- Spans

// Clips the span a0 ... a1 of line `at` (a row or column of `length` pixels,
// one of `lines`); false when nothing is left.
bool clipSpan(int32_t at, int32_t lines, int32_t length, int32_t& a0, int32_t& a1) {
  if (at < 0 || at >= lines) return false;
  a0 = std::max(a0, 0);
  a1 = std::min(a1, length - 1);
  return a0 <= a1;
}

uint32_t blend(uint32_t p, uint32_t colour, int32_t alpha) {
  const uint32_t a = static_cast<uint32_t>(alpha), keep = 256u - a;  // 32-bit products, as defined
  const uint32_t r = (((p & 0xFF0000u) * keep + (colour & 0xFF0000u) * a) >> 8) & 0xFF0000u;
  const uint32_t g = (((p & 0xFF00u) * keep + (colour & 0xFF00u) * a) >> 8) & 0xFF00u;
  const uint32_t b = ((p & 0xFFu) * keep + (colour & 0xFFu) * a) >> 8;
  return r | g | b;
}

// Applies op to every pixel of the clipped span; `step` is 1 along a row, the
// width down a column.
template <class Op>
void eachSpanPixel(IMG* img, bool row, int32_t at, int32_t a0, int32_t a1, Op op) {
  if (img == nullptr || img->pixels == nullptr) {
    report();
    return;
  }
  const int32_t lines = row ? img->height : img->width, length = row ? img->width : img->height;
  if (!clipSpan(at, lines, length, a0, a1)) return;
  const size_t width = static_cast<size_t>(img->width);
  const size_t step = row ? 1 : width;
  const size_t first = row ? static_cast<size_t>(at) * width + static_cast<size_t>(a0)
                           : static_cast<size_t>(a0) * width + static_cast<size_t>(at);
  const size_t count = static_cast<size_t>(a1 - a0) + 1;
  for (size_t i = 0; i < count; ++i) {
    uint32_t& p = img->pixels[first + i * step];
    p = op(p);
  }
}

bool refused(const IMG* src, const IMG* dst) {
  if (src != nullptr && dst != nullptr) return false;
  report();
  return true;
}

bool refused(const IMG* src, const IMG* dst, int32_t s) {
  if (src != nullptr && dst != nullptr && s >= 0) return false;
  report();
  return true;
}

}  // namespace

// ---- Per-pixel definitions of glow and glare

void imgk::glowPixels(const IMG* src, IMG* dst, int32_t s) {
  eachPixel(src, dst, [s](const PixelTaps& p) { return glowAt(p, s); });
}

void imgk::glarePixels(const IMG* src, IMG* dst) { eachPixel(src, dst, glareAt); }

// ---- Weighted averages

void IMGFXGlare3(const IMG* src, IMG* dst) {
  if (refused(src, dst)) return;
  eachPixel(src, dst, glare3At);
}

void IMGFXGlare(const IMG* src, IMG* dst) {
  if (refused(src, dst)) return;
  if (!rowsApply(src, dst)) {
    imgk::glarePixels(src, dst);
    return;
  }
  eachRow(src, dst, GlareWord{}, glareBlockRow);
}

void IMGFXGlare7(const IMG* src, IMG* dst) {
  if (refused(src, dst)) return;
  eachPixel(src, dst, glare7At);
}

void IMGFXMean3(const IMG* src, IMG* dst) {
  if (refused(src, dst)) return;
  eachPixel(src, dst, mean3At);
}

void IMGFXSmooth(const IMG* src, IMG* dst) {
  if (refused(src, dst)) return;
  eachPixel(src, dst, smoothAt);
}

void IMGFXBoxBlurH(const IMG* src, IMG* dst, int32_t r) {
  if (refused(src, dst)) return;
  if (r < 0) {  // no taps: every sum is 0
    eachPixel(src, dst, [](const PixelTaps&) { return 0u; });
    return;
  }
  eachPixel(src, dst, [r](const PixelTaps& p) { return boxBlurHAt(p, r); });
}

void IMGFXBoxBlur(const IMG* src, IMG* dst, int32_t r) {
  if (refused(src, dst, r)) return;
  eachPixel(src, dst, [r](const PixelTaps& p) { return boxBlurAt(p, r); });
}

// ---- Additive glows

void IMGFXGlow(const IMG* src, IMG* dst, int32_t s) {
  if (refused(src, dst, s)) return;
  if (!rowsApply(src, dst)) {
    imgk::glowPixels(src, dst, s);
    return;
  }
  const int32_t shift = std::min(s, NO_SHIFT_LEFT);
  eachRow(src, dst, GlowWord{shift},
          [shift](const uint32_t* in, uint32_t* out, int32_t width) { glowBlockRow(in, out, width, shift); });
}

void IMGFXGlow7(const IMG* src, IMG* dst, int32_t s) {
  if (refused(src, dst, s)) return;
  eachPixel(src, dst, [s](const PixelTaps& p) { return glow7At(p, s); });
}

void IMGFXGlowSquare(const IMG* src, IMG* dst, int32_t s) {
  if (refused(src, dst, s)) return;
  eachPixel(src, dst, [s](const PixelTaps& p) { return glowSquareAt(p, s); });
}

void IMGFXGlowSpan(const IMG* src, IMG* dst, int32_t r, int32_t s) {
  if (refused(src, dst, s)) return;
  eachPixel(src, dst, [r, s](const PixelTaps& p) { return glowSpanAt(p, r, s); });
}

// ---- Spans

void IMGFXHLine(IMG* img, int32_t y, int32_t x0, int32_t x1, uint32_t colour) {
  eachSpanPixel(img, true, y, x0, x1, [colour](uint32_t) { return colour; });
}

void IMGFXVLine(IMG* img, int32_t x, int32_t y0, int32_t y1, uint32_t colour) {
  eachSpanPixel(img, false, x, y0, y1, [colour](uint32_t) { return colour; });
}

void IMGFXHLineBlend(IMG* img, int32_t y, int32_t x0, int32_t x1, uint32_t colour, int32_t alpha) {
  eachSpanPixel(img, true, y, x0, x1, [colour, alpha](uint32_t p) { return blend(p, colour, alpha); });
}

void IMGFXVLineBlend(IMG* img, int32_t x, int32_t y0, int32_t y1, uint32_t colour, int32_t alpha) {
  eachSpanPixel(img, false, x, y0, y1, [colour, alpha](uint32_t p) { return blend(p, colour, alpha); });
}

// ---- Copies of the IMG drawing operations

void IMGFXFade(IMG* img, uint32_t colour) { imgk::fade(img, colour, report); }

void IMGFXFillRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  imgk::fillRect(img, x, y, w, h, colour, report);
}

void IMGFXRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  imgk::rect(img, x, y, w, h, colour, report);
}

void IMGFXCircle(IMG* img, int32_t cx, int32_t cy, int32_t r, uint32_t colour) {
  imgk::circle(img, cx, cy, r, colour, report);
}

void IMGFXInvert(IMG* img) { imgk::invert(img, report); }

void IMGFXInvertRect(IMG* img, int32_t x, int32_t y, int32_t w, int32_t h) {
  imgk::invertRect(img, x, y, w, h, report);
}

void IMGFXClipLine(IMG* img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  imgk::clipLine(img, x0, y0, x1, y1, colour, report);
}

int32_t* IMGFXLinePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return imgk::linePoints(x0, y0, x1, y1, report);
}

// ==== Copies of the IMG compositing and resampling operations (kernels in IMGCompose)

void IMGFXCopyRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  imgk::copyRect(src, dst, sx, sy, dx, dy, w, h, imgk::RectOp::Copy, report);
}

void IMGFXAddRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  imgk::copyRect(src, dst, sx, sy, dx, dy, w, h, imgk::RectOp::Add, report);
}

void IMGFXAddRectSat(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  imgk::copyRect(src, dst, sx, sy, dx, dy, w, h, imgk::RectOp::AddSat, report);
}

void IMGFXCopyRectSpaced(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h,
                         int32_t stepx, int32_t stepy) {
  imgk::copyRectSpaced(src, dst, sx, sy, dx, dy, w, h, stepx, stepy, report);
}

void IMGFXBlendHalf(const IMG* src, IMG* dst, int32_t x, int32_t y) { imgk::blendHalf(src, dst, x, y, report); }

void IMGFXCopyRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset) {
  imgk::copyRowWrap(src, dst, srcRow, dstRow, offset, imgk::LineOp::Keyed, report);
}

void IMGFXOrRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset) {
  imgk::copyRowWrap(src, dst, srcRow, dstRow, offset, imgk::LineOp::Or, report);
}

void IMGFXCopyColumnWrap(const IMG* src, IMG* dst, int32_t srcCol, int32_t dstCol, int32_t offset) {
  imgk::copyColumnWrap(src, dst, srcCol, dstCol, offset, report);
}

void IMGFXCopyRow(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow) {
  imgk::copyRow(src, dst, srcRow, dstRow, report);
}

void IMGFXAnd(const IMG* mask, IMG* img) { imgk::andImages(mask, img, report); }

// Centred run tables do not add up to whole rows, so the effects module's
// scaling samples each destination pixel's centre instead of walking runs.
void IMGFXScale(const IMG* src, IMG* dst) { imgk::scale(src, dst, imgk::Sampling::PixelCentres, report); }

IMG* IMGFXRotate(const IMG* src, int32_t angle) { return imgk::rotate(src, angle, report); }

int32_t* IMGFXRunTable(int32_t a, int32_t b) { return imgk::runTable(a, b, imgk::RunStart::Half, report); }

int32_t* IMGFXRunTableMirror(int32_t a, int32_t b) { return imgk::runTableMirror(a, b, imgk::RunStart::Half, report); }

int32_t IMGFXFindText(const char* text, const char* pattern) { return imgk::findText(text, pattern, report); }

}  // namespace praxi
