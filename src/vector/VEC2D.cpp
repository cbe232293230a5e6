// VEC2D: integer 2D point with a colour. Rotation reads the shared sine
// table; drawing plots through the image's clipped pixel store.
#include "vector/VEC2D.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/SINE.h"
#include "base/WRAP.h"
#include "imaging/IMG.h"

namespace praxi {

// Starts on: refusals print.
uint8_t VEC2DDebug = 1;

namespace {

[[maybe_unused]] constexpr IDENT VEC2D_IDENT = {"VEC2D", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (VEC2DDebug) std::fputs("VEC2D error\n", stdout);
}

}  // namespace

VEC2D* VEC2DNew() {
  // calloc zeroes x and y, so only the colour is left to set. The record must go back through
  // std::free, which VEC2DFree does.
  VEC2D* v = static_cast<VEC2D*>(std::calloc(1, sizeof(VEC2D)));
  if (!v) {
    report();
    return nullptr;
  }
  v->color = 0xFFFFFF;
  return v;
}

VEC2D* VEC2DNewAt(int32_t x, int32_t y) {
  VEC2D* v = VEC2DNew();
  if (v) {
    v->x = x;
    v->y = y;
  }
  return v;
}

// Takes the address of the caller's pointer so that it can be nulled: a second call on it prints a
// refusal instead of freeing twice.
void VEC2DFree(VEC2D** v) {
  if (!v || !*v) {
    report();
    return;
  }
  std::free(*v);
  *v = nullptr;
}

char* VEC2DToASCII(const VEC2D*) { return nullptr; }
VEC2D* VEC2DFromASCII(const char*) { return nullptr; }

bool VEC2DEqual(const VEC2D* a, const VEC2D* b) {
  if (!a || !b) {
    report();
    return false;
  }
  return a->x == b->x && a->y == b->y && a->color == b->color;
}

void VEC2DCopyTo(const VEC2D* src, VEC2D* dst) {
  if (!src || !dst) {
    report();
    return;
  }
  *dst = *src;
}

VEC2D* VEC2DCopy(const VEC2D* src) {
  if (!src) {
    report();
    return nullptr;
  }
  VEC2D* v = VEC2DNew();
  if (v) *v = *src;
  return v;
}

void VEC2DDraw(const VEC2D* v, IMG* img) {
  if (!v || !img) {
    report();
    return;
  }
  IMGSetPixel(img, v->x, v->y, v->color);
}

void VEC2DDrawRotated(const VEC2D* v, int32_t angle, const VEC2D* offset, IMG* img) {
  if (!v || !offset || !img) {
    report();
    return;
  }
  VEC2D scratch = *v;
  VEC2DRotate(&scratch, angle);
  // The offset goes in after the turn, since adding it earlier would rotate it too. VEC2DAdd
  // changes its second argument, here the local copy.
  VEC2DAdd(offset, &scratch);
  IMGSetPixel(img, scratch.x, scratch.y, v->color);
}

void VEC2DAdd(const VEC2D* a, VEC2D* b) {
  if (!a || !b) {
    report();
    return;
  }
  b->x = wrap::add(b->x, a->x);
  b->y = wrap::add(b->y, a->y);
}

// Unlike VEC2DAdd, the result lands in the first argument.
void VEC2DSub(VEC2D* a, const VEC2D* b) {
  if (!a || !b) {
    report();
    return;
  }
  a->x = wrap::sub(a->x, b->x);
  a->y = wrap::sub(a->y, b->y);
}

void VEC2DNeg(VEC2D* v) {
  if (!v) {
    report();
    return;
  }
  v->x = wrap::neg(v->x);
  v->y = wrap::neg(v->y);
}

// Both products come from the old coordinates; the shift rounds toward minus
// infinity, so even a full turn moves positive coordinates one unit in.
void VEC2DRotate(VEC2D* v, int32_t angle) {
  if (!v) {
    report();
    return;
  }
  // Without this return x = 100 would become 100 * 32766 >> 15 = 99. Only an exact 0 leaves here;
  // 1024 goes through the table.
  if (angle == 0) return;
  const int32_t s = sine(angle);
  // The cosine is the sine a quarter turn on, 256 of 1024 units.
  const int32_t c = sine(wrap::add(angle, 256));
  // Turning (10, 0) by 256 gives s = 32766 and c = 0, so x = 0 and y = 327660 >> 15 = 9. The
  // products wrap before the shift, so coordinates must stay small enough for both sums to fit in
  // 32 bits.
  const int32_t x = wrap::sub(wrap::mul(c, v->x), wrap::mul(s, v->y)) >> 15;
  const int32_t y = wrap::add(wrap::mul(s, v->x), wrap::mul(c, v->y)) >> 15;
  v->x = x;
  v->y = y;
}

void VEC2DScale(VEC2D* v, int32_t k) {
  if (!v) {
    report();
    return;
  }
  v->x = wrap::mul(v->x, k);
  v->y = wrap::mul(v->y, k);
}

void VEC2DMul(VEC2D* a, const VEC2D* b) {
  if (!a || !b) {
    report();
    return;
  }
  a->x = wrap::mul(a->x, b->x);
  a->y = wrap::mul(a->y, b->y);
}

int32_t VEC2DCompareX(const VEC2D* a, const VEC2D* b) {
  if (!a || !b) {
    report();
    return 0;
  }
  // The sign orders the points as long as the difference fits in 32 bits. The 0 of a refusal reads
  // the same as equal coordinates.
  return wrap::sub(a->x, b->x);
}

int32_t VEC2DCompareY(const VEC2D* a, const VEC2D* b) {
  if (!a || !b) {
    report();
    return 0;
  }
  return wrap::sub(a->y, b->y);
}

int32_t VEC2DLength2(const VEC2D* v) {
  if (!v) {
    report();
    return -1;
  }
  return wrap::add(wrap::mul(v->x, v->x), wrap::mul(v->y, v->y));
}

}  // namespace praxi
