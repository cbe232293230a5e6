// SINEDOTS: dots along a sum of three sine oscillations per axis.
// Depends on IMG (single pixels), the shared sine table and generator.
#include "effects/SINEDOTS.h"

#include <cstdio>
#include <cstdlib>

#include "base/FIXED.h"
#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "base/WRAP.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT SINEDOTS_IDENT = {"SINEDOTS", "20261220", "MOXA", "C++20", "CODE"};

constexpr bool REPORTS = false;  // compiled out of the delivered program

void report() {
  if constexpr (REPORTS) std::fputs("SINEDOTS error\n", stdout);
}

// Per oscillator: the frame-step range and bases, the dot-step bases, the amplitude.
struct Oscillator {
  int32_t frameRange, frameBaseX, frameBaseY;
  int32_t dotBaseX, dotBaseY;
  int32_t amplitude;
};
// The bases keep frame and dot steps above zero, so no oscillator stands still. The first row
// gives frame steps 3 to 10 and dot steps 5 to 20 for x, 6 to 21 for y; the last row turns
// slowest, 1 to 4 per frame.
constexpr Oscillator OSCILLATORS[3] = {
    {8, 3, 3, 5, 6, 128},
    {8, 2, 2, 6, 7, 64},
    {4, 1, 1, 7, 8, 32},
};

// Serves both motions: SINEDOTSStep passes the frame steps, the draw loop passes the dot steps. A
// phase of 1020 with a step of 10 wraps to 6, so it stays a valid table index.
void advance(int32_t (&phases)[3][2], const int32_t (&steps)[3][2]) {
  for (int k = 0; k < 3; ++k)
    for (int axis = 0; axis < 2; ++axis)
      phases[k][axis] = fixed::cyclic(wrap::add(phases[k][axis], steps[k][axis]), SINE_SIZE);
}

// The sum of the three oscillations on one axis, shifted once after summing.
int32_t offset(const int32_t (&phases)[3][2], const int32_t (&amplitude)[3][2], int axis) {
  int32_t sum = 0;
  for (int k = 0; k < 3; ++k) sum = wrap::add(sum, wrap::mul(sine(phases[k][axis]), amplitude[k][axis]));
  // Shifting the sum once keeps the fractions of the three products, which separate shifts would
  // each drop.
  return sum >> 16;
}

}  // namespace

SINEDOTS* SINEDOTSNew() {
  auto* d = static_cast<SINEDOTS*>(std::calloc(1, sizeof(SINEDOTS)));
  if (!d) {
    report();
    return nullptr;
  }
  d->width = 256;
  d->height = 256;
  d->count = 16;
  d->color = 0xFF0000;
  // Without this the steps would still be zero and all dots would fall on one pixel.
  SINEDOTSRandomize(d);
  return d;
}

void SINEDOTSFree(SINEDOTS** d) {
  if (!d || !*d) {
    report();
    return;
  }
  std::free(*d);
  *d = nullptr;
}

char* SINEDOTSToASCII(const SINEDOTS*) { return nullptr; }
SINEDOTS* SINEDOTSFromASCII(const char*) { return nullptr; }
bool SINEDOTSEqual(const SINEDOTS*, const SINEDOTS*) { return false; }

SINEDOTS* SINEDOTSCopy(const SINEDOTS* d) {
  if (!d) {
    report();
    return nullptr;
  }
  return SINEDOTSNew();
}

void SINEDOTSSetCount(SINEDOTS* d, int32_t n) {
  if (!d || n < 1) {
    report();
    return;
  }
  // Dots are computed while drawing and never stored, so no buffer has to follow the count.
  d->count = n;
}

void SINEDOTSRandomize(SINEDOTS* d) {
  if (!d) {
    report();
    return;
  }
  for (int k = 0; k < 3; ++k) {
    const Oscillator& o = OSCILLATORS[k];
    // The order of the draws decides which figure a given generator state yields.
    d->phase[k][0] = rand() % 1024;
    d->phase[k][1] = rand() % 1024;
    d->frameStep[k][0] = rand() % o.frameRange + o.frameBaseX;
    d->frameStep[k][1] = rand() % o.frameRange + o.frameBaseY;
    d->dotStep[k][0] = rand() % 16 + o.dotBaseX;
    d->dotStep[k][1] = rand() % 16 + o.dotBaseY;
    d->amplitude[k][0] = o.amplitude;
    d->amplitude[k][1] = o.amplitude;
  }
}

void SINEDOTSStep(SINEDOTS* d) {
  if (!d) {
    report();
    return;
  }
  advance(d->phase, d->frameStep);
}

void SINEDOTSDraw(SINEDOTS* d, IMG* img) {
  if (!d || !img || d->count < 1) {
    report();
    return;
  }
  const int32_t w = img->width, h = img->height;
  d->width = w;
  d->height = h;
  for (int k = 0; k < 3; ++k) {
    // Halving per oscillator gives 128, 64 and 32 for a width of 256. The table peak passes about
    // half of that, so dots stay within about 112 pixels of the centre column.
    d->amplitude[k][0] = w >> (k + 1);
    d->amplitude[k][1] = h >> (k + 1);
  }
  // The dots advance a copy, so drawing again without a step repeats the same figure.
  int32_t phases[3][2];
  for (int k = 0; k < 3; ++k) {
    phases[k][0] = d->phase[k][0];
    phases[k][1] = d->phase[k][1];
  }
  for (int32_t dot = 0; dot < d->count; ++dot) {
    IMGSetPixel(img, wrap::add(w >> 1, offset(phases, d->amplitude, 0)),
                wrap::add(h >> 1, offset(phases, d->amplitude, 1)), d->color);
    // Advancing after the pixel puts the first dot at the starting phases themselves.
    advance(phases, d->dotStep);
  }
}

}  // namespace praxi
