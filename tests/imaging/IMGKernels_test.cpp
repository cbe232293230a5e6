// The row kernels of the fade and the blend, every form this machine runs,
// against their per-channel definitions: runs of every length up to four
// sixteen-pixel blocks (whole blocks and every remainder) and long ones,
// starting at every word of a 64-byte line (every masked head), with the
// words around each run left as they were.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "imaging/IMGKernels.h"
#include "imaging/IMGReference.h"
#include "imaging/RowKernelsHere.h"

namespace praxi {
namespace {

using imgk::RowKernels;

// Bytes from the ends and the middle of their range, where sums carry and
// clamps bite, mixed with any others.
uint32_t edgyWord(std::mt19937& gen) {
  const uint32_t bytes[] = {0, 1, 127, 128, 254, 255};
  uint32_t word = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t pick = gen() % 8;
    word |= (pick < 6 ? bytes[pick] : gen() & 0xFF) << shift;
  }
  return word;
}

constexpr size_t LINE_WORDS = 16;

// Every length up to four blocks, and long runs, which the widest kernels
// first align to a cache line.
const size_t LONG_RUNS[] = {1023, 1024, 1025, 1100};

// Random words with a run among them that starts `offset` words past a
// 64-byte line and has a line of words on either side, and the words as
// they must end.
struct WordRun {
  std::vector<uint32_t> words, expected;
  size_t first;  // index of the run's first word
  size_t length;

  template <class Definition>
  WordRun(std::mt19937& gen, size_t offset, size_t n, Definition definition) : words(n + 4 * LINE_WORDS), length(n) {
    const auto address = reinterpret_cast<uintptr_t>(words.data());
    first = ((0 - address) & 63) / sizeof(uint32_t) + LINE_WORDS + offset;
    for (uint32_t& w : words) w = edgyWord(gen);
    expected = words;
    for (size_t i = first; i < first + n; ++i) expected[i] = definition(words[i]);
  }

  uint32_t* start() { return words.data() + first; }

  // "" when every word is as expected, else the first that is not.
  std::string firstDifference() const {
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i] != expected[i]) {
        const auto at = static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(first);
        return "word " + std::to_string(at) + " of the run: " + std::to_string(words[i]) + ", not " +
               std::to_string(expected[i]);
      }
    }
    return "";
  }
};

// Calls check(kernels, name, offset, length) for every kernel, offset and
// length, up to the first failure.
template <class Check>
void everyRun(Check check) {
  std::vector<size_t> lengths(std::begin(LONG_RUNS), std::end(LONG_RUNS));
  for (size_t n = 0; n <= 4 * LINE_WORDS + 7; ++n) lengths.push_back(n);
  for (const auto& [kernels, name] : rowKernelsHere())
    for (size_t offset = 0; offset < LINE_WORDS; ++offset)
      for (size_t n : lengths) {
        check(kernels, name, offset, n);
        if (::testing::Test::HasFailure()) return;
      }
}

std::string where(const char* name, size_t offset, size_t n) {
  return std::string(name) + ", " + std::to_string(n) + " words at offset " + std::to_string(offset) + ": ";
}

TEST(IMGKernelsRows, FadeMatchesThePerChannelDefinition) {
  std::mt19937 gen(2027);
  const uint32_t colours[] = {
      0, 0xFFFFFF, 0xFF000000u, 0x010101, edgyWord(gen), edgyWord(gen), static_cast<uint32_t>(gen())};
  for (uint32_t colour : colours) {
    everyRun([&](RowKernels kernels, const char* name, size_t offset, size_t n) {
      WordRun run(gen, offset, n, [colour](uint32_t p) { return reference::fadeWord(p, colour); });
      imgk::fadeRun(run.start(), run.length, colour, kernels);
      ASSERT_EQ(run.firstDifference(), "") << where(name, offset, n) << "colour " << colour;
    });
  }
}

// Inside 0 ... 256 the kernels work in 16-bit lanes; outside it the products
// wrap as 32-bit values, and both ends and the widest wraps are here.
TEST(IMGKernelsRows, BlendMatchesThePerChannelDefinitionForAnyAlpha) {
  std::mt19937 gen(912);
  const auto inside = [&gen] { return static_cast<int32_t>(gen() % 257); };
  const int32_t alphas[] = {0, 1, 127, 128, 255, 256, inside(), inside(), -1, 257, 1000, -300, INT32_MIN, INT32_MAX};
  for (int32_t alpha : alphas) {
    everyRun([&](RowKernels kernels, const char* name, size_t offset, size_t n) {
      const uint32_t colour = edgyWord(gen);
      const auto a = static_cast<uint32_t>(alpha);
      WordRun run(gen, offset, n, [&](uint32_t p) { return reference::blendWord(p, colour, a); });
      imgk::blendRun(run.start(), run.length, colour, alpha, kernels);
      ASSERT_EQ(run.firstDifference(), "") << where(name, offset, n) << "colour " << colour << ", alpha " << alpha;
    });
  }
}

}  // namespace
}  // namespace praxi
