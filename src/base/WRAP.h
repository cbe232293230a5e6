// WRAP: 32-bit two's-complement arithmetic with wrap-around, done in
// uint32_t so an overflow wraps instead of being undefined.
#pragma once
#include <cstdint>

namespace praxi::wrap {

constexpr int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t neg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// Division truncating toward zero; the one overflowing case, INT32_MIN / -1,
// wraps to INT32_MIN. The divisor must not be 0.
constexpr int32_t div(int32_t a, int32_t b) { return b == -1 ? neg(a) : a / b; }

}  // namespace praxi::wrap
