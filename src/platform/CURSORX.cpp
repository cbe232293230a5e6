// CURSORX: cyclic base + offset index. Depends on nothing but the allocator.
//
// Every wrap is one 64-bit remainder: it lands where the repeated
// subtraction or addition of the size would, without looping over huge steps.
#include "platform/CURSORX.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/WRAP.h"

namespace praxi {

namespace {

// Keeps a cyclic index as two parts that move separately: a base held inside the range and an
// offset of any value. Positioning calls change one part and end in recompute, which stores their
// wrapped sum as the current index. Changing the size or seeking gets there through
// CURSORXSetBase, so the base is wrapped again on the way. Without a positive size there is no
// modulus, and current keeps its last value.
[[maybe_unused]] constexpr IDENT CURSORX_IDENT = {"CURSORX", "20261220", "MOXA", "C++20", "CODE"};

constexpr bool REPORTS = false;  // compiled out of the delivered program

void report() {
  if constexpr (REPORTS) std::fputs("CURSORX Error.\n", stdout);
}

// size must be positive. C++ remainders take the sign of the dividend, so -3 with size 10 gives
// -3, then 7.
int32_t wrapInto(int64_t value, int32_t size) {
  int64_t r = value % size;
  if (r < 0) r += size;
  return static_cast<int32_t>(r);
}

// current = (base + offset) mod size; refused (0, current kept) without a size.
int32_t recompute(CURSORX* c) {
  if (c->size <= 0) {
    report();
    return 0;
  }
  c->current = wrapInto(int64_t{c->base} + c->offset, c->size);
  return c->current;
}

}  // namespace

CURSORX* CURSORXNew() {
  auto* c = static_cast<CURSORX*>(std::calloc(1, sizeof(CURSORX)));
  if (!c) {
    report();
    return nullptr;
  }
  c->size = 1024;
  c->step = 1;
  c->offsetStep = 2;
  return c;
}

void CURSORXFree(CURSORX** c) {
  if (!c || !*c) {
    report();
    return;
  }
  std::free(*c);
  *c = nullptr;
}

char* CURSORXToASCII(const CURSORX* c) {
  if (!c) report();
  return nullptr;
}

CURSORX* CURSORXFromASCII(const char* text) {
  if (!text) report();
  return nullptr;
}

CURSORX* CURSORXCopy(const CURSORX* c) {
  if (!c) {
    report();
    return nullptr;
  }
  CURSORX* copy = CURSORXNew();
  // A failed allocation needs no test: CURSORXCopyTo refuses the null destination and the null is
  // returned.
  CURSORXCopyTo(c, copy);
  return copy;
}

void CURSORXCopyTo(const CURSORX* src, CURSORX* dst) {
  if (!src || !dst) {
    report();
    return;
  }
  dst->size = src->size;
  dst->base = src->base;
  dst->step = src->step;
  dst->offset = src->offset;
  dst->offsetStep = src->offsetStep;
}

void CURSORXSet(CURSORX* c, int32_t size, int32_t base, int32_t step, int32_t offset, int32_t offsetStep) {
  if (!c) {
    report();
    return;
  }
  // The size goes first because the base is wrapped by it.
  CURSORXSetSize(c, size);
  CURSORXSetBase(c, base);
  CURSORXSetOffset(c, offset);
  c->step = step;
  c->offsetStep = offsetStep;
}

int32_t CURSORXSetSize(CURSORX* c, int32_t size) {
  if (!c || size < 0) {
    report();
    return 0;
  }
  c->size = size;
  // Base 900 under a new size of 256 becomes 132. Size 0 is stored, but the base is then refused
  // and kept.
  return CURSORXSetBase(c, c->base);
}

int32_t CURSORXSeek(CURSORX* c, int32_t position) {
  if (!c) {
    report();
    return 0;
  }
  // Cleared first, so current lands on the wrapped position itself.
  c->offset = 0;
  return CURSORXSetBase(c, position);
}

int32_t CURSORXSetBase(CURSORX* c, int32_t position) {
  if (!c || c->size <= 0) {
    report();
    return 0;
  }
  c->base = wrapInto(position, c->size);
  return recompute(c);
}

int32_t CURSORXStep(CURSORX* c) {
  if (!c || c->size <= 0) {
    report();
    return 0;
  }
  c->base = wrapInto(int64_t{c->base} + c->step, c->size);
  return recompute(c);
}

int32_t CURSORXSetOffset(CURSORX* c, int32_t offset) {
  if (!c) {
    report();
    return 0;
  }
  c->offset = offset;
  return recompute(c);
}

int32_t CURSORXStepOffset(CURSORX* c) {
  if (!c) {
    report();
    return 0;
  }
  // The offset is stored unreduced, and moves even when recompute then refuses for lack of a size.
  c->offset = wrap::add(c->offset, c->offsetStep);
  return recompute(c);
}

}  // namespace praxi
