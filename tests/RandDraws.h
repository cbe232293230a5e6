// RandDraws: how many numbers the shared generator handed out between two
// of its states, found by replaying the generator. Tests use it to check
// that an operation draws exactly the numbers it is meant to.
#pragma once
#include <cstdint>

namespace praxi::test {

// Steps from `before` to `after`; -1 when more than `limit` steps apart.
inline int32_t drawsBetween(uint32_t before, uint32_t after, int32_t limit = 1 << 20) {
  for (int32_t n = 0; n <= limit; ++n) {
    if (before == after) return n;
    before = before * 214013u + 2531011u;
  }
  return -1;
}

}  // namespace praxi::test
