// FIXED: 16.16 fixed point and cyclic indices for the effect modules.
//
// Fields are plain int32_t that callers may set to anything, so the
// conversions wrap modulo 2^32 (computed in uint32_t) instead of overflowing.
// Internal to the effects folder.
#pragma once
#include <cstdint>

namespace praxi::fixed {

// Whole pixels to 16.16, wrapping.
constexpr int32_t fromPixels(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 16); }

// 16.16 to whole pixels, rounding toward minus infinity.
constexpr int32_t toPixels(int32_t v) { return v >> 16; }

// value mod m brought into 0 ... m - 1; m > 0.
constexpr int32_t cyclic(int32_t value, int32_t m) {
  const int32_t r = value % m;
  return r < 0 ? r + m : r;
}

}  // namespace praxi::fixed
