// INT: base-2 printing, bit length and integer square root of 32-bit values.
// Depends on the C standard output only. Its reporter prints without a gate.
#include "platform/INT.h"

#include <cstdio>

#include "base/IDENT.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT INT_IDENT = {"INT", "20261220", "MOXA", "C++20", "CODE"};

void report() { std::fputs("INT: ERROR.\n", stdout); }  // no gate: every refusal prints

// Bit length of an unsigned value: 0 for 0, else 1 ... 32.
int32_t bitLengthUnsigned(uint32_t v) {
  int32_t n = 0;
  while (v != 0) {
    v >>= 1;
    ++n;
  }
  return n;
}

}  // namespace

void INTPrintBase2(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  char digits[33];
  for (int32_t i = 0; i < 32; ++i) digits[i] = ((bits >> (31 - i)) & 1u) ? '1' : '0';
  digits[32] = '\0';
  std::fputs(digits, stdout);
}

int32_t INTBitLength(int32_t value) {
  if (value <= 0) return 0;
  return bitLengthUnsigned(static_cast<uint32_t>(value));
}

uint32_t INTSqrt(uint32_t value) {
  if (value == 0) {
    report();
    return 0;
  }
  // The root has at most half the bits of the value, so start at the highest
  // bit it can have and keep each lower bit whose square still fits.
  const int32_t b = bitLengthUnsigned(value);
  uint32_t mask = 1u << (b / 2);
  uint32_t result = 0;
  while (mask > 0) {
    const uint64_t candidate = result | mask;
    if (candidate * candidate <= value) result |= mask;
    mask >>= 1;
  }
  return result;
}

}  // namespace praxi
