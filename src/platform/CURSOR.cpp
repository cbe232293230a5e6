// CURSOR: a cyclic position over a character string, with a mark to return to.
// Depends on nothing but the C library's allocator.
#include "platform/CURSOR.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t CURSORDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT CURSOR_IDENT = {"CURSOR", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (CURSORDebug) std::fputs("CURSOR Error.\n", stdout);
}

constexpr char DEFAULT_TEXT[] = "MOXA";

// The non-negative remainder; 64-bit so index + step cannot overflow.
int32_t wrap(int64_t value, int32_t length) {
  int64_t r = value % length;
  if (r < 0) r += length;
  return static_cast<int32_t>(r);
}

}  // namespace

CURSOR* CURSORNew() {
  auto* c = static_cast<CURSOR*>(std::calloc(1, sizeof(CURSOR)));
  if (!c) {
    report();
    return nullptr;
  }
  CURSORSet(c, DEFAULT_TEXT, 4, 1, 1);
  return c;
}

void CURSORFree(CURSOR** c) {
  if (!c || !*c) {
    report();
    return;
  }
  std::free(*c);
  *c = nullptr;
}

void CURSORSet(CURSOR* c, const char* text, int32_t length, int32_t unit, int32_t step) {
  if (!c) {
    report();
    return;
  }
  c->text = text;
  c->length = length;
  c->unit = unit;
  c->step = step;
  c->index = 0;
}

void CURSORStep(CURSOR* c) {
  if (!c || c->length <= 0) {
    report();
    return;
  }
  c->index = wrap(int64_t{c->index} + c->step, c->length);
}

void CURSORSeek(CURSOR* c, int32_t position) {
  if (!c || c->length <= 0) {
    report();
    return;
  }
  c->index = wrap(position, c->length);
}

void CURSORMark(CURSOR* c) {
  if (!c) {
    report();
    return;
  }
  c->mark = c->index;
}

void CURSORRestore(CURSOR* c) {
  if (!c) {
    report();
    return;
  }
  c->index = c->mark;
}

}  // namespace praxi
