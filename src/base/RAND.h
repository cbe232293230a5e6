// RAND: the one pseudo-random generator of the whole program.
//
// A linear congruential generator: state = state * 214013 + 2531011 (mod 2^32),
// result = (state >> 16) & 0x7FFF. Every picture and note depends on the exact
// order of calls, so draw numbers only where the design draws them.
//
// randNext and randSkip run the same generator on a state the caller keeps:
// work that knows how many numbers come before it in the shared sequence can
// start from its own place in it (the instrument bank's workers do).
#pragma once
#include <cstdint>

namespace praxi {

constexpr int32_t RAND_MAX_VALUE = 32767;

void srand(uint32_t seed);  // set the state
int32_t rand();             // next value, 0 ... 32767
uint32_t randState();       // the current state (tests and tools)

int32_t randNext(uint32_t& state);                  // rand() on the caller's state
uint32_t randSkip(uint32_t state, uint64_t count);  // the state `count` draws after `state`, in log2(count) steps

}  // namespace praxi
