// SPIRALS: particles on growing spirals around a centre, reborn at random.
// Depends on IMG (single pixels), the shared sine table and generator.
#include "effects/SPIRALS.h"

#include <cstdio>
#include <cstdlib>

#include "base/FIXED.h"
#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t SPIRALSDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT SPIRALS_IDENT = {"SPIRALS", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (SPIRALSDebug) std::fputs("SPIRALS error\n", stdout);
}

void setDefaults(SPIRALS* s) {
  s->cx = 128;
  s->cy = 128;
  s->width = 256;
  s->height = 256;
  s->stepX = 1;
  s->stepY = 1;
  s->grow = 1;
  s->maxRadius = 256;
  s->color = 0xFFFFFF;
  s->count = 16;
}

// One table product scaled back: about half the radius at the peak.
int32_t reach(int32_t radius, int32_t angle) { return wrap::mul(radius, sine(angle)) >> 16; }

}  // namespace

SPIRALS* SPIRALSNew() {
  auto* s = static_cast<SPIRALS*>(std::calloc(1, sizeof(SPIRALS)));
  if (!s) {
    report();
    return nullptr;
  }
  setDefaults(s);
  SPIRALSSetCount(s, 16);
  return s;
}

void SPIRALSFree(SPIRALS** s) {
  if (!s || !*s) {
    report();
    return;
  }
  std::free((*s)->particles);
  std::free(*s);
  *s = nullptr;
}

char* SPIRALSToASCII(const SPIRALS*) { return nullptr; }
SPIRALS* SPIRALSFromASCII(const char*) { return nullptr; }
bool SPIRALSEqual(const SPIRALS*, const SPIRALS*) { return false; }

SPIRALS* SPIRALSCopy(const SPIRALS* s) {
  if (!s) {
    report();
    return nullptr;
  }
  return SPIRALSNew();
}

void SPIRALSSetCount(SPIRALS* s, int32_t n) {
  if (!s || n < 1) {
    report();
    return;
  }
  // Allocate before releasing, so a failed allocation keeps the old particles.
  auto* fresh = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n), 3 * sizeof(int32_t)));
  if (!fresh) {
    report();
    return;
  }
  std::free(s->particles);
  s->particles = fresh;
  s->count = n;
  SPIRALSReset(s);
}

void SPIRALSReset(SPIRALS* s) {
  if (!s || !s->particles || s->width <= 0 || s->height <= 0) {
    report();
    return;
  }
  for (int32_t i = 0; i < s->count; ++i) SPIRALSRebirth(s, i);
}

void SPIRALSRebirth(SPIRALS* s, int32_t i) {
  // The radius range must be positive for the remainder: a width so large
  // that 1.5 width wraps is refused like a zero one.
  const int32_t range = s ? wrap::mul(s->width, 3) / 2 : 0;
  if (!s || !s->particles || i < 0 || i >= s->count || range <= 0) {
    report();
    return;
  }
  int32_t* p = s->particles + 3 * static_cast<size_t>(i);
  p[0] = rand() % 1023;
  p[1] = (p[0] + 256) % SINE_SIZE;
  p[2] = rand() % range;
}

void SPIRALSStep(SPIRALS* s) {
  if (!s || !s->particles) {
    report();
    return;
  }
  for (int32_t i = 0; i < s->count; ++i) {
    int32_t* p = s->particles + 3 * static_cast<size_t>(i);
    p[0] = fixed::cyclic(wrap::add(p[0], s->stepX), SINE_SIZE);
    p[1] = fixed::cyclic(wrap::add(p[1], s->stepY), SINE_SIZE);
    p[2] = wrap::add(p[2], s->grow);
    if (p[2] > s->maxRadius) SPIRALSRebirth(s, i);
  }
}

void SPIRALSDraw(SPIRALS* s) {
  if (!s || !s->particles || !s->image) {
    report();
    return;
  }
  IMG* img = s->image;
  s->width = img->width;
  s->height = img->height;
  for (int32_t i = 0; i < s->count; ++i) {
    const int32_t* p = s->particles + 3 * static_cast<size_t>(i);
    IMGSetPixel(img, wrap::add(s->cx, reach(p[2], p[0])), wrap::add(s->cy, reach(p[2], p[1])), s->color);
  }
}

}  // namespace praxi
