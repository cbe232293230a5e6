// LASER: a beam whose end point slides along the borders of its image.
// Depends on IMG (the clipped line) and the shared generator.
#include "effects/LASER.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t LASERDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT LASER_IDENT = {"LASER", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (LASERDebug) std::fputs("LASER Error.\n", stdout);
}

// A record the stepping and drawing can work on.
bool ready(const LASER* b) {
  if (b && b->image) return true;
  report();
  return false;
}

// Puts a coordinate that left 0 ... size - 1 back on the edge it crossed;
// true when it had left.
bool clampToEdge(int32_t& p, int32_t size) {
  if (p >= size) {
    p = size - 1;
    return true;
  }
  if (p < 0) {
    p = 0;
    return true;
  }
  return false;
}

}  // namespace

LASER* LASERNew() {
  auto* b = static_cast<LASER*>(std::calloc(1, sizeof(LASER)));
  if (!b) report();
  return b;
}

void LASERFree(LASER** b) {
  if (!b || !*b) {
    report();
    return;
  }
  std::free(*b);
  *b = nullptr;
}

void LASERSet(LASER* b, IMG* img) {
  // A zero-sized image has no position to draw: the remainders below need W, H > 0.
  if (!b || !img || img->width <= 0 || img->height <= 0) {
    report();
    return;
  }
  b->image = img;
  b->x0 = rand() % img->width;
  b->y0 = rand() % img->height;
  b->x1 = rand() % img->width;
  b->y1 = 0;
  b->spread = 4;
  b->base = 2;
  b->dx = LASERRandomSpeed(b);
  b->dy = LASERRandomSpeed(b);
  b->color = static_cast<uint32_t>(rand()) & 0xFFFFFF;
}

int32_t LASERRandomSpeed(LASER* b) {
  if (!b || b->spread == 0) {
    report();
    return 0;
  }
  const int32_t a = rand();
  const int32_t c = rand();
  const int32_t magnitude = wrap::add(a % b->spread, b->base);
  return (c & 1) ? wrap::neg(magnitude) : magnitude;
}

void LASERStepEdge(LASER* b) {
  if (!ready(b)) return;
  const int32_t w = b->image->width, h = b->image->height;
  int32_t x = b->x1, y = b->y1, u = b->dx, v = b->dy;
  // Horizontal first, deciding the turn on the old y; then vertical on the new x.
  x = wrap::add(x, u);
  if (x >= w) {
    x = w - 1;
    v = y < (h >> 1) ? u : wrap::neg(u);
    u = 0;
  } else if (x < 0) {
    x = 0;
    v = y < (h >> 1) ? wrap::neg(u) : u;
    u = 0;
  }
  y = wrap::add(y, v);
  if (y >= h) {
    y = h - 1;
    u = x < (w >> 1) ? v : wrap::neg(v);
    v = 0;
  } else if (y < 0) {
    y = 0;
    u = x < (w >> 1) ? wrap::neg(v) : v;
    v = 0;
  }
  b->x1 = x;
  b->y1 = y;
  b->dx = u;
  b->dy = v;
}

void LASERStepRandom(LASER* b) {
  if (!ready(b)) return;
  const int32_t w = b->image->width, h = b->image->height;
  if (b->dx == 0 && b->dy == 0) {
    b->dx = LASERRandomSpeed(b);
    b->dy = LASERRandomSpeed(b);
  }
  b->x1 = wrap::add(b->x1, b->dx);
  if (clampToEdge(b->x1, w)) {
    b->dx = 0;
    b->dy = LASERRandomSpeed(b);
  }
  b->y1 = wrap::add(b->y1, b->dy);
  if (clampToEdge(b->y1, h)) {
    b->dy = 0;
    b->dx = LASERRandomSpeed(b);
  }
}

void LASERDraw(LASER* b) {
  if (!ready(b)) return;
  IMGClipLine(b->image, b->x0, b->y0, b->x1, b->y1, b->color);
}

void LASERDrawFlash(LASER* b) {
  if (!ready(b)) return;
  const uint32_t flash = static_cast<uint32_t>(rand()) & 0xFFFFFF;
  IMGClipLine(b->image, b->x0, b->y0, b->x1, b->y1, flash);
}

}  // namespace praxi
