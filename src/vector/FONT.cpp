// FONT: raster text. Each glyph is one rectangle copy from the glyph sheet
// into the target; an enlarged glyph is a grid of glyphs of a smaller font.
// Depends on IMG (rectangle copies, pixel reads).
#include "vector/FONT.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/WRAP.h"
#include "imaging/IMG.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t FONTDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT FONT_IDENT = {"FONT", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (FONTDebug) std::fputs("FONT Error.\n", stdout);
}

// A sheet a cell can be addressed in: present and at least one pixel wide.
bool hasSheet(const FONT* font) { return font && font->sheet && font->sheet->width > 0; }

int32_t clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

struct Cell {
  int32_t x, y;  // top-left corner in the sheet
};

// Cell `code` of the strip folded at the sheet's width. 64-bit, so no code
// overflows; a position beyond 32 bits lies outside any sheet anyway.
Cell cellOf(const FONT* font) {
  const int64_t along = int64_t{font->code} * font->width, w = font->sheet->width;
  return {clamp32(along % w), clamp32(along / w * font->height)};
}

using RectCopy = void (*)(const IMG*, IMG*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);

void drawWith(FONT* font, RectCopy copy) {
  if (!hasSheet(font)) {
    report();
    return;
  }
  if (font->target) {
    const Cell c = cellOf(font);
    copy(font->sheet, font->target, c.x, c.y, font->x, font->y, font->width, font->height);
  }
  font->x = wrap::add(font->x, font->width);
}

void drawCode(FONT* font, int32_t code) {
  font->code = code;
  FONTDrawChar(font);
}

void drawNibble(FONT* font, uint32_t n) { drawCode(font, static_cast<int32_t>(n < 10 ? n + 48 : n + 55)); }

}  // namespace

FONT* FONTNew() {
  FONT* font = static_cast<FONT*>(std::calloc(1, sizeof(FONT)));
  if (!font) {
    report();
    return nullptr;
  }
  font->width = 6;
  font->height = 6;
  return font;
}

void FONTFree(FONT** font) {
  if (!font || !*font) {
    report();
    return;
  }
  if ((*font)->sheet) IMGFree(&(*font)->sheet);
  std::free(*font);
  *font = nullptr;
}

void FONTDrawChar(FONT* font) { drawWith(font, IMGCopyRectKeyed); }
void FONTDrawCharOpaque(FONT* font) { drawWith(font, IMGCopyRect); }
void FONTDrawCharAdd(FONT* font) { drawWith(font, IMGAddRect); }

void FONTDrawHex8(FONT* font, uint32_t value) {
  if (!font) {
    report();
    return;
  }
  drawNibble(font, (value >> 4) & 0xFu);
  drawNibble(font, value & 0xFu);
}

void FONTDrawHex16(FONT* font, uint32_t value) {
  if (!font) {
    report();
    return;
  }
  FONTDrawHex8(font, value >> 8);
  FONTDrawHex8(font, value);
}

void FONTDrawHex32(FONT* font, uint32_t value) {
  if (!font) {
    report();
    return;
  }
  FONTDrawHex16(font, value >> 16);
  FONTDrawHex16(font, value);
}

void FONTDrawString(FONT* font, const char* text) {
  if (!font || !text) {
    report();
    return;
  }
  for (const char* p = text; *p && *p != '\n'; ++p) drawCode(font, static_cast<unsigned char>(*p));
}

void FONTDrawText(FONT* font, const char* text) {
  if (!font || !text || !font->sheet || !font->target) {
    report();
    return;
  }
  const int32_t startX = font->x;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      font->y = wrap::add(font->y, font->height);
      font->x = startX;
      continue;
    }
    font->code = static_cast<unsigned char>(*p);
    FONTDrawCharOpaque(font);
  }
}

void FONTDrawBig(FONT* font, FONT* small) {
  if (!hasSheet(font) || !font->target || !small || !small->sheet) {
    report();
    return;
  }
  small->target = font->target;
  const Cell c = cellOf(font);
  for (int32_t i = 0; i < font->height; ++i)
    for (int32_t j = 0; j < font->width; ++j) {
      if (IMGGetPixel(font->sheet, wrap::add(c.x, j), wrap::add(c.y, i)) == 0) continue;
      small->x = wrap::add(font->x, wrap::mul(small->width, j));
      small->y = wrap::add(font->y, wrap::mul(small->height, i));
      FONTDrawChar(small);
    }
  font->x = wrap::add(font->x, wrap::mul(small->width, font->width));
}

}  // namespace praxi
