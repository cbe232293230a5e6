// IMGFXPixels: the per-pixel definitions of IMGFX's per-frame filters,
// defined in IMGFX.cpp beside the formulas they share with the other filters,
// and the row kernels held against them.
//
// Every tap through IMGGetPixel, every store through IMGSetPixel, bottom row
// first, each row right to left: the path IMGFX takes when source and
// destination overlap, and the definition its row kernels must match (the
// imaging tests and benchmarks hold each row kernel against them). Internal
// to the imaging modules.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"
#include "imaging/IMGKernels.h"  // RowKernels, rowKernels()

namespace praxi::imgk {

void glowPixels(const IMG* src, IMG* dst, int32_t s);  // s >= 0
void glarePixels(const IMG* src, IMG* dst);

// Glow and glare as IMGFXGlow and IMGFXGlare run them, through the given row
// kernels or the widest this machine runs below them; the per-pixel path when
// the images overlap.
void glowRows(const IMG* src, IMG* dst, int32_t s, RowKernels kernels);  // s >= 0
void glareRows(const IMG* src, IMG* dst, RowKernels kernels);

}  // namespace praxi::imgk
