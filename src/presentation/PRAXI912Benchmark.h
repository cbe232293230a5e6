// PRAXI912Benchmark: the lines benchmark's count, which the runner reports.
// The routine is declared with the others in PRAXI912.h.
#pragma once
#include <cstdint>

namespace praxi {

extern int32_t lineCount;  // lineCount + 1 lines a frame; kept across runs

}  // namespace praxi
