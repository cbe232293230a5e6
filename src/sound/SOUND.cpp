// SOUND: sine, square and noise tones and fades into SAMPLE records.
//
// Depends on SAMPLE, the shared generator (noise) and the C library's sine,
// which builds the one-period tone table once; after that every tone is
// integer arithmetic. This is the one place of the system that uses floating
// point.
#include "sound/SOUND.h"

#include <cmath>
#include <cstdio>

#include "base/RAND.h"
#include "base/IDENT.h"
#include "base/WRAP.h"

namespace praxi {

uint8_t SOUNDDebug = 0;

namespace {

// ---- Constants, identification, reporter

constexpr int32_t RATE = 44100;
constexpr int32_t QUARTER = RATE / 4;  // 11025
constexpr int32_t HALF = RATE / 2;     // 22050
constexpr int32_t PHASE_ONE = 32768;   // a table step in fixed point
constexpr int32_t PHASE_TURN = RATE * PHASE_ONE;  // 1445068800
constexpr int32_t SINE_MAX_FREQ = 21436;          // keeps phase + step below 2^31

[[maybe_unused]] constexpr IDENT SOUND_IDENT = {"SOUND", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (SOUNDDebug) std::fputs("SOUND Error.\n", stdout);
}

bool usable(const SAMPLE* s) { return s != nullptr && (s->data != nullptr || s->size == 0); }

// ---- The tone table: one period of sine, 44100 values, built once.

SAMPLE* toneTable = nullptr;

const SAMPLE* tones() {
  if (toneTable != nullptr) return toneTable;
  SAMPLE* t = SAMPLENew();
  if (t == nullptr) return nullptr;
  SAMPLESetSize(t, RATE);
  if (t->size != RATE) {
    SAMPLEFree(&t);
    return nullptr;
  }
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
  toneTable = t;
  return toneTable;
}

// Multiplies s by a straight ramp from `from` to `to`, in 1/32768 units.
void fade(SAMPLE* s, int32_t from, int32_t to) {
  if (!usable(s)) return report();
  SAMPLE* ramp = SAMPLENew();
  if (ramp == nullptr) return report();
  SAMPLESetSize(ramp, s->size);
  SAMPLELine(ramp, 0, from, s->size - 1, to);
  SAMPLEMultiply(s, ramp);
  SAMPLEShiftRight(s, 15);
  SAMPLEFree(&ramp);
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
  const int32_t step = freq * PHASE_ONE;
  int32_t p = 0;
  for (int32_t i = 0; i < s->size; ++i) {
    s->data[i] = table->data[p >> 15];
    p += step;
    if (p >= PHASE_TURN) p -= PHASE_TURN;
  }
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
  // The index runs backwards; that order fixes which rand() value lands where.
  int32_t hold = HALF;
  int32_t v = (rand() & 0xFFFF) - 32768;
  for (int32_t i = s->size - 1; i >= 0; --i) {
    hold = wrap::sub(hold, rate);
    if (hold < 0) {
      hold = wrap::add(hold, RATE);
      v = (rand() & 0xFFFF) - 32768;
    }
    s->data[i] = v;
  }
}

// ---- Fades

void SOUNDFadeOut(SAMPLE* s) { fade(s, 32767, 0); }
void SOUNDFadeIn(SAMPLE* s) { fade(s, 0, 32767); }
void SOUNDRampDown(SAMPLE* s) { ramp(s, 32768, -1); }
void SOUNDRampUp(SAMPLE* s) { ramp(s, 0, 1); }

}  // namespace praxi
