// LSPIRAL: rotating polyline spiral with random shape and motion.
// Depends on IMG (the clipped line), the sine table and the shared generator.
#include "effects/LSPIRAL.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t LSPIRALDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT LSPIRAL_IDENT = {"LSPIRAL", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (LSPIRALDebug) std::fputs("LSPIRAL error\n", stdout);
}

bool hasPoints(const LSPIRAL* s) { return s && s->points && s->count > 0; }

}  // namespace

// ---- Operation family

LSPIRAL* LSPIRALNew() {
  auto* s = static_cast<LSPIRAL*>(std::calloc(1, sizeof(LSPIRAL)));
  if (!s) {
    report();
    return nullptr;
  }
  LSPIRALSetCount(s, 128);
  LSPIRALRandomize(s);
  return s;
}

void LSPIRALFree(LSPIRAL** s) {
  if (!s || !*s) {
    report();
    return;
  }
  std::free((*s)->points);
  std::free(*s);
  *s = nullptr;
}

char* LSPIRALToASCII(const LSPIRAL*) { return nullptr; }

LSPIRAL* LSPIRALFromASCII(const char*) { return nullptr; }

bool LSPIRALEqual(const LSPIRAL*, const LSPIRAL*) { return false; }

LSPIRAL* LSPIRALCopy(const LSPIRAL* s) {
  if (!s) {
    report();
    return nullptr;
  }
  return LSPIRALNew();
}

void LSPIRALCopyTo(const LSPIRAL*, LSPIRAL*) {}

// ---- Shape and motion

void LSPIRALSetCount(LSPIRAL* s, int32_t n) {
  if (!s || n <= 0) {
    report();
    return;
  }
  std::free(s->points);
  s->count = n;
  s->points = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n), 2 * sizeof(int32_t)));
  if (!s->points) report();  // no points: stepping and drawing refuse it
  LSPIRALRandomize(s);
}

void LSPIRALRandomize(LSPIRAL* s) {
  if (!s) {
    report();
    return;
  }
  // The draws below are taken in this order; the presentation's later random
  // choices depend on it.
  s->phaseX = rand() & SINE_MASK;
  s->phaseY = (s->phaseX + SINE_SIZE / 4) & SINE_MASK;
  s->speedX = (rand() & 15) + 1;
  if (rand() & 1) s->speedX = -s->speedX;
  s->speedY = s->speedX;
  s->freqX = s->freqY = (rand() & 63) + 4;
  s->color = static_cast<uint32_t>((rand() & 0x7F7F7F) + 0x808080);
  s->cx = s->cy = 128;
  s->growth = (rand() & 7) + 1;
}

void LSPIRALStep(LSPIRAL* s) {
  if (!hasPoints(s)) {
    report();
    return;
  }
  s->phaseX = (wrap::add(s->phaseX, s->speedX) & SINE_MASK);
  s->phaseY = (wrap::add(s->phaseY, s->speedY) & SINE_MASK);
  int32_t r = 0;
  int32_t* p = s->points;
  for (int32_t k = 0; k < s->count; ++k, p += 2) {
    const int32_t i = wrap::mul(2, k);
    const int32_t sx = sine(wrap::add(s->phaseX, wrap::mul(i, s->freqX)));
    const int32_t sy = sine(wrap::add(s->phaseY, wrap::mul(i, s->freqY)));
    p[0] = wrap::add(s->cx, wrap::mul(r, sx) >> 16);
    p[1] = wrap::add(s->cy, wrap::mul(r, sy) >> 16);
    r = wrap::add(r, s->growth);
  }
}

void LSPIRALDraw(const LSPIRAL* s, IMG* img) {
  if (!hasPoints(s) || !img) {
    report();
    return;
  }
  const int32_t* p = s->points;
  for (int32_t k = 0; k + 1 < s->count; ++k, p += 2) IMGClipLine(img, p[0], p[1], p[2], p[3], s->color);
}

}  // namespace praxi
