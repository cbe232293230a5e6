// Costs of the vector paths that run every frame or at start-up: reading the
// built-in texts, one glyph, drawing text with the fonts, and one warp-grid
// sized object.
#include <benchmark/benchmark.h>

#include "imaging/IMG.h"
#include "vector/LFONT.h"
#include "vector/OBJ2D.h"
#include "vector/TEXTS.h"

namespace praxi {
namespace {

struct Fixture {
  IMG* canvas = IMGNew();
  LIST* glyphs;
  LIST* texts;
  LFONT* font = LFONTNew();
  explicit Fixture(const char* text, int32_t cell) : glyphs(OBJ2DListFromASCII(text)), texts(OBJ2DListTexts(glyphs)) {
    IMGSetSize(canvas, 256, 256);
    font->glyphs = glyphs;
    font->target = canvas;
    font->size->x = font->size->y = cell;
  }
  ~Fixture() {
    LFONTFreeDeep(&font);
    LISTFree(&glyphs);
    OBJ2DTextsFree(&texts);
    IMGFree(&canvas);
  }
};

void readTexts(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* text : {font8_TEXT, font16_TEXT, clipart_TEXT}) {
      LIST* list = OBJ2DListFromASCII(text);
      LIST* texts = OBJ2DListTexts(list);
      benchmark::DoNotOptimize(list);
      OBJ2DListFree(&list);
      OBJ2DTextsFree(&texts);
    }
  }
}
BENCHMARK(readTexts);

// One glyph of the 8 x 8 font, upright (arg 0) or turned as the spiral
// scroller draws it.
void drawGlyph8(benchmark::State& state) {
  Fixture f(font8_TEXT, 8);
  OBJ2D* glyph = static_cast<OBJ2D*>(LISTGet(f.glyphs, 'A'));
  if (!glyph) {
    state.SkipWithError("no glyph for A");
    return;
  }
  OBJ2DSetColor(glyph, 0xFFFFFF);
  glyph->position->x = glyph->position->y = 124;
  glyph->angle = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    OBJ2DDraw(glyph, f.canvas);
    benchmark::ClobberMemory();
  }
  state.counters["segments"] = glyph->segments->count;
}
BENCHMARK(drawGlyph8)->Arg(0)->Arg(100);

// A 32-character line of the wire font, as the read-out and captions draw.
void drawLine16(benchmark::State& state) {
  Fixture f(font16_TEXT, 16);
  for (auto _ : state) {
    f.font->pen->x = 0;
    f.font->pen->y = 100;
    LFONTDrawString(f.font, "LINES PER FRAME: 0123456789ABCDEF");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 33);
}
BENCHMARK(drawLine16);

// One interlude frame: eight outlines of a letter, zoomed to the largest step.
void drawZoomedLetter(benchmark::State& state) {
  Fixture f(font8_TEXT, 8);
  for (auto _ : state) {
    for (int32_t i = 0; i < 8; ++i) {
      const int32_t s = 38 + i;
      f.font->scale->x = f.font->scale->y = s;
      f.font->pen->x = (256 - 7 * s) / 2 + 16;
      f.font->pen->y = (256 - 7 * s) / 2 + 16;
      f.font->code = 'W';
      LFONTDrawChar(f.font);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(drawZoomedLetter);

// A turned clip-art picture, the heaviest of the library.
void drawTurnedPicture(benchmark::State& state) {
  Fixture f(clipart_TEXT, 16);
  int32_t busiest = 0, most = -1;
  for (int32_t i = 0; i < f.glyphs->count; ++i) {
    const OBJ2D* obj = static_cast<OBJ2D*>(LISTGet(f.glyphs, i));
    if (obj && obj->segments->count > most) {
      most = obj->segments->count;
      busiest = i;
    }
  }
  f.font->scale->x = f.font->scale->y = 12;
  f.font->angle = 100;
  for (auto _ : state) {
    f.font->pen->x = 128;
    f.font->pen->y = 20;
    f.font->code = busiest;
    LFONTDrawChar(f.font);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(drawTurnedPicture);

}  // namespace
}  // namespace praxi
