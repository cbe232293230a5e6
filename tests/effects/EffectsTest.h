// Helpers for the effect module tests: images held through Owned, and a look
// at the numbers the shared generator is about to hand out.
#pragma once
#include <cstdint>
#include <vector>

#include "Owned.h"
#include "RandDraws.h"
#include "TestImage.h"
#include "base/RAND.h"
#include "imaging/IMG.h"
#include "vector/FONT.h"

namespace praxi::test {

// The next n numbers of the generator; the generator is left where it was.
inline std::vector<int32_t> peek(int n) {
  const uint32_t state = randState();
  std::vector<int32_t> values;
  for (int i = 0; i < n; ++i) values.push_back(rand());
  srand(state);
  return values;
}

// How many numbers f draws from the generator.
template <class F>
int32_t drawsOf(F&& f) {
  const uint32_t before = randState();
  f();
  return drawsBetween(before, randState());
}

// The pixels of img that are not black.
inline int32_t litPixels(const IMG* img) {
  int32_t n = 0;
  for (int32_t i = 0; i < img->width * img->height; ++i) n += img->pixels[i] != 0;
  return n;
}

using Font = Owned<FONT, FONTFree>;

// A font of square cells, `perRow` to a sheet row and 256 cells in all; the
// left half of cell c is filled with colour (c + 1) * 0x010101, its right half
// stays black, so keyed and opaque copies differ and every cell is known.
inline Font makeFont(int32_t cell, int32_t perRow) {
  Font font(FONTNew());
  font->width = font->height = cell;
  font->sheet = IMGNew();
  IMGSetSize(font->sheet, cell * perRow, cell * (256 / perRow));
  for (int32_t c = 0; c < 256; ++c)
    for (int32_t y = 0; y < cell; ++y)
      for (int32_t x = 0; x < cell / 2; ++x)
        IMGSetPixel(font->sheet, (c % perRow) * cell + x, (c / perRow) * cell + y,
                    static_cast<uint32_t>(c + 1) * 0x010101);
  return font;
}

}  // namespace praxi::test
