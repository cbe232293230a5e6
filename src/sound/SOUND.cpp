// SOUND: sine, square and noise tones and fades into SAMPLE records.
//
// Depends on SAMPLE, the shared generator (noise) and the C library's sine,
// which builds the one-period tone table once; after that every tone is
// integer arithmetic. This is the one place of the system that uses floating
// point.
#include "sound/SOUND.h"

#include <atomic>
#include <cmath>
#include <cstdio>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/WRAP.h"

// x86 builds with GCC or Clang also carry an AVX2 form of the fade, used
// when the processor has it.
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define PRAXI_X86_FADE 1
#endif

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t SOUNDDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT SOUND_IDENT = {"SOUND", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (SOUNDDebug) std::fputs("SOUND Error.\n", stdout);
}

constexpr int32_t RATE = 44100;
constexpr int32_t QUARTER = RATE / 4;             // 11025
constexpr int32_t HALF = RATE / 2;                // 22050
constexpr int32_t PHASE_ONE = 32768;              // a table step in fixed point
constexpr int32_t PHASE_TURN = RATE * PHASE_ONE;  // 1445068800
constexpr int32_t SINE_MAX_FREQ = 21436;          // keeps the fixed-point phase + step below 2^31

bool usable(const SAMPLE* s) { return s != nullptr && (s->data != nullptr || s->size == 0); }

// ---- The tone table: one period of sine, 44100 values, built once.
// Atomic, so tones may be made on several threads at once: a thread that
// loses the race to publish its table frees it and takes the winner's.

std::atomic<SAMPLE*> toneTable{nullptr};

// A zero-filled sample of exactly `size` values; null when out of memory.
SAMPLE* newSized(int32_t size) {
  SAMPLE* s = SAMPLENew();
  if (s == nullptr) return nullptr;
  SAMPLESetSize(s, size);
  if (s->size != size) SAMPLEFree(&s);
  return s;
}

SAMPLE* newToneTable() {
  SAMPLE* t = newSized(RATE);
  if (t == nullptr) return nullptr;
  // pi / 2 rounded to single precision, as the table has always been built;
  // with truncation it makes the peak 32766.
  const double halfPi = static_cast<double>(1.5707963705062866f);
  for (int32_t i = 0; i <= QUARTER; ++i) {
    const int32_t b = static_cast<int32_t>(std::sin(i * halfPi / QUARTER) * 32767.0);
    SAMPLESet(t, i, b);
    SAMPLESet(t, HALF - i, b);
    SAMPLESet(t, HALF + i, -b);
    SAMPLESet(t, RATE - i, -b);  // index 44100 for i = 0 is refused: skipped
  }
  return t;
}

const SAMPLE* tones() {
  SAMPLE* table = toneTable.load(std::memory_order_acquire);
  if (table != nullptr) return table;
  SAMPLE* made = newToneTable();
  if (made == nullptr) return nullptr;
  if (toneTable.compare_exchange_strong(table, made, std::memory_order_acq_rel)) return made;
  SAMPLEFree(&made);
  return table;
}

// The ramp a fade multiplies by: `size` values on a straight line from
// `from` to `to`; null when out of memory.
SAMPLE* newRamp(int32_t size, int32_t from, int32_t to) {
  SAMPLE* ramp = newSized(size);
  if (ramp != nullptr) SAMPLELine(ramp, 0, from, size - 1, to);
  return ramp;
}

// Multiplies s by a ramp of its own size from `from` to `to`.
void fade(SAMPLE* s, int32_t from, int32_t to) {
  if (!usable(s)) return report();
  SAMPLE* ramp = newRamp(s->size, from, to);
  if (ramp == nullptr) return report();
  SOUNDApplyFade(s, ramp, 1);
  SAMPLEFree(&ramp);
}

// Each value (v * r) >> 15, `times` over, kept in a register between the
// fades.
void fadeValues(int32_t* data, const int32_t* r, int32_t size, int32_t times) {
  for (int32_t i = 0; i < size; ++i) {
    int32_t v = data[i];
    for (int32_t k = 0; k < times; ++k) v = wrap::mul(v, r[i]) >> 15;
    data[i] = v;
  }
}

#if PRAXI_X86_FADE
// Eight values at a time: the low 32 bits of the product, as wrap::mul, and
// an arithmetic shift. Without AVX2 a 32-bit multiply takes two of SSE2's
// 64-bit ones and shuffles.
[[gnu::target("avx2")]] void fadeValuesAvx2(int32_t* data, const int32_t* r, int32_t size, int32_t times) {
  int32_t i = 0;
  for (; i + 8 <= size; i += 8) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + i));
    for (int32_t k = 0; k < times; ++k) v = _mm256_srai_epi32(_mm256_mullo_epi32(v, m), 15);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(data + i), v);
  }
  fadeValues(data + i, r + i, size - i, times);
}

bool hasAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#endif

// Sample-and-hold noise drawing from `state`; the index runs backwards,
// which fixes which value lands where.
void noise(SAMPLE* s, int32_t rate, uint32_t& state) {
  int32_t hold = HALF;
  int32_t v = (randNext(state) & 0xFFFF) - 32768;
  for (int32_t i = s->size - 1; i >= 0; --i) {
    hold = wrap::sub(hold, rate);
    if (hold < 0) {
      hold = wrap::add(hold, RATE);
      v = (randNext(state) & 0xFFFF) - 32768;
    }
    s->data[i] = v;
  }
}

// Scales s by a level that moves by `direction` about 32768 times over the
// sample, through a 2^30 / size accumulator.
void ramp(SAMPLE* s, int32_t level, int32_t direction) {
  if (!usable(s)) return report();
  if (s->size == 0) return;
  const int32_t step = (1 << 30) / s->size;
  int32_t acc = 0;
  for (int32_t i = 0; i < s->size; ++i) {
    s->data[i] = wrap::mul(s->data[i], level) >> 15;
    acc += step;
    if (acc >= PHASE_ONE) {
      level += direction * (acc >> 15);
      acc &= PHASE_ONE - 1;
    }
  }
}

}  // namespace

// ---- Tones

void SOUNDSine(SAMPLE* s, int32_t freq) {
  if (!usable(s) || freq < 1 || freq > SINE_MAX_FREQ) return report();
  const SAMPLE* table = tones();
  if (table == nullptr) return report();
  // The fixed-point phase p is (i * freq mod 44100) table steps exactly, so
  // value i is table value (i * freq) mod 44100. Four phases a value apart
  // step by 4 * freq each, so consecutive values do not wait on each other.
  constexpr int32_t LANES = 4;
  const int32_t* tone = table->data;
  int32_t* out = s->data;
  const int32_t size = s->size;
  const int32_t step = LANES * freq % RATE;
  int32_t at[LANES];
  for (int32_t j = 0; j < LANES; ++j) at[j] = j * freq % RATE;
  int32_t i = 0;
  for (; i + LANES <= size; i += LANES) {
    for (int32_t j = 0; j < LANES; ++j) {
      out[i + j] = tone[at[j]];
      at[j] += step;
      if (at[j] >= RATE) at[j] -= RATE;
    }
  }
  for (int32_t j = 0; i < size; ++i, ++j) out[i] = tone[at[j]];
}

void SOUNDSquare(SAMPLE* s, int32_t freq) {
  if (!usable(s) || freq < 1 || freq >= RATE) return report();
  // Period in 1/32768 of a value; 64-bit so long samples count their whole
  // periods correctly too.
  const int64_t period = PHASE_TURN / freq;
  const int64_t whole = int64_t{s->size} * PHASE_ONE / period;
  // SAMPLESet drops anything that would fall outside the sample.
  auto put = [s](int64_t i, int32_t v) { SAMPLESet(s, static_cast<int32_t>(i), v); };
  int64_t ph = 0;
  for (int64_t w = 0; w < whole; ++w) {
    const int64_t a = ph >> 15, m = (ph + period / 2) >> 15, e = (ph + period) >> 15;
    for (int64_t i = a; i < m; ++i) put(i, 32767);
    put(m, 0);
    int64_t i = m + 1;
    for (; i < e - 1; ++i) put(i, -32768);
    put(i, 0);
    ph += period;
  }
}

void SOUNDNoise(SAMPLE* s, int32_t rate) {
  if (!usable(s)) return report();
  uint32_t state = randState();
  noise(s, rate, state);
  srand(state);
}

void SOUNDNoiseFrom(SAMPLE* s, int32_t rate, uint32_t* state) {
  if (!usable(s) || state == nullptr) return report();
  noise(s, rate, *state);
}

int64_t SOUNDNoiseDraws(int32_t size, int32_t rate) {
  if (size <= 0) return 1;
  if (rate >= 0 && rate <= RATE) {
    // The hold stays in 0 ... 44099, so after n steps it has wrapped
    // ceil((n * rate - 22050) / 44100) times, once per new level.
    const int64_t fall = int64_t{size} * rate - HALF;
    return 1 + (fall > 0 ? (fall + RATE - 1) / RATE : 0);
  }
  int64_t draws = 1;  // other rates: count the wraps of the same walk
  int32_t hold = HALF;
  for (int32_t i = 0; i < size; ++i) {
    hold = wrap::sub(hold, rate);
    if (hold < 0) hold = wrap::add(hold, RATE), ++draws;
  }
  return draws;
}

// ---- Fades

void SOUNDFadeOut(SAMPLE* s) { fade(s, 32767, 0); }
void SOUNDFadeIn(SAMPLE* s) { fade(s, 0, 32767); }
void SOUNDRampDown(SAMPLE* s) { ramp(s, 32768, -1); }
void SOUNDRampUp(SAMPLE* s) { ramp(s, 0, 1); }

SAMPLE* SOUNDNewFadeRamp(int32_t size, int32_t from, int32_t to) {
  if (size < 1) {
    report();
    return nullptr;
  }
  SAMPLE* ramp = newRamp(size, from, to);
  if (ramp == nullptr) report();
  return ramp;
}

void SOUNDApplyFade(SAMPLE* s, const SAMPLE* ramp, int32_t times) {
  if (!usable(s) || !usable(ramp) || ramp->size != s->size || times < 0) return report();
#if PRAXI_X86_FADE
  if (hasAvx2()) return fadeValuesAvx2(s->data, ramp->data, s->size, times);
#endif
  fadeValues(s->data, ramp->data, s->size, times);
}

}  // namespace praxi
