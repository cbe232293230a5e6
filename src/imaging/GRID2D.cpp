// GRID2D: a particle system over an image that doubles as its obstacle map.
// Depends on IMG (pixel access, keyed rectangle copy) and the shared
// generator, whose call order is part of the behaviour.
#include "imaging/GRID2D.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "imaging/IMG.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT GRID2D_IDENT = {"GRID2D", "20261220", "MOXA", "C++20", "CODE"};

void report() { std::fputs("GRID2D error\n", stdout); }  // no gate: every refusal prints

constexpr int32_t BOX = 256;
constexpr int32_t NEW_COUNT = 16;
constexpr int32_t ONE = 65536;  // one position in 16.16

int32_t* particle(GRID2D* grid, int32_t n) {
  // Callers may pass an index straight through: a bad one gives null here. The pointer goes stale
  // once GRID2DSetCount replaces the array.
  if (grid == nullptr || grid->particles == nullptr || n < 0 || n >= grid->count) return nullptr;
  return grid->particles + static_cast<size_t>(n) * 6;
}

// p + v wrapped once into 0 ... extent positions (in 16.16); 64-bit, so a
// box of more than 32767 positions still wraps instead of overflowing.
int32_t wrapped(int32_t p, int32_t v, int32_t extent) {
  const int64_t size = int64_t{extent} * ONE;
  // With extent 256, p at position 255 and v = 131072 (two positions) give 16842752; minus
  // 16777216 leaves 65536, position 1. One correction is enough only while a step is no longer
  // than the box side.
  int64_t n = int64_t{p} + v;
  if (n >= size) n -= size;
  if (n < 0) n += size;
  return static_cast<int32_t>(static_cast<uint32_t>(n));
}

}  // namespace

GRID2D* GRID2DNew() {
  GRID2D* grid = static_cast<GRID2D*>(std::calloc(1, sizeof(GRID2D)));
  if (grid == nullptr) return nullptr;
  // The sides must be set before GRID2DSetCount, because its reset places particles and
  // GRID2DPlace does nothing in a box without extent.
  grid->width = grid->height = grid->depth = BOX;
  GRID2DSetCount(grid, NEW_COUNT);
  if (grid->particles == nullptr) {
    std::free(grid);
    return nullptr;
  }
  return grid;
}

void GRID2DFree(GRID2D** grid) {
  if (grid == nullptr || *grid == nullptr) {
    report();
    return;
  }
  std::free((*grid)->particles);
  std::free(*grid);
  *grid = nullptr;
}

void GRID2DSetCount(GRID2D* grid, int32_t n) {
  if (grid == nullptr || n < 0) return;
  // The extra word keeps the request above zero bytes, so null means out of memory even when n is
  // 0.
  auto* particles = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n) * 6 + 1, sizeof(int32_t)));
  if (particles == nullptr) return;
  std::free(grid->particles);
  grid->particles = particles;
  // The count has to be stored before the reset, which loops over it and reaches particles through
  // its bound.
  grid->count = n;
  GRID2DReset(grid);
}

void GRID2DReset(GRID2D* grid) {
  if (grid == nullptr) return;
  for (int32_t n = grid->count - 1; n >= 0; --n) {
    GRID2DPlace(grid, n);
    GRID2DNewVelocity(grid, n);
  }
}

void GRID2DPlace(GRID2D* grid, int32_t n) {
  int32_t* p = particle(grid, n);
  if (p == nullptr || grid->width <= 0 || grid->height <= 0 || grid->depth <= 0) return;
  p[0] = (rand() % grid->width) * ONE;  // rand() < 32768, so the product fits
  p[1] = (rand() % grid->height) * ONE;
  p[2] = (rand() % grid->depth) * ONE;
}

void GRID2DNewVelocity(GRID2D* grid, int32_t n) {
  int32_t* p = particle(grid, n);
  if (p == nullptr) return;
  for (int32_t k = 3; k < 6; ++k) {
    // The mask keeps each component below four positions a step (262143 against 4 * 65536 =
    // 262144). Magnitude and sign are separate draws, in that order.
    const int32_t v = rand() & 0x3FFFF;
    p[k] = (rand() & 1) ? -v : v;
  }
}

void GRID2DStep(GRID2D* grid) {
  if (grid == nullptr || grid->particles == nullptr || grid->obstacle == nullptr) return;
  for (int32_t n = 0; n < grid->count; ++n) {
    int32_t* p = particle(grid, n);
    const int32_t nx = wrapped(p[0], p[3], grid->width), ny = wrapped(p[1], p[4], grid->height),
                  nz = wrapped(p[2], p[5], grid->depth);
    // Depth plays no part in the test. Pixels outside the image read as 0, so nothing blocks
    // there. Dots left by GRID2DDraw block too, even the particle's own when its step stays within
    // one pixel.
    if (IMGGetPixel(grid->obstacle, nx >> 16, ny >> 16) != 0) {
      GRID2DNewVelocity(grid, n);
      continue;
    }
    p[0] = nx;
    p[1] = ny;
    p[2] = nz;
  }
}

void GRID2DDraw(GRID2D* grid, IMG* img) {
  if (grid == nullptr || img == nullptr) return;
  grid->obstacle = img;
  for (int32_t n = 0; n < grid->count; ++n) {
    const int32_t* p = particle(grid, n);
    if (p == nullptr) return;
    // Depth 10 gives level 245, the word 0xF5F500. Depth 255 gives 0, a black dot that blocks
    // nothing.
    const uint32_t level = 255u - (static_cast<uint32_t>(p[2] >> 16) & 0xFFu);
    IMGSetPixel(img, p[0] >> 16, p[1] >> 16, (level << 16) | (level << 8));
  }
}

void GRID2DDrawSprites(GRID2D* grid, IMG* img, const IMG* sprite) {
  if (grid == nullptr || img == nullptr || sprite == nullptr) return;
  // A 5-wide sprite spans p - 2 to p + 2, a 4-wide one p - 2 to p + 1.
  const int32_t halfW = sprite->width >> 1, halfH = sprite->height >> 1;
  for (int32_t n = 0; n < grid->count; ++n) {
    const int32_t* p = particle(grid, n);
    if (p == nullptr) return;
    IMGCopyRectKeyed(sprite, img, 0, 0, (p[0] >> 16) - halfW, (p[1] >> 16) - halfH, sprite->width, sprite->height);
  }
}

}  // namespace praxi
