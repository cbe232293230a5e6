// RAND: the one pseudo-random generator of the whole program.
//
// A linear congruential generator: state = state * 214013 + 2531011 (mod 2^32),
// result = (state >> 16) & 0x7FFF. Every picture and note depends on the exact
// order of calls, so draw numbers only where the design draws them.
#pragma once
#include <cstdint>

namespace praxi {

constexpr int32_t RAND_MAX_VALUE = 32767;

void srand(uint32_t seed);  // set the state
int32_t rand();             // next value, 0 ... 32767
uint32_t randState();       // the current state (tests and tools)

}  // namespace praxi
