// Compositing, resampling and the image forms on 256 x 256 images, with the
// per-pixel keyed copy beside the row kernel for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "imaging/IMG.h"
#include "imaging/IMGFX.h"
#include "vector/FONT.h"

namespace praxi {
namespace {

// Every third pixel, starting with k = 0, is 0, the value keyedPerPixel skips. The others take the
// upper 24 bits of a product that wraps at 32 bits, so the top byte stays clear: k = 1 gives
// 0x9E3779. The caller frees the image.
IMG* image(int32_t w, int32_t h) {
  IMG* img = IMGNew();
  IMGSetSize(img, w, h);
  for (int32_t k = 0; k < w * h; ++k) img->pixels[k] = (k % 3) ? static_cast<uint32_t>(k) * 2654435761u >> 8 : 0;
  return img;
}

// A source pixel of 0 leaves the destination pixel as it was.
void keyedPerPixel(const IMG* src, IMG* dst) {
  for (int32_t y = 0; y < src->height; ++y)
    for (int32_t x = 0; x < src->width; ++x) {
      const uint32_t s = IMGGetPixel(src, x, y);
      if (s != 0) IMGSetPixel(dst, x, y, s);
    }
}

void copyKeyed(const IMG* src, IMG* dst) { IMGCopyRectKeyed(src, dst, 0, 0, 0, 0, 256, 256); }
void addSaturated(const IMG* src, IMG* dst) { IMGAddRectSat(src, dst, 0, 0, 0, 0, 256, 256); }

// One whole-image pass from a source into a destination, both 256 x 256.
template <void (*Pass)(const IMG*, IMG*)>
void BM_RectPass(benchmark::State& state) {
  // Both images start with identical pixels, and the destination is not reset between iterations,
  // so each pass works on what the last one left.
  IMG *src = image(256, 256), *dst = image(256, 256);
  for (auto _ : state) {
    Pass(src, dst);
    benchmark::DoNotOptimize(dst->pixels);
  }
  IMGFree(&src);
  IMGFree(&dst);
}
BENCHMARK(BM_RectPass<copyKeyed>)->Name("BM_CopyRectKeyed");
BENCHMARK(BM_RectPass<keyedPerPixel>)->Name("BM_CopyRectKeyedPerPixel");
BENCHMARK(BM_RectPass<addSaturated>)->Name("BM_AddRectSat");

template <void (*Scale)(const IMG*, IMG*)>
void BM_Scale(benchmark::State& state) {
  // The argument is the destination's side: 128 halves the 256-pixel source, 512 doubles it.
  IMG *src = image(256, 256), *dst = image(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    Scale(src, dst);
    benchmark::DoNotOptimize(dst->pixels);
  }
  IMGFree(&src);
  IMGFree(&dst);
}
BENCHMARK(BM_Scale<IMGScale>)->Arg(128)->Arg(512);
BENCHMARK(BM_Scale<IMGFXScale>)->Arg(128)->Arg(512);

void BM_Rotate(benchmark::State& state) {
  IMG* src = image(256, 256);
  int32_t angle = 0;
  for (auto _ : state) {
    // The angle grows before the call, so the first turn is 7 and the next 14. Each result is a
    // new image, so its release is timed too.
    IMG* out = IMGRotate(src, angle += 7);
    benchmark::DoNotOptimize(out->pixels);
    IMGFree(&out);
  }
  IMGFree(&src);
}
BENCHMARK(BM_Rotate);

void BM_TextForm(benchmark::State& state) {
  IMG* src = image(256, 256);
  for (auto _ : state) {
    // The text is released with free and the image with IMGFree, both inside the timed loop.
    char* text = IMGToASCII(src);
    IMG* back = IMGFromASCII(text);
    benchmark::DoNotOptimize(back->pixels);
    IMGFree(&back);
    std::free(text);
  }
  IMGFree(&src);
}
BENCHMARK(BM_TextForm);

void BM_ParseP6(benchmark::State& state) {
  std::string data = "P6\n256 256\n255\n";
  // The cast keeps the low byte: k = 37 gives 259, stored as 3. With the 15-byte header the data
  // is 196623 bytes, built before timing starts.
  for (int32_t k = 0; k < 256 * 256 * 3; ++k) data += static_cast<char>(k * 7);
  for (auto _ : state) {
    IMG* img = IMGParsePNM(data.data(), data.size());
    benchmark::DoNotOptimize(img->pixels);
    IMGFree(&img);
  }
}
BENCHMARK(BM_ParseP6);

void BM_FontLine(benchmark::State& state) {
  FONT* font = FONTNew();
  // The font owns its sheet, so only the target is freed separately below.
  font->sheet = image(96, 48);
  IMG* target = image(256, 256);
  font->target = target;
  for (auto _ : state) {
    // Puts every iteration's string back at the same starting column.
    font->x = 0;
    FONTDrawString(font, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123");
    benchmark::DoNotOptimize(target->pixels);
  }
  FONTFree(&font);
  IMGFree(&target);
}
BENCHMARK(BM_FontLine);

}  // namespace
}  // namespace praxi
