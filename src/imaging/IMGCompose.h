// IMGCompose: the compositing and resampling kernels shared by IMG and IMGFX.
//
// Both modules offer the same copies, blends, row and column wraps, scaling,
// rotation and run tables and differ only in the reporter a refusal calls
// (and in where their run tables start the error term), so each kernel takes
// those as arguments. Internal to the imaging modules.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"
#include "imaging/IMGKernels.h"

namespace praxi::imgk {

// ---- Rectangle copies
enum class RectOp { Copy, Keyed, Add, AddSat, BlendHalf };

// The w x h rectangle at (sx, sy) of src onto (dx, dy) of dst, clipped to both.
void copyRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h, RectOp op,
              Reporter report);
void copyRectSpaced(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h,
                    int32_t stepx, int32_t stepy, Reporter report);
void blendHalf(const IMG* src, IMG* dst, int32_t x, int32_t y, Reporter report);

// ---- Rows and columns
enum class LineOp { Keyed, Or };

void copyRowWrap(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, int32_t offset, LineOp op, Reporter report);
void copyColumnWrap(const IMG* src, IMG* dst, int32_t srcCol, int32_t dstCol, int32_t offset, Reporter report);
void copyRow(const IMG* src, IMG* dst, int32_t srcRow, int32_t dstRow, Reporter report);
void andImages(const IMG* mask, IMG* img, Reporter report);

// ---- Run tables and resampling
enum class RunStart { Full, Half };  // error term starts at the larger size, or at half of it

int32_t* runTable(int32_t a, int32_t b, RunStart start, Reporter report);
int32_t* runTableMirror(int32_t a, int32_t b, RunStart start, Reporter report);

enum class Sampling { RunTables, PixelCentres };

void scale(const IMG* src, IMG* dst, Sampling sampling, Reporter report);
IMG* rotate(const IMG* src, int32_t angle, Reporter report);

// ---- Text search
int32_t findText(const char* text, const char* pattern, Reporter report);

}  // namespace praxi::imgk
