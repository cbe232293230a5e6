// SEG2D: line segment of two owned VEC2D endpoints. Geometry goes through
// VEC2D; drawing through the image's clipped line.
#include "vector/SEG2D.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/WRAP.h"
#include "imaging/IMG.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t SEG2DDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT SEG2D_IDENT = {"SEG2D", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (SEG2DDebug) std::fputs("SEG2D error\n", stdout);
}

bool whole(const SEG2D* s) { return s && s->p0 && s->p1; }

// v lies between a and b; for a reversed pair the ends do not count.
bool between(int32_t v, int32_t a, int32_t b) { return a <= b ? (a <= v && v <= b) : (b < v && v < a); }

// Four tests are needed because one span may enclose the other: for 0..10 and 3..5 no end of the
// first lies in the second. Spans 0..4 and 4..8 touch, while the reversed 4..0 and 8..4 do not.
bool spanTouches(int32_t s0, int32_t s1, int32_t t0, int32_t t1) {
  return between(t0, s0, s1) || between(t1, s0, s1) || between(s0, t0, t1) || between(s1, t0, t1);
}

// Slope in 8.8 fixed point; a vertical segment counts as a very steep one.
int32_t slope(const SEG2D* s) {
  // (0, 0)-(4, 2) gives 2 * 256 / 4 = 128, one half. A zero dx cannot be the divisor, so 1 takes
  // its place: (3, 0)-(3, 5) gives 1280.
  int32_t dx = wrap::sub(s->p1->x, s->p0->x);
  if (dx == 0) dx = 1;
  return wrap::div(wrap::mul(wrap::sub(s->p1->y, s->p0->y), 256), dx);
}

// Same 8.8 scale as the slope: through (2, 3) with m = 128 it is 768 - 256 = 512, a height of 2 at
// x = 0.
int32_t intercept(const SEG2D* s, int32_t m) { return wrap::sub(wrap::mul(s->p0->y, 256), wrap::mul(m, s->p0->x)); }

// A segment value on the stack, for the scratch copies of the draw calls.
struct Scratch {
  // seg points at a and b inside this same object, so copying a Scratch would leave the copy aimed
  // at the original. The constructor reads both endpoints, so callers test the segment first.
  VEC2D a, b;
  SEG2D seg{&a, &b};
  explicit Scratch(const SEG2D* s) : a(*s->p0), b(*s->p1) {}
};

}  // namespace

SEG2D* SEG2DNew() {
  SEG2D* s = static_cast<SEG2D*>(std::calloc(1, sizeof(SEG2D)));
  VEC2D* p0 = VEC2DNew();
  VEC2D* p1 = VEC2DNewAt(1, 1);
  // The three allocations share one test; std::free accepts null, so whichever succeeded is
  // released.
  if (!s || !p0 || !p1) {
    report();
    std::free(s);
    std::free(p0);
    std::free(p1);
    return nullptr;
  }
  s->p0 = p0;
  s->p1 = p1;
  return s;
}

void SEG2DFree(SEG2D** s) {
  if (!s || !*s) {
    report();
    return;
  }
  if ((*s)->p0) VEC2DFree(&(*s)->p0);
  if ((*s)->p1) VEC2DFree(&(*s)->p1);
  SEG2DFreeRecord(s);
}

void SEG2DFreeRecord(SEG2D** s) {
  if (!s || !*s) {
    report();
    return;
  }
  std::free(*s);
  *s = nullptr;
}

char* SEG2DToASCII(const SEG2D*) { return nullptr; }
SEG2D* SEG2DFromASCII(const char*) { return nullptr; }

bool SEG2DEqual(const SEG2D* s, const SEG2D* t) {
  if (!whole(s) || !whole(t)) {
    report();
    return false;
  }
  return VEC2DEqual(s->p0, t->p0) && VEC2DEqual(s->p1, t->p1);
}

void SEG2DCopyTo(const SEG2D* src, SEG2D* dst) {
  if (!whole(src) || !whole(dst)) {
    report();
    return;
  }
  // Values go into dst's own records, so pointers to them held elsewhere, such as in an OBJ2D's
  // points, stay valid.
  VEC2DCopyTo(src->p0, dst->p0);
  VEC2DCopyTo(src->p1, dst->p1);
}

SEG2D* SEG2DCopy(const SEG2D* src) {
  if (!whole(src)) {
    report();
    return nullptr;
  }
  SEG2D* s = SEG2DNew();
  if (s) SEG2DCopyTo(src, s);
  return s;
}

void SEG2DDraw(const SEG2D* s, IMG* img) {
  if (!whole(s) || !img) {
    report();
    return;
  }
  IMGClipLine(img, s->p0->x, s->p0->y, s->p1->x, s->p1->y, s->p0->color);
}

void SEG2DDrawPoints(const SEG2D* s, IMG* img) {
  if (!whole(s) || !img) {
    report();
    return;
  }
  VEC2DDraw(s->p0, img);
  VEC2DDraw(s->p1, img);
}

void SEG2DDrawTransformed(const SEG2D* s, int32_t angle, const VEC2D* offset, IMG* img) {
  if (!whole(s) || !offset || !img) {
    report();
    return;
  }
  Scratch scratch(s);
  SEG2DRotate(&scratch.seg, angle);
  SEG2DTranslate(&scratch.seg, offset);
  SEG2DDraw(&scratch.seg, img);
}

void SEG2DRotate(SEG2D* s, int32_t angle) {
  if (!whole(s)) {
    report();
    return;
  }
  VEC2DRotate(s->p0, angle);
  VEC2DRotate(s->p1, angle);
}

void SEG2DTranslate(SEG2D* s, const VEC2D* v) {
  if (!whole(s) || !v) {
    report();
    return;
  }
  // v must not be an endpoint of s: with v = p0 on (2, 0)-(5, 0), p0 becomes (4, 0) and p1 then
  // gets (9, 0), not (7, 0).
  VEC2DAdd(v, s->p0);
  VEC2DAdd(v, s->p1);
}

void SEG2DScale(SEG2D* s, int32_t k) {
  if (!whole(s)) {
    report();
    return;
  }
  VEC2DScale(s->p0, k);
  VEC2DScale(s->p1, k);
}

void SEG2DMul(SEG2D* s, const VEC2D* v) {
  if (!whole(s) || !v) {
    report();
    return;
  }
  VEC2DMul(s->p0, v);
  VEC2DMul(s->p1, v);
}

bool SEG2DBoxOverlap(const SEG2D* s, const SEG2D* t) {
  if (!whole(s) || !whole(t)) {
    report();
    return false;
  }
  const VEC2D &s0 = *s->p0, &s1 = *s->p1, &t0 = *t->p0, &t1 = *t->p1;
  // max and min let the endpoints come in either order; a gap on one axis is enough to answer
  // false.
  return std::max(s0.x, s1.x) >= std::min(t0.x, t1.x) && std::max(t0.x, t1.x) >= std::min(s0.x, s1.x) &&
         std::max(s0.y, s1.y) >= std::min(t0.y, t1.y) && std::max(t0.y, t1.y) >= std::min(s0.y, s1.y);
}

bool SEG2DOverlap(const SEG2D* s, const SEG2D* t) { return SEG2DBoxOverlap(s, t); }

bool SEG2DSpansOverlap(const SEG2D* s, const SEG2D* t) {
  if (!whole(s) || !whole(t)) {
    report();
    return false;
  }
  if (!spanTouches(s->p0->x, s->p1->x, t->p0->x, t->p1->x)) return false;
  return spanTouches(s->p0->y, s->p1->y, t->p0->y, t->p1->y);
}

bool SEG2DIntersect(const SEG2D* s, const SEG2D* t) {
  if (!whole(s) || !whole(t)) {
    report();
    return false;
  }
  const int32_t ms = slope(s);
  const int32_t mt = slope(t);
  const int32_t cs = intercept(s, ms);
  const int32_t ct = intercept(t, mt);
  // Equal slopes must leave here, since their difference is the divisor below. Equal intercepts
  // then mean one shared line, where span overlap decides.
  if (ms == mt) return cs == ct && SEG2DSpansOverlap(s, t);
  // The 8.8 factors cancel, leaving a whole x. (0, 0)-(4, 4) and (0, 4)-(4, 0) have slopes 256 and
  // -256 and intercepts 0 and 1024: 1024 / 512 = 2, inside both x spans.
  const int32_t x = wrap::div(wrap::sub(ct, cs), wrap::sub(ms, mt));
  return between(x, s->p0->x, s->p1->x) && between(x, t->p0->x, t->p1->x);
}

}  // namespace praxi
