// IMGFX: full-image filters, blended spans and IMGFX-reporting copies of the
// IMG drawing operations.
//
// Depends on IMG (pixel access, record) and the shared kernels of IMGKernels
// and IMGCompose. Each filter is a per-pixel formula over IMGGetPixel taps,
// stored through IMGSetPixel in the defined visiting order. The per-frame
// filters (glow, glare) also have row kernels, used whenever source and
// destination are different arrays: a portable word form and byte blocks of
// sixteen pixels (AVX-512BW), eight (AVX2) or four (SSE2, and WebAssembly SIMD
// in the browser), the widest the machine runs; all give the words of the
// formula, borders included.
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
#elif defined(PRAXI_SSE2_KERNELS)
#include <emmintrin.h>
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
// (sums of up to 255 * 8 stay inside a lane). With SSE2 (WebAssembly SIMD),
// AVX2 or AVX-512BW whole rows go through byte blocks, four, eight or sixteen
// pixels a register (IMGFXBlocks.h).

constexpr int32_t ROW_REACH = 2;  // taps on each side

// The rows a byte-block kernel runs over, all in one call so that its
// constants are set up once: `count` rows of `width` words, each row
// `inStride` (`outStride`) words after the last.
struct Rows {
  const uint32_t* in;
  uint32_t* out;
  int32_t count, width;
  size_t inStride, outStride;
};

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

[[maybe_unused]] constexpr uint32_t LOW_BYTES = 0x00FFFFFFu;  // the three channels of a word

#if defined(PRAXI_SSE2_KERNELS)
// ---- SSE2 (WebAssembly SIMD in the browser): four pixels a register

constexpr bool SSE2_BLOCKS = true;

struct Reg4 {
  using V = __m128i;
  static constexpr int32_t WORDS = 4;

  static V zero() { return _mm_setzero_si128(); }
  static V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  // No masked loads and stores: the words at a row's end go through a
  // black-padded copy, so nothing past them is read or written.
  static V loadFirst(const uint32_t* p, int32_t n) {
    uint32_t words[WORDS] = {};
    std::copy_n(p, std::min(n, WORDS), words);
    return load(words);
  }
  static void storeFirst(uint32_t* p, int32_t n, V v) {
    uint32_t words[WORDS];
    store(words, v);
    std::copy_n(words, std::min(n, WORDS), p);
  }
  // The four words of hi:lo from word n of lo on, 0 < n < 4.
  template <int N>
  static V wordsFrom(V lo, V hi) {
    using Words = int32_t __attribute__((vector_size(16)));
    return reinterpret_cast<V>(
        __builtin_shufflevector(reinterpret_cast<Words>(lo), reinterpret_cast<Words>(hi), N, N + 1, N + 2, N + 3));
  }

  static V bytes(char b) { return _mm_set1_epi8(b); }
  static V words(uint32_t w) { return _mm_set1_epi32(static_cast<int>(w)); }
  static V avg(V a, V b) { return _mm_avg_epu8(a, b); }
  static V addSat(V a, V b) { return _mm_adds_epu8(a, b); }
  static V sub8(V a, V b) { return _mm_sub_epi8(a, b); }
  template <int N>
  static V shiftRight16(V v) {
    return _mm_srli_epi16(v, N);
  }
};

namespace sse2 {
using Reg = Reg4;
#define PRAXI_BLOCKS_TARGET
#include "imaging/IMGFXBlocks.h"
#undef PRAXI_BLOCKS_TARGET
}  // namespace sse2
#else
constexpr bool SSE2_BLOCKS = false;  // x86 builds for machines before SSE2 have the wider blocks only
namespace sse2 {
void glowBlocks(const Rows&, int32_t) {}
void glareBlocks(const Rows&) {}
}  // namespace sse2
#endif

#if defined(PRAXI_X86_KERNELS)
// ---- AVX2: eight pixels a register

struct Reg8 {
  using V = __m256i;
  static constexpr int32_t WORDS = 8;

  // The lanes of the first n words of a block (n may exceed 8 or be below 1).
  [[gnu::target("avx2")]] static V firstLanes(int32_t n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }

  [[gnu::target("avx2")]] static V zero() { return _mm256_setzero_si256(); }
  [[gnu::target("avx2")]] static V load(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  [[gnu::target("avx2")]] static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  // The first n words at p, black after them; nothing past them is read (written).
  [[gnu::target("avx2")]] static V loadFirst(const uint32_t* p, int32_t n) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), firstLanes(n));
  }
  [[gnu::target("avx2")]] static void storeFirst(uint32_t* p, int32_t n, V v) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), firstLanes(n), v);
  }
  // The eight words of hi:lo from word n of lo on, 0 < n < 8: byte shifts
  // stay within 128-bit halves, so they join the halves across the middle.
  template <int N>
  [[gnu::target("avx2")]] static V wordsFrom(V lo, V hi) {
    const V middle = _mm256_permute2x128_si256(lo, hi, 0x21);  // lo's high half, hi's low half
    if constexpr (N < 4) {
      return _mm256_alignr_epi8(middle, lo, 4 * N);
    } else {
      return _mm256_alignr_epi8(hi, middle, 4 * (N - 4));
    }
  }

  [[gnu::target("avx2")]] static V bytes(char b) { return _mm256_set1_epi8(b); }
  [[gnu::target("avx2")]] static V words(uint32_t w) { return _mm256_set1_epi32(static_cast<int>(w)); }
  [[gnu::target("avx2")]] static V avg(V a, V b) { return _mm256_avg_epu8(a, b); }
  [[gnu::target("avx2")]] static V addSat(V a, V b) { return _mm256_adds_epu8(a, b); }
  [[gnu::target("avx2")]] static V sub8(V a, V b) { return _mm256_sub_epi8(a, b); }
  template <int N>
  [[gnu::target("avx2")]] static V shiftRight16(V v) {
    return _mm256_srli_epi16(v, N);
  }
};

namespace avx2 {
using Reg = Reg8;
#define PRAXI_BLOCKS_TARGET [[gnu::target("avx2")]]
#include "imaging/IMGFXBlocks.h"
#undef PRAXI_BLOCKS_TARGET
}  // namespace avx2

// ---- AVX-512BW: sixteen pixels a register
//
// The shape of IMGFXBlocks.h with masks and three-input logic of its own; the
// taps on both sides come in from the neighbours' registers (overlapping
// loads straddle cache lines).

namespace avx512 {

constexpr uint64_t LOW_BYTE_LANES = 0x7777777777777777u;  // byte mask of the three channels of every word
// vpternlog truth tables of the three operands, to combine into the function wanted
constexpr int32_t TERN_X = 0xF0, TERN_Y = 0xCC, TERN_Z = 0xAA;

struct Taps16 {
  __m512i a, b, c, d, e;
};

inline __mmask16 firstLanes16(int32_t n) {  // n >= 1
  return static_cast<__mmask16>(n >= 16 ? 0xFFFFu : (1u << n) - 1);
}

// The words of hi:lo from word n of lo on (the zero-masking form: GCC's plain
// one warns about its undefined pass-through operand).
template <int N>
[[gnu::target("avx512f,avx512bw")]] inline __m512i wordsFrom(__m512i hi, __m512i lo) {
  return _mm512_maskz_alignr_epi32(0xFFFF, hi, lo, N);
}

[[gnu::target("avx512f,avx512bw")]] inline Taps16 tapsBetween16(__m512i left, __m512i c, __m512i right) {
  return {wordsFrom<14>(c, left), wordsFrom<15>(c, left), c, wordsFrom<1>(right, c), wordsFrom<2>(right, c)};
}

struct GlowBlock16 {
  __m128i count;
  __m512i lane;
  [[gnu::target("avx512f,avx512bw")]] __m512i shifted(__m512i n) const {
    return _mm512_and_si512(_mm512_srl_epi16(n, count), lane);
  }
  [[gnu::target("avx512f,avx512bw")]] __m512i operator()(const Taps16& t) const {
    const __m512i sum =
        _mm512_adds_epu8(_mm512_adds_epu8(_mm512_adds_epu8(t.c, shifted(t.a)), shifted(t.b)), shifted(t.d));
    return _mm512_maskz_adds_epu8(LOW_BYTE_LANES, sum, shifted(t.e));
  }
};

// As GlareBlock (IMGFXBlocks.h), the four odd tests folded into three
// vpternlogs; the final subtraction saturates where the top byte is already
// cleared.
struct GlareBlock16 {
  [[gnu::target("avx512f,avx512bw")]] __m512i operator()(const Taps16& t) const {
    const __m512i u1 = _mm512_avg_epu8(t.a, t.b), u2 = _mm512_avg_epu8(t.d, t.e), m = _mm512_avg_epu8(u1, u2);
    const __m512i oddPairs =
        _mm512_ternarylogic_epi32(t.a, t.b, _mm512_xor_si512(t.d, t.e), (TERN_X ^ TERN_Y) | TERN_Z);
    const __m512i oddHalves = _mm512_ternarylogic_epi32(oddPairs, u1, u2, TERN_X | (TERN_Y ^ TERN_Z));
    const __m512i odd = _mm512_ternarylogic_epi32(oddHalves, m, t.c, TERN_X | (TERN_Y ^ TERN_Z));
    return _mm512_subs_epu8(_mm512_maskz_avg_epu8(LOW_BYTE_LANES, m, t.c), _mm512_and_si512(odd, _mm512_set1_epi8(1)));
  }
};

// A whole row, any width, each block between its neighbours' registers; the
// first and last blocks take black beyond the row.
template <class Block>
[[gnu::target("avx512f,avx512bw")]] inline void blockRow16(const uint32_t* in, uint32_t* out, int32_t width,
                                                           const Block& block) {
  __m512i left = _mm512_setzero_si512(), c = _mm512_maskz_loadu_epi32(firstLanes16(width), in);
  int32_t x = 0;
  for (; x + 32 <= width; x += 16) {
    const __m512i right = _mm512_loadu_si512(in + x + 16);
    _mm512_storeu_si512(out + x, block(tapsBetween16(left, c, right)));
    left = c, c = right;
  }
  for (; x < width; x += 16) {
    const __m512i right =
        x + 16 < width ? _mm512_maskz_loadu_epi32(firstLanes16(width - x - 16), in + x + 16) : _mm512_setzero_si512();
    _mm512_mask_storeu_epi32(out + x, firstLanes16(width - x), block(tapsBetween16(left, c, right)));
    left = c, c = right;
  }
}

template <class Block>
[[gnu::target("avx512f,avx512bw")]] void blockRows16(const Rows& rows, const Block& block) {
  for (int32_t y = 0; y < rows.count; ++y)
    blockRow16(rows.in + static_cast<size_t>(y) * rows.inStride, rows.out + static_cast<size_t>(y) * rows.outStride,
               rows.width, block);
}

[[gnu::target("avx512f,avx512bw")]] void glowBlocks(const Rows& rows, int32_t s) {
  blockRows16(rows, GlowBlock16{_mm_cvtsi32_si128(s), _mm512_set1_epi8(static_cast<char>(0xFF >> s))});
}

[[gnu::target("avx512f,avx512bw")]] void glareBlocks(const Rows& rows) { blockRows16(rows, GlareBlock16{}); }

}  // namespace avx512
#else
namespace avx2 {
void glowBlocks(const Rows&, int32_t) {}
void glareBlocks(const Rows&) {}
}  // namespace avx2
namespace avx512 {
void glowBlocks(const Rows&, int32_t) {}
void glareBlocks(const Rows&) {}
}  // namespace avx512
#endif

// The form the row kernels take when asked for `kernels`: the widest at or
// below it that this machine runs and this build has.
imgk::RowKernels formFor(imgk::RowKernels kernels) {
  const imgk::RowKernels k = std::min(kernels, imgk::rowKernels());
  return (k == imgk::RowKernels::Sse2 && !SSE2_BLOCKS) ? imgk::RowKernels::Words : k;
}

void glowBlocks(imgk::RowKernels k, const Rows& rows, int32_t s) {
  if (k == imgk::RowKernels::Avx512) {
    avx512::glowBlocks(rows, s);
  } else if (k == imgk::RowKernels::Avx2) {
    avx2::glowBlocks(rows, s);
  } else {
    sse2::glowBlocks(rows, s);
  }
}

void glareBlocks(imgk::RowKernels k, const Rows& rows) {
  if (k == imgk::RowKernels::Avx512) {
    avx512::glareBlocks(rows);
  } else if (k == imgk::RowKernels::Avx2) {
    avx2::glareBlocks(rows);
  } else {
    sse2::glareBlocks(rows);
  }
}

// The row kernels need both arrays, sizes that are not negative, and must not
// read what they write.
bool rowsApply(const IMG* src, const IMG* dst) {
  if (!imgk::hasPixels(src) || !imgk::hasPixels(dst)) return false;
  if (src->width < 0 || src->height < 0 || dst->width < 0 || dst->height < 0) return false;
  const auto begin = [](const IMG* img) { return reinterpret_cast<uintptr_t>(img->pixels); };
  const auto end = [&](const IMG* img) { return begin(img) + imgk::pixelCount(img) * sizeof(uint32_t); };
  return end(src) <= begin(dst) || end(dst) <= begin(src);
}

// Runs a horizontal filter over every row. With byte blocks, when the rows
// are written in full, all go through `blockRows`. Otherwise the word form
// runs straight over the pixels whose taps all lie inside the row, and the few
// at each end take their taps from a black-padded window.
template <class Word, class BlockRows>
void eachRow(const IMG* src, IMG* dst, Word word, bool byteBlocks, BlockRows blockRows) {
  const int32_t rows = std::min(src->height, dst->height), cols = std::min(src->width, dst->width);
  if (byteBlocks && cols == src->width) {
    blockRows(
        Rows{src->pixels, dst->pixels, rows, cols, static_cast<size_t>(src->width), static_cast<size_t>(dst->width)});
    return;
  }
  const int32_t lo = std::min(ROW_REACH, cols), hi = std::max(lo, std::min(cols, src->width - ROW_REACH));
  for (int32_t y = 0; y < rows; ++y) {
    const uint32_t* in = src->pixels + static_cast<size_t>(y) * static_cast<size_t>(src->width);
    uint32_t* out = dst->pixels + static_cast<size_t>(y) * static_cast<size_t>(dst->width);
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

// ---- Per-pixel definitions of glow and glare, and their row kernels

void imgk::glowPixels(const IMG* src, IMG* dst, int32_t s) {
  eachPixel(src, dst, [s](const PixelTaps& p) { return glowAt(p, s); });
}

void imgk::glarePixels(const IMG* src, IMG* dst) { eachPixel(src, dst, glareAt); }

void imgk::glowRows(const IMG* src, IMG* dst, int32_t s, RowKernels kernels) {
  if (!rowsApply(src, dst)) {
    glowPixels(src, dst, s);
    return;
  }
  const RowKernels k = formFor(kernels);
  const int32_t shift = std::min(s, NO_SHIFT_LEFT);
  eachRow(src, dst, GlowWord{shift}, k != RowKernels::Words,
          [k, shift](const Rows& rows) { glowBlocks(k, rows, shift); });
}

void imgk::glareRows(const IMG* src, IMG* dst, RowKernels kernels) {
  if (!rowsApply(src, dst)) {
    glarePixels(src, dst);
    return;
  }
  const RowKernels k = formFor(kernels);
  eachRow(src, dst, GlareWord{}, k != RowKernels::Words, [k](const Rows& rows) { glareBlocks(k, rows); });
}

// ---- Weighted averages

void IMGFXGlare3(const IMG* src, IMG* dst) {
  if (refused(src, dst)) return;
  eachPixel(src, dst, glare3At);
}

void IMGFXGlare(const IMG* src, IMG* dst) {
  if (refused(src, dst)) return;
  imgk::glareRows(src, dst, imgk::rowKernels());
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
  imgk::glowRows(src, dst, s, imgk::rowKernels());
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

// ---- Copies of the IMG compositing and resampling operations (kernels in IMGCompose)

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
