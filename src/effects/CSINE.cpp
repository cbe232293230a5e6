// CSINE: a sine-modulated circle drawn as a chain of segments.
// Depends on LIST and SEG2D (the chain), the shared sine table and generator.
#include "effects/CSINE.h"

#include <cstdio>
#include <cstdlib>

#include "base/FIXED.h"
#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "base/WRAP.h"
#include "vector/SEG2D.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t CSINEDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT CSINE_IDENT = {"CSINE", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (CSINEDebug) std::fputs("CSINE error\n", stdout);
}

constexpr int32_t FULL_TURN = SINE_SIZE << 16;  // 1024 table units in 16.16

void setDefaults(CSINE* c) {
  c->x = 0;
  c->y = 0;
  c->width = 256;
  c->height = 256;
  c->phaseSpeed = fixed::fromPixels(8);
  c->depth = 128;
  c->phaseStep = fixed::fromPixels(80);
  c->color = 0xFFFFFF;
  c->angleSpeed = fixed::fromPixels(16);
  c->radius = 128;
  c->angleStep = fixed::fromPixels(32);
}

// The randomisers start from the default area.
void resetArea(CSINE* c) {
  c->x = 0;
  c->y = 0;
  c->width = 256;
  c->height = 256;
}

SEG2D* segment(const CSINE* c, int32_t i) { return static_cast<SEG2D*>(LISTGet(c->segments, i)); }

bool chainUsable(const CSINE* c) {
  if (c && c->segments && c->segments->count > 0) return true;
  report();
  return false;
}

bool drawable(const CSINE* c, const IMG* img) {
  if (img) return chainUsable(c);
  report();
  return false;
}

// Releases a chain's segments, last first, then the list.
void freeChain(LIST** chain) {
  if (!*chain) return;
  for (int32_t i = (*chain)->count - 1; i >= 0; --i) {
    auto* s = static_cast<SEG2D*>(LISTGet(*chain, i));
    SEG2DFree(&s);
  }
  LISTFree(chain);
}

// A list of n new white segments; null when memory runs out.
LIST* newChain(int32_t n) {
  LIST* chain = LISTNew();
  for (int32_t i = 0; chain && i < n; ++i) {
    SEG2D* s = SEG2DNew();
    if (s) LISTPush(chain, s);
    if (!s || chain->count != i + 1) {
      SEG2DFree(&s);
      freeChain(&chain);
    }
  }
  return chain;
}

// Sine of a 16.16 phase.
int32_t sineAt(int32_t phase) { return sine(fixed::toPixels(phase)); }

// Lays point i at modulation phase m and angle a into segment i's first end point.
void place(const CSINE* c, SEG2D* s, int32_t m, int32_t a) {
  const int32_t r = wrap::add(c->radius, wrap::mul(c->depth, sineAt(m)) >> 16);
  const int32_t cosine = sine(fixed::toPixels(a) + 256);
  s->p0->x = wrap::add(wrap::add(c->width >> 1, c->x), wrap::mul(r, sineAt(a)) >> 16);
  s->p0->y = wrap::add(wrap::add(c->height >> 1, c->y), wrap::mul(r, cosine) >> 16);
}

// Lays out every point from (m, a), advancing by (dm, da) between points, then
// chains each segment to the next; the last ends on segment 0 (closed) or on itself.
void layOut(CSINE* c, int32_t m, int32_t a, int32_t dm, int32_t da, bool closed) {
  const int32_t n = c->segments->count;
  for (int32_t i = 0; i < n; ++i) {
    place(c, segment(c, i), m, a);
    m = wrap::add(m, dm);
    a = wrap::add(a, da);
  }
  for (int32_t i = 0; i < n - 1; ++i) VEC2DCopyTo(segment(c, i + 1)->p0, segment(c, i)->p1);
  SEG2D* last = segment(c, n - 1);
  VEC2DCopyTo(closed ? segment(c, 0)->p0 : last->p0, last->p1);
}

}  // namespace

CSINE* CSINENew() {
  auto* c = static_cast<CSINE*>(std::calloc(1, sizeof(CSINE)));
  if (!c) {
    report();
    return nullptr;
  }
  setDefaults(c);
  CSINESetCount(c, 64);
  return c;
}

void CSINEFree(CSINE** c) {
  if (!c || !*c) {
    report();
    return;
  }
  freeChain(&(*c)->segments);
  std::free(*c);
  *c = nullptr;
}

char* CSINEToASCII(const CSINE*) { return nullptr; }
CSINE* CSINEFromASCII(const char*) { return nullptr; }
bool CSINEEqual(const CSINE*, const CSINE*) { return false; }

CSINE* CSINECopy(const CSINE* c) {
  if (!c) {
    report();
    return nullptr;
  }
  return CSINENew();
}

void CSINESetCount(CSINE* c, int32_t n) {
  if (!c || n < 1) {
    report();
    return;
  }
  // Build the new chain first, so running out of memory keeps the old one.
  LIST* fresh = newChain(n);
  if (!fresh) {
    report();
    return;
  }
  freeChain(&c->segments);
  c->segments = fresh;
}

void CSINESetColor(CSINE* c, uint32_t colour) {
  if (!c || !c->segments) {
    report();
    return;
  }
  c->color = colour;
  for (int32_t i = 0; i < c->segments->count; ++i) {
    SEG2D* s = segment(c, i);
    s->p0->color = colour;
    s->p1->color = colour;
  }
}

void CSINERandomizeOpen(CSINE* c) {
  if (!c) {
    report();
    return;
  }
  resetArea(c);
  c->phase = rand() & SINE_MASK;
  c->phaseSpeed = fixed::fromPixels(2 * (rand() & 31) - 15);
  c->phaseStep = fixed::fromPixels(2 * (rand() & 63) - 31);
  c->depth = (rand() & 255) + 16;
  c->color = static_cast<uint32_t>(rand()) & 0xFFFFFF;
  c->angle = rand() & SINE_MASK;
  c->angleSpeed = fixed::fromPixels(2 * (rand() & 31) - 15);
  c->angleStep = fixed::fromPixels(2 * (rand() & 15) - 7);
  c->radius = (rand() & 255) + 16;
  CSINESetCount(c, (rand() & 255) + 64);
}

void CSINERandomizeClosed(CSINE* c) {
  if (!c) {
    report();
    return;
  }
  resetArea(c);
  CSINESetCount(c, (rand() & 255) + 64);
  const int32_t n = c->segments ? c->segments->count : 1;
  const int32_t lobes = (rand() & 15) + 1;
  c->phase = rand() & SINE_MASK;
  c->phaseSpeed = fixed::fromPixels((rand() & 31) + 1);
  c->phaseStep = lobes * FULL_TURN / n;  // at most 16 turns: fits in 32 bits
  c->depth = (rand() & 255) + 16;
  c->color = static_cast<uint32_t>(rand()) & 0xFFFFFF;
  c->angle = rand() & SINE_MASK;
  c->angleSpeed = fixed::fromPixels((rand() & 31) + 1);
  c->angleStep = fixed::fromPixels((rand() & 63) + 16);
  c->radius = (rand() & 255) + 16;
}

void CSINEStepOpen(CSINE* c) {
  if (!chainUsable(c)) return;
  c->phase = wrap::add(c->phase, c->phaseSpeed);
  c->angle = wrap::add(c->angle, c->angleSpeed);
  layOut(c, c->phase, c->angle, c->phaseStep, c->angleStep, false);
}

void CSINEStepClosed(CSINE* c) {
  if (!chainUsable(c)) return;
  c->phase = wrap::add(c->phase, c->phaseSpeed);
  layOut(c, c->phase, 0, c->phaseStep, FULL_TURN / c->segments->count, true);
}

void CSINEDraw(CSINE* c, IMG* img) {
  if (!drawable(c, img)) return;
  for (int32_t i = c->segments->count - 1; i >= 0; --i) SEG2DDraw(segment(c, i), img);
}

void CSINEDrawRays(CSINE* c, IMG* img) {
  if (!drawable(c, img)) return;
  for (int32_t i = c->segments->count - 1; i >= 0; --i) {
    SEG2D* s = segment(c, i);
    s->p0->x = img->width / 2;
    s->p0->y = img->height / 2;
    SEG2DDraw(s, img);
  }
}

}  // namespace praxi
