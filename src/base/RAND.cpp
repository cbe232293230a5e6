// RAND: the shared linear congruential generator.
#include "base/RAND.h"

namespace praxi {

namespace {
uint32_t state = 1;
}

void srand(uint32_t seed) { state = seed; }

int32_t rand() {
  state = state * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

uint32_t randState() { return state; }

}  // namespace praxi
