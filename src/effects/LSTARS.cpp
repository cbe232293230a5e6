// LSTARS: a wrapping field of stars drawn as dots, streaks or glyphs.
// Depends on IMG (pixels and the clipped line), FONT (glyphs) and the shared
// generator.
#include "effects/LSTARS.h"

#include <cstdio>
#include <cstdlib>

#include "base/FIXED.h"
#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t LSTARSDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT LSTARS_IDENT = {"LSTARS", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (LSTARSDebug) std::fputs("LSTARS error\n", stdout);
}

// Stars drawable into img: the field takes img's size.
bool takeSize(LSTARS* f, const IMG* img) {
  if (!f || !f->stars || !img) {
    report();
    return false;
  }
  f->width = img->width;
  f->height = img->height;
  return true;
}

// One coordinate moved by d and wrapped: past the far margin it returns one
// pixel inside the near one, and the other way round. margin is the trail
// length in pixels, so the trail leaves the image before the star returns.
int32_t moveAndWrap(int32_t position, int32_t d, int32_t size) {
  const int32_t margin = fixed::toPixels(wrap::mul(2, d));
  position = wrap::add(position, d);
  const int32_t pixel = fixed::toPixels(position);
  if (pixel < wrap::neg(margin)) return fixed::fromPixels(wrap::sub(wrap::add(size, margin), 1));
  if (pixel >= wrap::add(size, margin)) return fixed::fromPixels(wrap::sub(1, margin));
  return position;
}

}  // namespace

LSTARS* LSTARSNew() {
  auto* f = static_cast<LSTARS*>(std::calloc(1, sizeof(LSTARS)));
  if (!f) {
    report();
    return nullptr;
  }
  f->width = 256;
  f->height = 256;
  f->dx = 0;
  f->dy = 65536;
  f->color = 0xFFFFFF;
  LSTARSSetCount(f, 16);
  return f;
}

void LSTARSFree(LSTARS** f) {
  if (!f || !*f) {
    report();
    return;
  }
  std::free((*f)->stars);
  std::free(*f);
  *f = nullptr;
}

char* LSTARSToASCII(const LSTARS*) { return nullptr; }
LSTARS* LSTARSFromASCII(const char*) { return nullptr; }
bool LSTARSEqual(const LSTARS*, const LSTARS*) { return false; }

LSTARS* LSTARSCopy(const LSTARS* f) {
  if (!f) {
    report();
    return nullptr;
  }
  return LSTARSNew();
}

void LSTARSSetCount(LSTARS* f, int32_t n) {
  if (!f || n < 1) {
    report();
    return;
  }
  // Allocate before releasing, so a failed allocation keeps the old stars.
  auto* fresh = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n), 2 * sizeof(int32_t)));
  if (!fresh) {
    report();
    return;
  }
  std::free(f->stars);
  f->stars = fresh;
  f->count = n;
  LSTARSReset(f);
}

void LSTARSReset(LSTARS* f) {
  if (!f || !f->stars || f->width <= 0 || f->height <= 0) {
    report();
    return;
  }
  for (int32_t i = f->count - 1; i >= 0; --i) LSTARSRandomize(f, i);
}

void LSTARSRandomize(LSTARS* f, int32_t i) {
  if (!f || !f->stars || i < 0 || i >= f->count || f->width <= 0 || f->height <= 0) {
    report();
    return;
  }
  int32_t* star = f->stars + 2 * static_cast<size_t>(i);
  star[0] = fixed::fromPixels(rand() % f->width);
  star[1] = fixed::fromPixels(rand() % f->height);
}

void LSTARSStep(LSTARS* f) {
  if (!f || !f->stars) {
    report();
    return;
  }
  for (int32_t i = 0; i < f->count; ++i) {
    int32_t* star = f->stars + 2 * static_cast<size_t>(i);
    star[0] = moveAndWrap(star[0], f->dx, f->width);
    star[1] = moveAndWrap(star[1], f->dy, f->height);
  }
}

void LSTARSDrawDots(LSTARS* f, IMG* img) {
  if (!takeSize(f, img)) return;
  for (int32_t i = 0; i < f->count; ++i) {
    const int32_t* star = f->stars + 2 * static_cast<size_t>(i);
    IMGSetPixel(img, fixed::toPixels(star[0]), fixed::toPixels(star[1]), f->color);
  }
}

void LSTARSDrawStreaks(LSTARS* f, IMG* img) {
  if (!takeSize(f, img)) return;
  const int32_t tx = wrap::mul(2, f->dx), ty = wrap::mul(2, f->dy);
  for (int32_t i = f->count - 1; i >= 0; --i) {
    const int32_t* star = f->stars + 2 * static_cast<size_t>(i);
    IMGClipLine(img, fixed::toPixels(star[0]), fixed::toPixels(star[1]), fixed::toPixels(wrap::sub(star[0], tx)),
                fixed::toPixels(wrap::sub(star[1], ty)), f->color);
  }
}

void LSTARSDrawGlyphs(LSTARS* f, IMG* img) {
  if (f && !f->font) {
    report();
    return;
  }
  if (!takeSize(f, img)) return;
  FONT* font = f->font;
  for (int32_t i = 0; i < f->count; ++i) {
    const int32_t* star = f->stars + 2 * static_cast<size_t>(i);
    const int32_t x = fixed::toPixels(star[0]), y = fixed::toPixels(star[1]);
    font->target = img;
    font->code = y % 64;
    font->x = x - 16;
    font->y = y - 16;
    // The sheet has no cell for a negative index: a star above the top edge shows nothing.
    if (font->code >= 0) FONTDrawChar(font);
  }
}

}  // namespace praxi
