// SINELINE: points made of three summed sine waves per coordinate, drawn as
// a curve or as a graph across the image. Depends on IMG (the clipped line),
// IMGFX (the blended span), the sine table and the shared generator.
#include "effects/SINELINE.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "base/WRAP.h"
#include "imaging/IMGFX.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t SINELINEDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT SINELINE_IDENT = {"SINELINE", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (SINELINEDebug) std::fputs("SINELINE error\n", stdout);
}

// Both checks matter: after a failed allocation in SINELINESetSize, count is positive while points
// is null.
bool hasPoints(const SINELINE* l) { return l && l->points && l->count > 0; }

// What the graph forms draw below each point.
enum class Fill { None, Solid, Blended };

// Shared body of the three graph forms. It ignores the stored x and places points dx apart from
// column 0; with 16 points, a dx of 17 puts the last one at column 255.
void drawGraph(const SINELINE* l, IMG* img, int32_t dx, Fill fill) {
  if (!hasPoints(l) || !img) {
    report();
    return;
  }
  // The fills end at the line's own height, which drawing does not take from the image.
  const int32_t bottom = wrap::add(l->height, -1);
  auto below = [&](int32_t x, int32_t y) {
    if (fill == Fill::Solid) IMGClipLine(img, x, y, x, bottom, l->color);
    if (fill == Fill::Blended) IMGFXVLineBlend(img, x, y, bottom, l->color, 128);
  };
  const int32_t* p = l->points;
  int32_t x = 0;
  for (int32_t k = 0; k + 1 < l->count; ++k, p += 2) {
    const int32_t next = wrap::add(x, dx);
    IMGClipLine(img, x, p[1], next, p[3], l->color);
    below(x, p[1]);
    x = next;
  }
  // The loop handles one point per segment, so the last point still needs its fill. A single point
  // has no segment and gets only this.
  below(x, p[1]);
}

}  // namespace

// ---- Operation family

SINELINE* SINELINENew() {
  auto* l = static_cast<SINELINE*>(std::calloc(1, sizeof(SINELINE)));
  if (!l) {
    report();
    return nullptr;
  }
  l->width = l->height = 256;
  // Has to come before SINELINERandomize, which refuses a line without points.
  SINELINESetSize(l, 16);
  l->color = 0xFF0000;
  SINELINERandomize(l);
  return l;
}

void SINELINEFree(SINELINE** l) {
  if (!l || !*l) {
    report();
    return;
  }
  std::free((*l)->points);
  std::free(*l);
  *l = nullptr;
}

char* SINELINEToASCII(const SINELINE*) { return nullptr; }

SINELINE* SINELINEFromASCII(const char*) { return nullptr; }

bool SINELINEEqual(const SINELINE*, const SINELINE*) { return false; }

SINELINE* SINELINECopy(const SINELINE* l) {
  if (!l) {
    report();
    return nullptr;
  }
  return SINELINENew();
}

void SINELINECopyTo(const SINELINE*, SINELINE*) {}

// ---- Shape and motion

void SINELINESetSize(SINELINE* l, int32_t n) {
  if (!l || n <= 0) {
    report();
    return;
  }
  // The old coordinates are lost and the new ones stay zero until the next SINELINEStep. Phases,
  // speeds and steps survive, so the same waves go on with the new number of points.
  std::free(l->points);
  l->count = n;
  l->points = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n), 2 * sizeof(int32_t)));
  if (!l->points) report();  // no points: the other operations refuse it
}

void SINELINERandomize(SINELINE* l) {
  if (!hasPoints(l)) {
    report();
    return;
  }
  // Eighteen draws in this order, x before y; the second wave runs against
  // the other two.
  struct Wave {
    int32_t speedSign, speedBase, speedRange;
    int32_t stepSign, stepBaseX, stepBaseY;
    int32_t amplitude;
  };
  // Speeds come out as 3 to 10, -9 to -2 and 1 to 4. The x steps are 5 to 20, -21 to -6 and 7 to
  // 22, the y steps one further from zero, so no wave ever stands still.
  constexpr Wave waves[3] = {
      {+1, 3, 8, +1, 5, 6, 128},
      {-1, 2, 8, -1, 6, 7, 64},
      {+1, 1, 4, +1, 7, 8, 32},
  };
  for (int w = 0; w < 3; ++w) {
    const Wave& v = waves[w];
    l->phase[w][0] = rand() % 1024;
    l->phase[w][1] = rand() % 1024;
    l->speed[w][0] = v.speedSign * (rand() % v.speedRange) + v.speedSign * v.speedBase;
    l->speed[w][1] = v.speedSign * (rand() % v.speedRange) + v.speedSign * v.speedBase;
    l->step[w][0] = v.stepSign * (rand() % 16) + v.stepSign * v.stepBaseX;
    l->step[w][1] = v.stepSign * (rand() % 16) + v.stepSign * v.stepBaseY;
    // Starting values that fit a 256 pixel area; SINELINEStep replaces them before computing any
    // point.
    l->amplitude[w][0] = l->amplitude[w][1] = v.amplitude;
  }
}

void SINELINEStep(SINELINE* l) {
  if (!hasPoints(l)) {
    report();
    return;
  }
  const int32_t centre[2] = {l->width >> 1, l->height >> 1};
  for (int w = 0; w < 3; ++w) {
    // Derived again on each step, so a changed width or height takes effect at the next one. A
    // width of 256 gives 128, 64 and 32, and as the table peak passes about half, x stays roughly
    // between 16 and 240.
    l->amplitude[w][0] = l->width >> (w + 1);
    l->amplitude[w][1] = l->height >> (w + 1);
  }
  // Walking along the points changes only this copy; the line's own phases must still describe
  // point 0 when the speeds are added below.
  int32_t work[3][2];
  for (int w = 0; w < 3; ++w)
    for (int a = 0; a < 2; ++a) work[w][a] = l->phase[w][a];
  int32_t* p = l->points;
  for (int32_t k = 0; k < l->count; ++k, p += 2) {
    for (int a = 0; a < 2; ++a) {
      int32_t sum = 0;
      for (int w = 0; w < 3; ++w) {
        sum = wrap::add(sum, wrap::mul(l->amplitude[w][a], sine(work[w][a])));
        // The mask also wraps the second wave's negative steps: phase 2 with step -6 gives -4,
        // which becomes 1020.
        work[w][a] = (wrap::add(work[w][a], l->step[w][a]) & SINE_MASK);
      }
      p[a] = wrap::add(centre[a], sum >> 16);
    }
  }
  // Moving the phases last means the stored points show the phases as they were before this call.
  for (int w = 0; w < 3; ++w)
    for (int a = 0; a < 2; ++a) l->phase[w][a] = (wrap::add(l->phase[w][a], l->speed[w][a]) & SINE_MASK);
}

// ---- Drawing

void SINELINEDraw(const SINELINE* l, IMG* img) {
  if (!hasPoints(l) || !img) {
    report();
    return;
  }
  const int32_t* p = l->points;
  // Each segment reads its own point and the next, so the loop stops one short of count to keep
  // p[2] and p[3] inside the array. A single point draws nothing.
  for (int32_t k = 0; k + 1 < l->count; ++k, p += 2) IMGClipLine(img, p[0], p[1], p[2], p[3], l->color);
}

void SINELINEDrawGraph(const SINELINE* l, IMG* img, int32_t dx) { drawGraph(l, img, dx, Fill::None); }

void SINELINEDrawFilledSolid(const SINELINE* l, IMG* img, int32_t dx) { drawGraph(l, img, dx, Fill::Solid); }

void SINELINEDrawFilled(const SINELINE* l, IMG* img, int32_t dx) { drawGraph(l, img, dx, Fill::Blended); }

}  // namespace praxi
