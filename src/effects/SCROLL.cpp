// SCROLL: a bitmap-font text scroller over a cyclic cursor.
// Depends on CURSOR (the position in the text), FONT (the glyphs) and IMG.
#include "effects/SCROLL.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/IDENT.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t SCROLLDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT SCROLL_IDENT = {"SCROLL", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (SCROLLDebug) std::fputs("SCROLL error\n", stdout);
}

constexpr char DEFAULT_TEXT[] = "A scroll's default text. ";

// A cursor at the first character of text, stepping by one.
CURSOR* cursorOver(const char* text) {
  CURSOR* c = CURSORNew();
  if (c) CURSORSet(c, text, static_cast<int32_t>(std::strlen(text)), 1, 1);
  return c;
}

// A text to walk and a usable glyph width: what a step needs.
bool canStep(const SCROLL* s) {
  if (s && s->text && s->cursor && s->cursor->length > 0 && s->font && s->font->width > 0) return true;
  report();
  return false;
}

// A draw needs a target as well.
bool canDraw(const SCROLL* s) {
  if (!canStep(s)) return false;
  if (s->image) return true;
  report();
  return false;
}

// Draws the visible row with one of the font's glyph copies.
void drawRow(SCROLL* s, void (*drawChar)(FONT*)) {
  if (!canDraw(s)) return;
  FONT* font = s->font;
  CURSOR* cursor = s->cursor;
  font->x = wrap::sub(s->x, s->offset);
  font->y = s->y;
  font->target = s->image;
  CURSORMark(cursor);
  cursor->step = 1;
  const int32_t glyphs = s->width / font->width + 2;
  for (int32_t i = 0; i < glyphs; ++i) {
    font->code = static_cast<unsigned char>(s->text[cursor->index]);
    drawChar(font);
    CURSORStep(cursor);
  }
  CURSORRestore(cursor);
}

}  // namespace

SCROLL* SCROLLNew() {
  auto* s = static_cast<SCROLL*>(std::calloc(1, sizeof(SCROLL)));
  if (!s) {
    report();
    return nullptr;
  }
  s->speed = 1;
  s->cursor = cursorOver(DEFAULT_TEXT);
  if (!s->cursor) {
    std::free(s);
    report();
    return nullptr;
  }
  return s;
}

void SCROLLFree(SCROLL** s) {
  if (!s || !*s) {
    report();
    return;
  }
  if ((*s)->cursor) CURSORFree(&(*s)->cursor);
  std::free(*s);
  *s = nullptr;
}

void SCROLLSet(SCROLL* s, const char* text, FONT* font, IMG* img) {
  // An empty text gives the cursor no modulus to wrap by.
  CURSOR* fresh = s && text && *text && font && img ? cursorOver(text) : nullptr;
  if (!fresh) {
    report();
    return;
  }
  if (s->cursor) CURSORFree(&s->cursor);
  s->cursor = fresh;
  s->text = text;
  s->font = font;
  s->image = img;
  s->x = 0;
  s->y = 0;
  s->width = img->width;
}

void SCROLLDraw(SCROLL* s) { drawRow(s, FONTDrawCharOpaque); }
void SCROLLDrawKeyed(SCROLL* s) { drawRow(s, FONTDrawChar); }

void SCROLLStep(SCROLL* s) {
  if (!canStep(s)) return;
  const int32_t gw = s->font->width;
  s->offset = wrap::add(s->offset, s->speed);
  if (s->offset >= gw) {
    s->cursor->step = s->offset / gw;
    CURSORStep(s->cursor);
    s->offset %= gw;
  } else if (s->offset < 0) {
    s->cursor->step = s->offset / gw - 1;
    CURSORStep(s->cursor);
    s->offset = s->offset % gw + gw;
  }
}

}  // namespace praxi
