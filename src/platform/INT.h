// INT: three functions on 32-bit integers (base-2 printing, bit length,
// integer square root). No record, no state.
#pragma once
#include <cstdint>

namespace praxi {

// The error reporter prints "INT: ERROR.\n" on stdout at every refusal; it has no gate.

// ---- Integer functions
void INTPrintBase2(int32_t value);    // prints the 32 binary digits to stdout, most significant first, no newline
int32_t INTBitLength(int32_t value);  // position of the highest set bit from 1; 0 for 0 and negative values
uint32_t INTSqrt(uint32_t value);     // square root rounded down; for 0 prints "INT: ERROR.\n" and returns 0

}  // namespace praxi
