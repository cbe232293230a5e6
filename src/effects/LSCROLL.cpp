// LSCROLL: vector-font scroller, as a line or as a spiral.
// Depends on CURSOR (the position in the text), LFONT (the glyphs), IMG (the
// target record) and the sine table.
#include "effects/LSCROLL.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/IDENT.h"
#include "base/SINE.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t LSCROLLDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT LSCROLL_IDENT = {"LSCROLL", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (LSCROLLDebug) std::fputs("LSCROLL error\n", stdout);
}

constexpr char DEFAULT_TEXT[] = "A scroll's default text. ";
constexpr int32_t SPIRAL_CHARACTERS = 512;

// The font's horizontal advance in pixels; 0 when the font cannot advance.
int32_t cell(const LFONT* font) {
  if (!font->size || !font->scale) return 0;
  return wrap::mul(font->size->x, font->scale->x);
}

// Stepping needs a text, a cursor inside it and a font that advances.
bool ready(const LSCROLL* s) {
  return s && s->text && s->font && s->cursor && s->font->pen && cell(s->font) != 0 && s->cursor->index >= 0 &&
         (s->cursor->index < s->cursor->length || s->cursor->length == 0);
}

bool readyToDraw(const LSCROLL* s) { return ready(s) && s->target; }

// The remainder keeping the sign of a; b = -1 would overflow the division.
int32_t rem(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

// The character at the cursor as a font code: bytes above 127 give negative
// codes, which the font refuses, so the following characters close up.
int32_t codeAtCursor(const LSCROLL* s) {
  return s->cursor->length > 0 ? static_cast<signed char>(s->text[s->cursor->index]) : 0;
}

enum class LineColours { AsFont, Random };

// The line form: n + 2 characters cover the partly visible cells at both ends.
void drawLine(LSCROLL* s, LineColours colours) {
  LFONT* font = s->font;
  font->pen->x = wrap::sub(s->x, s->offset);
  font->pen->y = s->y;
  font->target = s->target;
  const int64_t characters = int64_t{wrap::div(s->width, cell(font))} + 2;
  CURSORMark(s->cursor);
  s->cursor->step = 1;
  for (int64_t i = 0; i < characters; ++i) {
    font->code = codeAtCursor(s);
    if (colours == LineColours::Random)
      LFONTDrawCharRandomColor(font);
    else
      LFONTDrawChar(font);
    CURSORStep(s->cursor);
  }
  CURSORRestore(s->cursor);
}

}  // namespace

// ---- Life cycle

LSCROLL* LSCROLLNew() {
  auto* s = static_cast<LSCROLL*>(std::calloc(1, sizeof(LSCROLL)));
  CURSOR* cursor = CURSORNew();
  if (!s || !cursor) {
    std::free(s);
    if (cursor) CURSORFree(&cursor);
    report();
    return nullptr;
  }
  CURSORSet(cursor, DEFAULT_TEXT, static_cast<int32_t>(sizeof(DEFAULT_TEXT) - 1), 1, 1);
  s->cursor = cursor;
  s->speed = 1;
  return s;
}

void LSCROLLFree(LSCROLL** s) {
  if (!s || !*s) {
    report();
    return;
  }
  if ((*s)->cursor) CURSORFree(&(*s)->cursor);
  std::free(*s);
  *s = nullptr;
}

void LSCROLLSet(LSCROLL* s, const char* text, LFONT* font, IMG* target) {
  const size_t length = text ? std::strlen(text) : 0;
  if (!s || !text || !font || !target || !font->size || length > INT32_MAX) {
    report();
    return;
  }
  CURSOR* cursor = CURSORNew();
  if (!cursor) {
    report();
    return;
  }
  CURSORSet(cursor, text, static_cast<int32_t>(length), 1, 1);
  if (s->cursor) CURSORFree(&s->cursor);
  s->cursor = cursor;
  s->text = text;
  s->font = font;
  s->target = target;
  s->x = s->y = 0;
  s->width = target->width;
  s->height = font->size->y;
}

// ---- Motion

void LSCROLLStep(LSCROLL* s) {
  if (!ready(s)) {
    report();
    return;
  }
  const int32_t c = cell(s->font);
  s->offset = wrap::add(s->offset, s->speed);
  if (s->offset >= c) {
    s->cursor->step = wrap::div(s->offset, c);
    CURSORStep(s->cursor);
    s->offset = rem(s->offset, c);
  } else if (s->offset < 0) {
    // One cell further back than the truncated quotient, so the new offset
    // comes out non-negative.
    s->cursor->step = wrap::sub(wrap::div(s->offset, c), 1);
    CURSORStep(s->cursor);
    s->offset = wrap::add(c, rem(s->offset, c));
  }
}

// ---- Drawing

void LSCROLLDrawLine(LSCROLL* s) {
  if (!readyToDraw(s)) {
    report();
    return;
  }
  const IMG* t = s->target;
  if (s->x > t->width || s->y > t->height || wrap::add(s->x, s->width) < 0 || wrap::add(s->y, s->height) < 0) return;
  drawLine(s, LineColours::AsFont);
}

void LSCROLLDrawLineColor(LSCROLL* s, uint32_t color) {
  if (!readyToDraw(s)) {
    report();
    return;
  }
  LFONTSetColor(s->font, color);
  drawLine(s, LineColours::AsFont);
}

void LSCROLLDrawLineRandomColors(LSCROLL* s) {
  if (!readyToDraw(s)) {
    report();
    return;
  }
  drawLine(s, LineColours::Random);
}

void LSCROLLDraw(LSCROLL* s, int32_t mode) {
  if (!readyToDraw(s)) {
    report();
    return;
  }
  LFONT* font = s->font;
  const int32_t shift = (mode & 3) + 14;
  const int32_t cx = s->target->width / 2, cy = s->target->height / 2;
  const int32_t turn = wrap::mul(4, s->offset);  // the whole spiral turns 4 units per pixel of offset
  font->target = s->target;
  CURSORMark(s->cursor);
  s->cursor->step = 1;
  // Outermost turn first: the character at the cursor sits at n = 512, each
  // further one 1/32 of a turn further in.
  for (int32_t n = SPIRAL_CHARACTERS; n >= 1; --n) {
    const int32_t theta = wrap::add(32 * n, turn);
    font->pen->x = wrap::add(cx, (n * sine(theta)) >> shift);
    font->pen->y = wrap::add(cy, (n * sine(wrap::add(theta, 256))) >> shift);
    font->code = codeAtCursor(s);
    font->angle = wrap::add(wrap::sub(SINE_SIZE + 512, 32 * n), wrap::neg(turn)) & SINE_MASK;
    font->scale->x = font->scale->y = 1;
    LFONTDrawChar(font);
    CURSORStep(s->cursor);
  }
  CURSORRestore(s->cursor);
}

}  // namespace praxi
