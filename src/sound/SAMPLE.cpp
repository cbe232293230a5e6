// SAMPLE: growable array of signed 32-bit values; its text form and raw PCM
// input/output are in SAMPLEText.cpp.
//
// Depends only on the C library (calloc/free).
// Values wrap modulo 2^32, so every sum, product and left shift runs in
// uint32_t and converts back.
#include "sound/SAMPLE.h"

#include "base/IDENT.h"
#include "base/WRAP.h"
#include "sound/SAMPLEStorage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t SAMPLEDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT SAMPLE_IDENT = {"SAMPLE", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (SAMPLEDebug) std::fputs("SAMPLE error\n", stdout);
}

using samplek::INITIAL_CAPACITY;
using samplek::newSized;
using samplek::usable;

// A new sample holding count values copied from `values`.
SAMPLE* newFrom(const int32_t* values, int32_t count) {
  SAMPLE* s = newSized(count, count > 0 ? count : INITIAL_CAPACITY);
  if (s != nullptr && count > 0) std::memcpy(s->data, values, static_cast<size_t>(count) * sizeof(int32_t));
  return s;
}

// ---- Line walk
// The stepping of SAMPLELine in closed form. Value m of the walk (index
// x0 + 1 + m) is y0 + step * n(m), where n counts the unit steps taken so
// far: ceil((dy / 2 + m * dy) / dx) for a steep line (dx <= dy), and
// floor(((m + 1) * dy - dx / 2) / dx) + 1 for a shallow one. The error term
// e lies in (threshold - dx, threshold]; k values on it moves by k * dy =
// Q * dx + R, so n grows by Q, or Q + 1 exactly when e + R passes the
// threshold (0 steep, -1 shallow). One value at a time is the definition's
// own loop; four lanes at a time need no division inside the loop.
struct LineWalk {
  int64_t dx, dy, step, threshold;
};

// Value and error term of value m of the walk.
void lineState(const LineWalk& w, int32_t y0, int64_t m, int64_t& v, int64_t& e) {
  int64_t n = 0;
  if (w.threshold == 0) {
    const int64_t a = (w.dy >> 1) + m * w.dy;
    n = (a + w.dx - 1) / w.dx;
    e = a - n * w.dx;
  } else {
    const int64_t a = (m + 1) * w.dy - (w.dx >> 1);  // above -dx
    n = (a < 0 ? -1 : a / w.dx) + 1;
    e = a - n * w.dx;
  }
  v = y0 + w.step * n;
}

#if defined(__SSE2__)
// Writes the first values of the walk four at a time into values[0 ...];
// returns how many it wrote (a multiple of 4, 0 when the walk is too short
// or its numbers too large for 32-bit lanes).
int64_t lineBlocks(const LineWalk& w, int32_t y0, int32_t* values) {
  constexpr int64_t LIMIT = int64_t{1} << 28;  // keeps 4 * dy and every lane value in 32 bits
  const int64_t y1 = y0 + w.step * w.dy;
  if (w.dx < 4 || w.dx >= LIMIT || w.dy >= LIMIT || y0 <= -LIMIT || y0 >= LIMIT || y1 <= -LIMIT || y1 >= LIMIT)
    return 0;
  int32_t lanes[2][4];
  for (int32_t l = 0; l < 4; ++l) {
    int64_t v = 0, e = 0;
    lineState(w, y0, l, v, e);
    lanes[0][l] = static_cast<int32_t>(v);
    lanes[1][l] = static_cast<int32_t>(e);
  }
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes[0]));
  __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes[1]));
  const int64_t q = 4 * w.dy / w.dx, r = 4 * w.dy % w.dx;
  const __m128i rest = _mm_set1_epi32(static_cast<int32_t>(r)), dx = _mm_set1_epi32(static_cast<int32_t>(w.dx));
  const __m128i threshold = _mm_set1_epi32(static_cast<int32_t>(w.threshold));
  const __m128i steps = _mm_set1_epi32(static_cast<int32_t>(w.step * q)),
                step = _mm_set1_epi32(static_cast<int32_t>(w.step));
  int64_t m = 0;
  for (; m + 4 <= w.dx; m += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values + m), v);
    e = _mm_add_epi32(e, rest);
    const __m128i extra = _mm_cmpgt_epi32(e, threshold);
    v = _mm_add_epi32(v, _mm_add_epi32(steps, _mm_and_si128(extra, step)));
    e = _mm_sub_epi32(e, _mm_and_si128(extra, dx));
  }
  return m;
}
#else
int64_t lineBlocks(const LineWalk&, int32_t, int32_t*) { return 0; }
#endif

}  // namespace

SAMPLE* samplek::newSized(int32_t size, int32_t capacity) {
  SAMPLE* s = static_cast<SAMPLE*>(std::calloc(1, sizeof(SAMPLE)));
  if (s == nullptr) return nullptr;
  s->data = static_cast<int32_t*>(std::calloc(static_cast<size_t>(capacity), sizeof(int32_t)));
  if (s->data == nullptr) {
    std::free(s);
    return nullptr;
  }
  s->capacity = capacity;
  s->size = size;
  return s;
}

// ---- Storage and life cycle

SAMPLE* SAMPLENew() {
  SAMPLE* s = newSized(0, INITIAL_CAPACITY);
  if (s == nullptr) report();
  return s;
}

void SAMPLEFree(SAMPLE** s) {
  if (s == nullptr || *s == nullptr) return report();
  std::free((*s)->data);
  std::free(*s);
  *s = nullptr;
}

SAMPLE* SAMPLEReserve(SAMPLE* s, int32_t n) {
  if (s == nullptr || n < 1) {
    report();
    return nullptr;
  }
  int32_t* data = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n), sizeof(int32_t)));
  if (data == nullptr) {
    report();
    return nullptr;
  }
  const int32_t kept = std::min(s->size, n);
  if (s->data != nullptr && kept > 0) std::memcpy(data, s->data, static_cast<size_t>(kept) * sizeof(int32_t));
  std::free(s->data);
  s->data = data;
  s->capacity = n;
  s->size = kept;
  return s;
}

void SAMPLESetSize(SAMPLE* s, int32_t n) {
  if (s == nullptr || n < 0) return report();
  if (n > s->capacity && SAMPLEReserve(s, n) == nullptr) return;
  s->size = n;
}

// ---- Element access

int32_t SAMPLEGet(const SAMPLE* s, int32_t i) {
  if (!usable(s) || i < 0 || i >= s->size) {
    report();
    return 0;
  }
  return s->data[i];
}

void SAMPLESet(SAMPLE* s, int32_t i, int32_t v) {
  if (!usable(s) || i < 0 || i >= s->size) return report();
  s->data[i] = v;
}

void SAMPLEClear(SAMPLE* s) {
  if (!usable(s)) return report();
  std::fill_n(s->data, s->size, 0);
}

int32_t SAMPLEFind(const SAMPLE* s, int32_t key, int32_t from) {
  if (!usable(s) || from < 0 || from >= s->size) {
    report();
    return -1;
  }
  for (int32_t i = from; i < s->size; ++i)
    if (s->data[i] == key) return i;
  return -1;
}

void SAMPLEInsertValue(SAMPLE* s, int32_t v, int32_t i) {
  if (s == nullptr || i < 0 || i > s->size) return report();
  if (s->size >= s->capacity) {
    // A record with no array yet starts at the usual capacity.
    if (s->capacity > INT32_MAX / 2) return report();
    if (SAMPLEReserve(s, s->capacity > 0 ? s->capacity * 2 : INITIAL_CAPACITY) == nullptr) return;
  }
  std::memmove(s->data + i + 1, s->data + i, static_cast<size_t>(s->size - i) * sizeof(int32_t));
  s->data[i] = v;
  ++s->size;
}

void SAMPLERemove(SAMPLE* s, int32_t i) {
  if (!usable(s) || i < 0 || i >= s->size) return report();
  std::memmove(s->data + i, s->data + i + 1, static_cast<size_t>(s->size - i - 1) * sizeof(int32_t));
  --s->size;
}

// ---- Block operations

void SAMPLECopyRange(const SAMPLE* src, SAMPLE* dst, int32_t count, int32_t from, int32_t to) {
  if (!usable(src) || !usable(dst) || from < 0 || to < 0 || int64_t{from} + count > src->size ||
      int64_t{to} + count > dst->size)
    return report();
  if (count <= 0) return;
  // memmove copies backwards exactly when the ranges overlap with from < to.
  std::memmove(dst->data + to, src->data + from, static_cast<size_t>(count) * sizeof(int32_t));
}

void SAMPLEInsert(SAMPLE* dst, const SAMPLE* src, int32_t pos) {
  if (dst == nullptr || !usable(src) || pos < 0 || pos > dst->size) return report();
  const int64_t total = int64_t{dst->size} + src->size;
  if (total > INT32_MAX) return report();
  if (total == 0) return;
  // Inserting a sample into itself: take its values before the array moves.
  SAMPLE* copy = src == dst ? SAMPLECopy(src) : nullptr;
  if (src == dst && copy == nullptr) return report();
  const SAMPLE* from = copy != nullptr ? copy : src;
  const int32_t n = from->size;
  const int32_t oldSize = dst->size;
  if (SAMPLEReserve(dst, static_cast<int32_t>(total)) == nullptr) {
    SAMPLEFree(&copy);
    return;
  }
  std::memmove(dst->data + pos + n, dst->data + pos, static_cast<size_t>(oldSize - pos) * sizeof(int32_t));
  if (n > 0) std::memcpy(dst->data + pos, from->data, static_cast<size_t>(n) * sizeof(int32_t));
  dst->size = static_cast<int32_t>(total);
  SAMPLEFree(&copy);
}

SAMPLE* SAMPLEExtract(const SAMPLE* s, int32_t from, int32_t to) {
  if (!usable(s)) {
    report();
    return nullptr;
  }
  to = std::min(to, s->size);
  from = std::max(from, 0);
  if (from > to) {
    report();
    return nullptr;
  }
  SAMPLE* out = newFrom(s->data + from, to - from);
  if (out == nullptr) report();
  return out;
}

SAMPLE* SAMPLECopy(const SAMPLE* s) {
  if (!usable(s)) {
    report();
    return nullptr;
  }
  SAMPLE* out = newFrom(s->data, s->size);
  if (out == nullptr) report();
  return out;
}

void SAMPLERotateLeft(SAMPLE* s, int32_t k) {
  if (!usable(s) || s->size == 0 || k < 0) return report();
  std::rotate(s->data, s->data + k % s->size, s->data + s->size);
}

void SAMPLERotateRight(SAMPLE* s, int32_t k) {
  if (!usable(s) || s->size == 0 || k < 0) return report();
  std::rotate(s->data, s->data + (s->size - k % s->size) % s->size, s->data + s->size);
}

void SAMPLEReverse(SAMPLE* s) {
  if (!usable(s)) return report();
  std::reverse(s->data, s->data + s->size);
}

void SAMPLEResample(SAMPLE* s, int32_t m) {
  // An empty sample has nothing to repeat or keep.
  if (!usable(s) || m < 1 || m == s->size || s->size == 0) return report();
  int32_t* data = static_cast<int32_t*>(std::calloc(static_cast<size_t>(m), sizeof(int32_t)));
  if (data == nullptr) return report();
  const int32_t n = s->size;
  if (m > n) {
    // Error term walk: each old value repeats about m / n times.
    int64_t e = int64_t{n} - m;
    int32_t j = 0;
    for (int32_t i = 0; i < m; ++i) {
      if (e > 0) {
        e -= m;
        ++j;
      }
      data[i] = s->data[j];
      e += n;
    }
  } else {
    // Keep value floor(i * n / m): m of the n, evenly spread, in order.
    for (int32_t i = 0; i < m; ++i) data[i] = s->data[int64_t{i} * n / m];
  }
  std::free(s->data);
  s->data = data;
  s->size = m;
  s->capacity = m;
}

// ---- Arithmetic

void SAMPLEAdd(SAMPLE* d, const SAMPLE* s) {
  if (!usable(d) || !usable(s)) return report();
  const int32_t n = std::min(d->size, s->size);
  for (int32_t i = 0; i < n; ++i) d->data[i] = wrap::add(d->data[i], s->data[i]);
}

void SAMPLEMultiply(SAMPLE* d, const SAMPLE* s) {
  if (!usable(d) || !usable(s)) return report();
  const int32_t n = std::min(d->size, s->size);
  for (int32_t i = 0; i < n; ++i) d->data[i] = wrap::mul(d->data[i], s->data[i]);
}

void SAMPLEScale(SAMPLE* s, int32_t k) {
  if (!usable(s)) return report();
  for (int32_t i = 0; i < s->size; ++i) s->data[i] = wrap::mul(s->data[i], k);
}

void SAMPLEShiftRight(SAMPLE* s, int32_t n) {
  if (!usable(s) || n < 0 || n > 32) return report();
  // A shift by 32 fills every bit with the sign, as shifting twice by 16 would.
  // Locals: a store through data could otherwise be the size itself, which
  // keeps the loop from running on whole vectors.
  const int32_t first = std::min(n, 31), rest = n - first;
  int32_t* data = s->data;
  const int32_t size = s->size;
  for (int32_t i = 0; i < size; ++i) data[i] = (data[i] >> first) >> rest;
}

void SAMPLEShiftLeft(SAMPLE* s, int32_t n) {
  if (!usable(s) || n < 0 || n > 32) return report();
  for (int32_t i = 0; i < s->size; ++i)
    s->data[i] = n == 32 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(s->data[i]) << n);
}

void SAMPLENormalize(SAMPLE* s, int32_t lo, int32_t hi) {
  if (!usable(s) || s->size == 0) return report();
  const auto [minIt, maxIt] = std::minmax_element(s->data, s->data + s->size);
  const int32_t min = *minIt, max = *maxIt;
  if (min == max) return report();
  // 32-bit throughout; INT32_MIN / -1 wraps instead of trapping.
  const int32_t span = wrap::sub(max, min);
  const int32_t f = wrap::div(wrap::mul(wrap::sub(hi, lo), 65536), span);
  for (int32_t i = 0; i < s->size; ++i) s->data[i] = wrap::add(lo, wrap::mul(wrap::sub(s->data[i], min), f) >> 16);
}

int32_t SAMPLEMin(const SAMPLE* s) {
  if (!usable(s) || s->size == 0) {
    report();
    return 0;
  }
  return *std::min_element(s->data, s->data + s->size);
}

int32_t SAMPLEMax(const SAMPLE* s) {
  if (!usable(s) || s->size == 0) {
    report();
    return 0;
  }
  return *std::max_element(s->data, s->data + s->size);
}

void SAMPLELine(SAMPLE* s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  if (!usable(s) || x0 < 0 || x1 >= s->size) return report();
  // 64-bit error terms: a rise of more than 2^31 still runs the right way.
  const int64_t dx = int64_t{x1} - x0;
  int64_t dy = int64_t{y1} - y0;
  const int64_t step = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  dy = dy < 0 ? -dy : dy;
  s->data[x0] = y0;
  if (dx == 0) return;
  const LineWalk walk = {dx, dy, step, dx > dy ? -1 : 0};
  int32_t* values = s->data + x0 + 1;  // value m of the walk, m = 0 ... dx - 1
  int64_t m = lineBlocks(walk, y0, values);
  int64_t v = 0, e = 0;
  lineState(walk, y0, m, v, e);
  const int64_t q = dy / dx, r = dy % dx;
  for (; m < dx; ++m) {
    values[m] = static_cast<int32_t>(v);
    e += r;
    const bool extra = e > walk.threshold;
    v += (q + extra) * step;
    e -= extra ? dx : 0;
  }
}

// ---- Comparison

bool SAMPLEEqual(const SAMPLE* a, const SAMPLE* b) {
  if (!usable(a) || !usable(b) || a->size != b->size) return false;
  return std::equal(a->data, a->data + a->size, b->data);
}

int32_t SAMPLEMatchCount(const SAMPLE* a, const SAMPLE* b, int32_t off) {
  if (!usable(a) || !usable(b) || int64_t{off} < 1 - int64_t{b->size} || off >= a->size) {
    report();
    return 0;
  }
  const int32_t first = std::max(0, -off);  // k range where both indices are valid
  const int32_t last = static_cast<int32_t>(std::min<int64_t>(b->size, int64_t{a->size} - off));
  int32_t count = 0;
  for (int32_t k = first; k < last; ++k) count += a->data[off + k] == b->data[k];
  return count;
}

int32_t SAMPLEBestOffset(const SAMPLE* a, const SAMPLE* b) {
  if (!usable(a) || !usable(b)) {
    report();
    return 0;
  }
  int32_t best = -b->size, bestCount = 0;
  for (int32_t off = 1 - b->size; off < a->size; ++off) {
    const int32_t count = SAMPLEMatchCount(a, b, off);
    if (count > bestCount) {
      bestCount = count;
      best = off;
    }
  }
  return best;
}

}  // namespace praxi
