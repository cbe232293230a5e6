// IMGFXPixels: the per-pixel definitions of IMGFX's per-frame filters,
// defined in IMGFX.cpp beside the formulas they share with the other filters.
//
// Every tap through IMGGetPixel, every store through IMGSetPixel, bottom row
// first, each row right to left: the path IMGFX takes when source and
// destination overlap, and the definition its row kernels must match (the
// imaging tests and benchmarks hold the row kernels against them). Internal
// to the imaging modules.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"

namespace praxi::imgk {

void glowPixels(const IMG* src, IMG* dst, int32_t s);  // s >= 0
void glarePixels(const IMG* src, IMG* dst);

}  // namespace praxi::imgk
