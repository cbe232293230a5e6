// The per-frame work of the scroller and the sine-line parts: the two raster
// bar layers (row kernels against the span operations they stand for, and
// each layer against memcpy of the same 256 KiB), the 512-glyph text spiral
// and a frame of curtain or wave lines.
#include <benchmark/benchmark.h>

#include "Memcpy.h"

#include <cstring>
#include <vector>

#include "effects/LSCROLL.h"
#include "effects/SINELINE.h"
#include "imaging/IMG.h"
#include "imaging/IMGFX.h"
#include "imaging/RASTER.h"
#include "vector/LFONT.h"
#include "vector/OBJ2D.h"
#include "vector/TEXTS.h"

namespace {

using namespace praxi;

IMG* canvasImage() {
  IMG* img = IMGNew();
  IMGSetSize(img, 256, 256);
  return img;
}

RASTER* bars() {
  RASTER* r = RASTERNew();
  RASTERSetSize(r, 3072);
  for (int32_t i = 0; i < 3072; ++i) r->colours[i] = static_cast<uint32_t>(i) * 0x010203u & 0xFFFFFFu;
  return r;
}

// A canvas and the scroller's two bar layers.
struct BarScene {
  IMG* img = canvasImage();
  RASTER* back = bars();
  RASTER* front = bars();
  ~BarScene() {
    RASTERFree(&back);
    RASTERFree(&front);
    IMGFree(&img);
  }
};

// Both layers of the scroller's background, as drawn every frame.
void BM_BarLayers(benchmark::State& state) {
  BarScene scene;
  for (auto _ : state) {
    RASTERAdvance(scene.back);
    RASTERAdvance(scene.front);
    RASTERDrawRows(scene.back, scene.img);
    RASTERBlendRows(scene.front, scene.img, 128);
    benchmark::DoNotOptimize(scene.img->pixels[0]);
  }
}
BENCHMARK(BM_BarLayers);

// Each layer alone, against the floor of touching 256 KiB: a memcpy of the
// same size in the same program.
void countImageBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 256 * 256 * 4);
}

using bench::BM_Memcpy256KiB;
BENCHMARK(BM_Memcpy256KiB);

void BM_RASTERDrawRows(benchmark::State& state) {
  BarScene scene;
  for (auto _ : state) {
    RASTERDrawRows(scene.back, scene.img);
    benchmark::ClobberMemory();
  }
  countImageBytes(state);
}
BENCHMARK(BM_RASTERDrawRows);

void BM_RASTERBlendRows(benchmark::State& state) {
  BarScene scene;
  RASTERDrawRows(scene.back, scene.img);
  for (auto _ : state) {
    RASTERBlendRows(scene.front, scene.img, 128);
    benchmark::ClobberMemory();
  }
  countImageBytes(state);
}
BENCHMARK(BM_RASTERBlendRows);

// The same two layers through the checked span operations, row by row.
void BM_BarLayersThroughSpans(benchmark::State& state) {
  BarScene scene;
  const auto entry = [](const RASTER* r, int32_t y) { return r->colours[((r->position >> 16) + y) % r->count]; };
  for (auto _ : state) {
    RASTERAdvance(scene.back);
    RASTERAdvance(scene.front);
    for (int32_t y = 0; y < 256; ++y) IMGFXHLine(scene.img, y, 0, 255, entry(scene.back, y));
    for (int32_t y = 0; y < 256; ++y) IMGFXHLineBlend(scene.img, y, 0, 255, entry(scene.front, y), 128);
    benchmark::DoNotOptimize(scene.img->pixels[0]);
  }
}
BENCHMARK(BM_BarLayersThroughSpans);

// 512 characters of the 8 x 8 font wound into the spiral.
void BM_TextSpiral(benchmark::State& state) {
  static const char text[] = "THE QUICK VECTOR SCROLLER TURNS AROUND THE CENTRE. ";
  IMG* img = canvasImage();
  LIST* glyphs = OBJ2DListFromASCII(font8_TEXT);
  LIST* texts = OBJ2DListTexts(glyphs);
  LFONT* font = LFONTNew();
  font->size->x = font->size->y = 8;
  font->glyphs = glyphs;
  LSCROLL* s = LSCROLLNew();
  LSCROLLSet(s, text, font, img);
  for (auto _ : state) {
    LSCROLLDraw(s, static_cast<int32_t>(state.range(0)));
    LSCROLLStep(s);
    benchmark::DoNotOptimize(img->pixels[0]);
  }
  LSCROLLFree(&s);
  LFONTFreeDeep(&font);
  LISTFree(&glyphs);
  OBJ2DTextsFree(&texts);
  IMGFree(&img);
}
BENCHMARK(BM_TextSpiral)->Arg(0)->Arg(3);

// One frame of sine lines: 256 points each, stepped then drawn.
void sineLineFrame(benchmark::State& state, void (*draw)(const SINELINE*, IMG*, int32_t), int32_t dx) {
  IMG* img = canvasImage();
  SINELINE* lines[7];
  const int32_t count = static_cast<int32_t>(state.range(0));
  for (int32_t i = 0; i < count; ++i) {
    lines[i] = SINELINENew();
    SINELINESetSize(lines[i], 256);
  }
  for (auto _ : state) {
    for (int32_t i = count - 1; i >= 0; --i) {
      SINELINEStep(lines[i]);
      draw(lines[i], img, dx);
    }
    benchmark::DoNotOptimize(img->pixels[0]);
  }
  for (int32_t i = 0; i < count; ++i) SINELINEFree(&lines[i]);
  IMGFree(&img);
}

void BM_CurtainFrame(benchmark::State& state) { sineLineFrame(state, SINELINEDrawFilled, 1); }
BENCHMARK(BM_CurtainFrame)->Arg(5)->Arg(7);

void BM_WavesFrame(benchmark::State& state) { sineLineFrame(state, SINELINEDrawGraph, 4); }
BENCHMARK(BM_WavesFrame)->Arg(5);

}  // namespace
