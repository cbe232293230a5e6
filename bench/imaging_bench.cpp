// Imaging kernels: lines against SDL_gfx's lineColor, full-image passes
// against memcpy of the same 256 KiB, glow and glare against their per-pixel
// definition. Every comparison runs in the same program on the same data.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include "Memcpy.h"

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "../tests/imaging/IMGReference.h"
#include "imaging/IMG.h"
#include "imaging/IMGFX.h"
#include "imaging/IMGFXPixels.h"
#include "imaging/IMGKernels.h"

namespace {

using namespace praxi;

constexpr int32_t SIDE = 256;
constexpr size_t WORDS = SIDE * SIDE;  // 256 KiB of pixels

struct Line {
  int32_t x0, y0, x1, y1;
};

// One fixed set of random lines inside 256 x 256, and its pixel count.
const std::vector<Line>& lineSet() {
  static const std::vector<Line> lines = [] {
    std::mt19937 gen(912);
    std::uniform_int_distribution<int32_t> coord(0, SIDE - 1);
    std::vector<Line> out(4096);
    for (Line& l : out) l = {coord(gen), coord(gen), coord(gen), coord(gen)};
    return out;
  }();
  return lines;
}

int64_t linePixels() {
  int64_t n = 0;
  for (const Line& l : lineSet()) n += std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)) + 1;
  return n;
}

struct Image {
  IMG* img = IMGNew();
  explicit Image(bool random = true) {
    IMGSetSize(img, SIDE, SIDE);
    std::mt19937 gen(7);
    if (random)
      for (size_t i = 0; i < WORDS; ++i) img->pixels[i] = gen() & 0xFFFFFFu;
  }
  ~Image() { IMGFree(&img); }
};

void countLines(benchmark::State& state) {
  const double lines = static_cast<double>(lineSet().size()), pixels = static_cast<double>(linePixels());
  state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pixels/s"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
}

void countBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(WORDS * 4));
}

// ---- Lines: the same set drawn by each, opaque colours

void BM_Lines(benchmark::State& state, void (*line)(IMG*, int32_t, int32_t, int32_t, int32_t, uint32_t)) {
  Image canvas(false);
  uint32_t colour = 0;
  for (auto _ : state) {
    for (const Line& l : lineSet()) line(canvas.img, l.x0, l.y0, l.x1, l.y1, ++colour & 0xFFFFFF);
    benchmark::ClobberMemory();
  }
  countLines(state);
}
BENCHMARK_CAPTURE(BM_Lines, IMGLine, IMGLine);

// Cost per line as a frame of the lines benchmark grows: N random lines
// lines into one 256 x 256 canvas.
void BM_LinesPerFrame(benchmark::State& state) {
  const int64_t count = state.range(0);
  std::vector<Line> lines(static_cast<size_t>(count));
  std::mt19937 gen(1024);
  std::uniform_int_distribution<int32_t> coord(0, SIDE - 1);
  for (Line& l : lines) l = {coord(gen), coord(gen), coord(gen), coord(gen)};
  Image canvas(false);
  uint32_t colour = 0;
  for (auto _ : state) {
    for (const Line& l : lines) IMGLine(canvas.img, l.x0, l.y0, l.x1, l.y1, ++colour & 0xFFFFFF);
    benchmark::ClobberMemory();
  }
  state.counters["ns/line"] = benchmark::Counter(
      static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LinesPerFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_CAPTURE(BM_Lines, IMGClipLine, IMGClipLine);

// The floor under any line drawer: the same pixels stored at addresses
// worked out beforehand (every point of every line, in drawing order).
void BM_LinePixelStoresOnly(benchmark::State& state) {
  std::vector<uint32_t> at;
  for (const Line& l : lineSet()) {
    int32_t* points = IMGLinePoints(l.x0, l.y0, l.x1, l.y1);
    for (int32_t i = 0; i < points[0]; i += 2)
      at.push_back(static_cast<uint32_t>(points[2 + i] * SIDE + points[1 + i]));
    std::free(points);
  }
  std::vector<uint32_t> pixels(WORDS);
  uint32_t colour = 0;
  for (auto _ : state) {
    ++colour;
    for (const uint32_t a : at) pixels[a] = colour;
    benchmark::ClobberMemory();
  }
  countLines(state);
}
BENCHMARK(BM_LinePixelStoresOnly);

void BM_SDLgfxLineColor(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, SIDE, SIDE, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  if (surface == nullptr) {
    state.SkipWithError("no SDL surface");
    return;
  }
  uint32_t colour = 0;
  for (auto _ : state) {
    for (const Line& l : lineSet()) {
      lineColor(surface, static_cast<Sint16>(l.x0), static_cast<Sint16>(l.y0), static_cast<Sint16>(l.x1),
                static_cast<Sint16>(l.y1), ((++colour & 0xFFFFFF) << 8) | 0xFF);  // RGBA, opaque
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(surface);
  countLines(state);
}
BENCHMARK(BM_SDLgfxLineColor);

// ---- Full-image passes over 256 x 256 random pixels, and their floor

using bench::BM_Memcpy256KiB;
BENCHMARK(BM_Memcpy256KiB);

// Every row blended half toward a colour of its own, as RASTERBlendRows does.
void blendRows(IMG* img, imgk::RowKernels kernels) {
  for (int32_t y = 0; y < SIDE; ++y)
    imgk::blendRun(img->pixels + static_cast<size_t>(y) * SIDE, SIDE, static_cast<uint32_t>(y) * 0x010203u, 128,
                   kernels);
}

template <class Pass>
void BM_Pass(benchmark::State& state, Pass pass) {
  Image src, dst;
  for (auto _ : state) {
    pass(src.img, dst.img);
    benchmark::ClobberMemory();
  }
  countBytes(state);
}
BENCHMARK_CAPTURE(BM_Pass, IMGClear, [](IMG* img, IMG*) { IMGClear(img); });
BENCHMARK_CAPTURE(BM_Pass, IMGCopyTo, [](IMG* src, IMG* dst) { IMGCopyTo(src, dst); });
BENCHMARK_CAPTURE(BM_Pass, IMGFade, [](IMG* img, IMG*) { IMGFade(img, 0x010101); });
BENCHMARK_CAPTURE(BM_Pass, IMGFXGlow, [](IMG* src, IMG* dst) { IMGFXGlow(src, dst, 3); });
BENCHMARK_CAPTURE(BM_Pass, IMGFXGlare, [](IMG* src, IMG* dst) { IMGFXGlare(src, dst); });
// The narrower row kernels, as a machine without AVX-512 (without AVX2, without SSE2) runs them
BENCHMARK_CAPTURE(BM_Pass, GlowAvx2Rows,
                  [](IMG* src, IMG* dst) { imgk::glowRows(src, dst, 3, imgk::RowKernels::Avx2); });
BENCHMARK_CAPTURE(BM_Pass, GlareAvx2Rows,
                  [](IMG* src, IMG* dst) { imgk::glareRows(src, dst, imgk::RowKernels::Avx2); });
BENCHMARK_CAPTURE(BM_Pass, GlowSse2Rows,
                  [](IMG* src, IMG* dst) { imgk::glowRows(src, dst, 3, imgk::RowKernels::Sse2); });
BENCHMARK_CAPTURE(BM_Pass, GlareSse2Rows,
                  [](IMG* src, IMG* dst) { imgk::glareRows(src, dst, imgk::RowKernels::Sse2); });
BENCHMARK_CAPTURE(BM_Pass, GlowWordRows,
                  [](IMG* src, IMG* dst) { imgk::glowRows(src, dst, 3, imgk::RowKernels::Words); });
BENCHMARK_CAPTURE(BM_Pass, GlareWordRows,
                  [](IMG* src, IMG* dst) { imgk::glareRows(src, dst, imgk::RowKernels::Words); });
BENCHMARK_CAPTURE(BM_Pass, FadeAvx2Run,
                  [](IMG* img, IMG*) { imgk::fadeRun(img->pixels, WORDS, 0x010101, imgk::RowKernels::Avx2); });
BENCHMARK_CAPTURE(BM_Pass, FadeSse2Run,
                  [](IMG* img, IMG*) { imgk::fadeRun(img->pixels, WORDS, 0x010101, imgk::RowKernels::Sse2); });
BENCHMARK_CAPTURE(BM_Pass, FadeWordRun,
                  [](IMG* img, IMG*) { imgk::fadeRun(img->pixels, WORDS, 0x010101, imgk::RowKernels::Words); });
BENCHMARK_CAPTURE(BM_Pass, BlendAvx2Rows, [](IMG* img, IMG*) { blendRows(img, imgk::RowKernels::Avx2); });
BENCHMARK_CAPTURE(BM_Pass, BlendSse2Rows, [](IMG* img, IMG*) { blendRows(img, imgk::RowKernels::Sse2); });
BENCHMARK_CAPTURE(BM_Pass, BlendWordRows, [](IMG* img, IMG*) { blendRows(img, imgk::RowKernels::Words); });
// The per-pixel definitions the fast kernels replace
BENCHMARK_CAPTURE(BM_Pass, ReferenceGlow, [](IMG* src, IMG* dst) { imgk::glowPixels(src, dst, 3); });
BENCHMARK_CAPTURE(BM_Pass, ReferenceGlare, [](IMG* src, IMG* dst) { imgk::glarePixels(src, dst); });

}  // namespace
