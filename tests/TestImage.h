// Owned images for the tests: made by the module itself, so they start
// black, optionally filled with one colour.
#pragma once
#include "Owned.h"
#include "imaging/IMG.h"

namespace praxi {

using Image = Owned<IMG, IMGFree>;

inline Image makeImage(int32_t width, int32_t height, uint32_t fill = 0) {
  Image img(IMGNew());
  IMGSetSize(img.get(), width, height);
  if (fill != 0) {
    for (int32_t i = 0; i < width * height; ++i) img->pixels[i] = fill;
  }
  return img;
}

}  // namespace praxi
