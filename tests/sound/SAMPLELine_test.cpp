// SAMPLELine walks its values in closed form, four lanes at a time where the
// numbers fit 32 bits; the plain stepping below is the oracle.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Owned.h"
#include "sound/SAMPLE.h"

namespace praxi {
namespace {

using Sample = Owned<SAMPLE, SAMPLEFree>;

// The line as defined: "while e > 0: v += step, e -= dx" after every store,
// that loop counted out with one division per index.
std::vector<int32_t> plainLine(std::vector<int32_t> data, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  if (x0 < 0 || x1 >= static_cast<int32_t>(data.size())) return data;
  const int64_t dx = int64_t{x1} - x0;
  int64_t dy = int64_t{y1} - y0;
  const int64_t step = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  dy = dy < 0 ? -dy : dy;
  int64_t v = y0;
  int64_t e = dx > dy ? dx >> 1 : dy >> 1;
  for (int32_t x = x0; x <= x1; ++x) {
    data[x] = static_cast<int32_t>(v);
    if (dx > dy) {
      e -= dy;
      if (e <= 0) e += dx, v += step;
      continue;
    }
    if (dx == 0) break;
    if (e > 0) {
      const int64_t steps = (e + dx - 1) / dx;
      v += steps * step;
      e -= steps * dx;
    }
    e += dy;
  }
  return data;
}

void expectLikePlain(int32_t size, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  std::vector<int32_t> before(static_cast<size_t>(size));
  for (int32_t i = 0; i < size; ++i) before[static_cast<size_t>(i)] = -7 - i;
  Sample s(SAMPLENew());
  SAMPLESetSize(s.get(), size);
  for (int32_t i = 0; i < size; ++i) s->data[i] = before[static_cast<size_t>(i)];
  SAMPLELine(s.get(), x0, y0, x1, y1);
  const std::vector<int32_t> expected = plainLine(before, x0, y0, x1, y1);
  ASSERT_EQ(std::vector<int32_t>(s->data, s->data + s->size), expected)
      << "size " << size << " line (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
}

TEST(SAMPLELine, RandomLinesMatchThePlainStepping) {
  std::mt19937 gen(2731);
  for (int32_t n = 0; n < 20000; ++n) {
    // Mostly short lines, some long enough for many four-value blocks.
    const int32_t size = 1 + static_cast<int32_t>(gen() % (n % 10 == 0 ? 5000 : 300));
    std::uniform_int_distribution<int32_t> index(-2, size + 1);
    // Slopes from flat to far steeper than 2^28 values per index, both
    // directions; every seventh line between two arbitrary 32-bit values.
    const int32_t reach = static_cast<int32_t>(1u << (gen() % 31));
    std::uniform_int_distribution<int32_t> value(-reach, reach);
    int32_t y0 = value(gen), y1 = value(gen);
    if (n % 7 == 0) y0 = static_cast<int32_t>(gen()), y1 = static_cast<int32_t>(gen());
    expectLikePlain(size, index(gen), y0, index(gen), y1);
  }
}

TEST(SAMPLELine, BordersAndExtremes) {
  struct Case {
    int32_t size, x0, y0, x1, y1;
  };
  const Case cases[] = {
      {10, 0, 0, 9, 9},             // dx = dy: the steep branch, one step per index
      {10, 0, 0, 9, 10},            // one more than dx
      {10, 0, 0, 9, 17},            // r = dx - 1
      {10, 0, 0, 9, 18},            // r = 0, q = 2
      {10, 3, 1, 4, 2},             // two indices, dy = 1
      {10, 3, 5, 3, -5},            // a single index
      {10, 9, -100, 0, 100},        // exchanged ends
      {10, 0, 5, 9, 5},             // flat
      {22050, 0, 32767, 22049, 0},  // the fade-out of a half-second sound
      {44100, 0, 0, 44099, 32767},  // a one-second fade-in (shallow)
      {5, 0, INT32_MIN, 4, INT32_MAX},
      {5, 0, INT32_MAX, 4, INT32_MIN},
      {2, 0, INT32_MIN, 1, INT32_MAX},
      {3, 0, INT32_MAX, 2, INT32_MAX - 1},
      {10, 0, (1 << 28) - 1, 9, -(1 << 28) + 1},  // just inside the 32-bit lanes
      {10, 0, 1 << 28, 9, 0},                     // just outside them
      {100000, 0, 0, 99999, (1 << 28) - 1},
      {100000, 99999, (1 << 28) - 1, 0, -(1 << 28) + 1},
      {7, 0, 0, 6, 1},   // one block and a tail of two
      {8, 0, 3, 7, -3},  // whole blocks only
  };
  for (const Case& c : cases) expectLikePlain(c.size, c.x0, c.y0, c.x1, c.y1);
}

}  // namespace
}  // namespace praxi
