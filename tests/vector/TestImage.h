// Owned black images for the vector tests.
#pragma once
#include "Owned.h"
#include "imaging/IMG.h"

namespace praxi {

using Image = Owned<IMG, IMGFree>;

inline Image blackImage(int32_t width, int32_t height) {
  Image img(IMGNew());
  IMGSetSize(img.get(), width, height);
  return img;
}

}  // namespace praxi
