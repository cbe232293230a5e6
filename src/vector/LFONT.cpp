// LFONT: vector text. Each character is one OBJ2DDraw of the glyph object,
// placed at the pen; random colours come from the shared generator.
// Depends on OBJ2D, LIST, VEC2D and RAND.
#include "vector/LFONT.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/WRAP.h"
#include "vector/OBJ2D.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t LFONTDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT LFONT_IDENT = {"LFONT", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (LFONTDebug) std::fputs("LFONT Error.\n", stdout);
}

bool usable(const LFONT* font) { return font && font->pen && font->size && font->scale; }

// Every channel 128 ... 255: one rand() per glyph coloured.
uint32_t randomLightColor() { return (static_cast<uint32_t>(rand()) & 0x7F7F7Fu) | 0x808080u; }

// The glyph for `code`, or null when the code is out of range or its entry is.
OBJ2D* glyph(const LFONT* font) { return static_cast<OBJ2D*>(LISTGet(font->glyphs, font->code)); }

// Steps 3 to 5 of a character: place the glyph at the pen, draw, advance.
void drawGlyph(LFONT* font, OBJ2D* g) {
  VEC2DCopyTo(font->scale, g->scale);
  g->angle = font->angle;
  VEC2DCopyTo(font->pen, g->position);
  if (font->target) OBJ2DDraw(g, font->target);
  font->pen->x = wrap::add(font->pen->x, wrap::mul(font->size->x, font->scale->x));
}

void drawCode(LFONT* font, int32_t code) {
  font->code = code;
  LFONTDrawChar(font);
}

void drawNibble(LFONT* font, uint32_t n) { drawCode(font, static_cast<int32_t>(n < 10 ? n + 48 : n + 55)); }

// Every glyph record once, first to last; a glyph the table holds more than
// once goes at its first entry. Writes nothing into the list.
void freeGlyphRecords(LIST* glyphs) {
  for (int32_t i = 0; i < glyphs->count; ++i) {
    OBJ2D* g = static_cast<OBJ2D*>(LISTGet(glyphs, i));
    bool earlier = false;
    for (int32_t j = 0; j < i && !earlier; ++j) earlier = LISTGet(glyphs, j) == g;
    if (g && !earlier) OBJ2DFree(&g);
  }
}

// The vectors, then the glyphs, then the record; the list's storage and the
// glyphs' texts stay with their creator.
void freeFont(LFONT** font, void (*freeGlyphs)(LIST* glyphs)) {
  if (!font || !*font) {
    report();
    return;
  }
  LFONT* f = *font;
  if (f->pen) VEC2DFree(&f->pen);
  if (f->size) VEC2DFree(&f->size);
  if (f->scale) VEC2DFree(&f->scale);
  if (f->glyphs) freeGlyphs(f->glyphs);
  std::free(f);
  *font = nullptr;
}

}  // namespace

LFONT* LFONTNew() {
  LFONT* font = static_cast<LFONT*>(std::calloc(1, sizeof(LFONT)));
  if (!font) {
    report();
    return nullptr;
  }
  font->pen = VEC2DNewAt(0, 0);
  font->size = VEC2DNewAt(16, 16);
  font->scale = VEC2DNewAt(1, 1);
  if (!usable(font)) {
    report();
    LFONTFree(&font);
    return nullptr;
  }
  return font;
}

// Segments may be held elsewhere, so the plain release leaves them: a glyph
// holding one segment twice, or a caller still reading its own, is no fault.
void LFONTFree(LFONT** font) { freeFont(font, freeGlyphRecords); }

// For a font over a list of its own reading, whose segments are the glyphs'
// alone.
void LFONTFreeDeep(LFONT** font) { freeFont(font, OBJ2DListFreeObjects); }

void LFONTDrawChar(LFONT* font) {
  if (!usable(font) || !font->glyphs) {
    report();
    return;
  }
  OBJ2D* g = glyph(font);
  if (!g) {
    report();
    return;
  }
  drawGlyph(font, g);
}

void LFONTDrawCharRandomColor(LFONT* font) {
  if (!usable(font) || !font->glyphs) {
    report();
    return;
  }
  OBJ2D* g = glyph(font);
  if (!g) {
    report();
    return;
  }
  OBJ2DSetColor(g, randomLightColor());
  drawGlyph(font, g);
}

void LFONTDrawString(LFONT* font, const char* text) {
  if (!font || !text) {
    report();
    return;
  }
  for (const char* c = text; *c != '\0' && *c != '\n'; ++c) drawCode(font, static_cast<unsigned char>(*c));
}

void LFONTDrawText(LFONT* font, const char* text) {
  if (!usable(font) || !text || !font->glyphs || !font->target) {
    report();
    return;
  }
  const int32_t left = font->pen->x;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') {
      font->pen->y = wrap::add(font->pen->y, wrap::mul(font->size->y, font->scale->y));
      font->pen->x = left;
    } else {
      drawCode(font, static_cast<unsigned char>(*c));
    }
  }
}

void LFONTDrawNumber(LFONT* font, uint32_t value) {
  if (!font) {
    report();
    return;
  }
  for (uint32_t d = 1000000000u; d > 0; d /= 10) {
    drawCode(font, static_cast<int32_t>(value / d + 48));
    value %= d;
  }
}

void LFONTDrawHex8(LFONT* font, uint32_t value) {
  if (!font) {
    report();
    return;
  }
  drawNibble(font, (value >> 4) & 0xFu);
  drawNibble(font, value & 0xFu);
}

void LFONTDrawHex16(LFONT* font, uint32_t value) {
  LFONTDrawHex8(font, value >> 8);
  LFONTDrawHex8(font, value);
}

void LFONTDrawHex32(LFONT* font, uint32_t value) {
  LFONTDrawHex16(font, value >> 16);
  LFONTDrawHex16(font, value);
}

void LFONTSetColor(LFONT* font, uint32_t color) {
  if (!font || !font->glyphs) {
    report();
    return;
  }
  for (int32_t i = font->glyphs->count - 1; i >= 0; --i) {
    OBJ2D* g = static_cast<OBJ2D*>(LISTGet(font->glyphs, i));
    if (g) OBJ2DSetColor(g, color);
  }
}

void LFONTRandomColors(LFONT* font) {
  if (!font || !font->glyphs) {
    report();
    return;
  }
  for (int32_t i = font->glyphs->count - 1; i >= 0; --i) {
    OBJ2D* g = static_cast<OBJ2D*>(LISTGet(font->glyphs, i));
    if (g) OBJ2DSetColor(g, randomLightColor());
  }
}

}  // namespace praxi
