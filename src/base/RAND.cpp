// RAND: the shared linear congruential generator.
#include "base/RAND.h"

namespace praxi {

namespace {
constexpr uint32_t MULTIPLIER = 214013u, INCREMENT = 2531011u;
uint32_t state = 1;
}  // namespace

void srand(uint32_t seed) { state = seed; }

int32_t randNext(uint32_t& s) {
  s = s * MULTIPLIER + INCREMENT;  // unsigned: wraps modulo 2^32
  return static_cast<int32_t>((s >> 16) & 0x7FFFu);
}

int32_t rand() { return randNext(state); }

uint32_t randState() { return state; }

// A step is the affine map x -> a x + c; `count` steps are that map composed
// with itself, built by squaring: (a, c) after (a, c) is (a a, a c + c).
uint32_t randSkip(uint32_t s, uint64_t count) {
  uint32_t a = MULTIPLIER, c = INCREMENT;
  for (; count != 0; count >>= 1) {
    if (count & 1u) s = s * a + c;
    c = c * a + c;
    a = a * a;
  }
  return s;
}

}  // namespace praxi
