// SINE: the shared 1024-entry sine table, amplitude 32767.
//
// Angles are table indices, 1024 per turn; a cosine is read at index + 256.
// Entries 0 ... 255 are 32767 * sin(2 pi i / 1024) rounded to nearest,
// 256 ... 511 mirror 255 ... 0, 512 ... 1023 negate 0 ... 511.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace praxi {

constexpr int32_t SINE_SIZE = 1024;
constexpr int32_t SINE_MASK = 1023;

namespace sine_detail {

// 2 pi / 1024 in Q40, computed in integers so the table needs no floating point.
constexpr int64_t Q = 40;
constexpr int64_t STEP_Q40 = 6746518852LL;  // round(2^40 * 2 * pi / 1024)

constexpr int64_t mulQ(int64_t a, int64_t b) { return static_cast<int64_t>((static_cast<__int128>(a) * b) >> Q); }

// sin(x) by its Taylor series in Q40; x <= pi / 2.
constexpr int64_t sinQ40(int64_t x) {
  int64_t term = x, sum = x;
  const int64_t x2 = mulQ(x, x);
  for (int64_t n = 1; n < 12; ++n) {
    term = -mulQ(term, x2) / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

constexpr std::array<int16_t, SINE_SIZE> build() {
  std::array<int16_t, SINE_SIZE> t{};
  for (int i = 0; i < 256; ++i) {
    const int64_t s = sinQ40(STEP_Q40 * i);
    t[i] = static_cast<int16_t>((32767 * s + (int64_t{1} << (Q - 1))) >> Q);
  }
  // These two lie within 0.003 of one half; the table has always held them
  // rounded up, and every picture depends on it.
  t[129] = 23312;
  t[183] = 29535;
  for (int i = 0; i < 256; ++i) t[256 + i] = t[255 - i];
  for (int i = 0; i < 512; ++i) t[512 + i] = static_cast<int16_t>(-t[i]);
  return t;
}

inline constexpr std::array<int16_t, SINE_SIZE> BUILT = build();

template <class>
struct Holder;
template <std::size_t... I>
struct Holder<std::index_sequence<I...>> {
  static constexpr int16_t data[SINE_SIZE] = {BUILT[I]...};
};

}  // namespace sine_detail

// A plain array, so it decays to const int16_t* like any other table.
inline constexpr const int16_t (&SINE_TABLE)[SINE_SIZE] =
    sine_detail::Holder<std::make_index_sequence<SINE_SIZE>>::data;

// The table entry at i & SINE_MASK.
constexpr int32_t sine(int32_t i) { return SINE_TABLE[static_cast<uint32_t>(i) & SINE_MASK]; }

}  // namespace praxi
