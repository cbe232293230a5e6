/*
 * Exercises SAMPLE, a growable array of 32-bit integers, from storage and wrapping arithmetic to
 * its text form and raw PCM. Most tests build a sample with make, run one operation on it in place
 * and compare the whole content through values, so a stray write inside the sample shows up too.
 * Refused arguments leave a sample as it was, while functions that create one answer null. The raw
 * PCM tests pass through readRaw and writeRaw, which put a temporary file between the bytes and
 * the sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Owned.h"
#include "platform/TARGET.h"
#include "sound/SAMPLE.h"

namespace praxi {
namespace {

using Sample = Owned<SAMPLE, SAMPLEFree>;

Sample make(const std::vector<int32_t>& values) {
  Sample s(SAMPLENew());
  // The size has to be set first, because SAMPLESet ignores an index outside it.
  SAMPLESetSize(s.get(), static_cast<int32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) SAMPLESet(s.get(), static_cast<int32_t>(i), values[i]);
  return s;
}

std::vector<int32_t> values(const SAMPLE* s) { return std::vector<int32_t>(s->data, s->data + s->size); }

// ---- Storage

TEST(SAMPLE, NewSizeAndReserve) {
  Sample s(SAMPLENew());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size, 0);
  EXPECT_EQ(s->capacity, 32);
  SAMPLESetSize(s.get(), 44100);
  EXPECT_EQ(s->capacity, 44100);
  EXPECT_EQ(SAMPLEMin(s.get()), 0);
  EXPECT_EQ(SAMPLEMax(s.get()), 0);

  SAMPLESet(s.get(), 1, 7);
  int32_t* before = s->data;
  // Reserve sets the exact capacity and may cut the content: 2 keeps the first two of 44100
  // values. A request for 0 answers null and keeps the same block.
  EXPECT_EQ(SAMPLEReserve(s.get(), 0), nullptr);
  EXPECT_EQ(s->data, before);
  EXPECT_EQ(SAMPLEReserve(s.get(), 2), s.get());
  EXPECT_EQ(s->size, 2);
  EXPECT_EQ(s->capacity, 2);
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{0, 7}));
  SAMPLESetSize(s.get(), -1);
  EXPECT_EQ(s->size, 2);
}

TEST(SAMPLE, AccessOutsideIsRefused) {
  Sample s = make({1, 2, 3});
  EXPECT_EQ(SAMPLEGet(s.get(), -1), 0);
  EXPECT_EQ(SAMPLEGet(s.get(), 3), 0);
  SAMPLESet(s.get(), 3, 9);
  SAMPLESet(s.get(), -1, 9);
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(SAMPLEGet(nullptr, 0), 0);
  // The last argument is the index where the search starts, so the 1 at index 0 is not found from
  // index 1, and a start at the size finds nothing.
  EXPECT_EQ(SAMPLEFind(s.get(), 3, 0), 2);
  EXPECT_EQ(SAMPLEFind(s.get(), 1, 1), -1);
  EXPECT_EQ(SAMPLEFind(s.get(), 1, 3), -1);
  SAMPLEFree(nullptr);
}

TEST(SAMPLE, ZeroFilledRecordBehavesLikeANewOne) {
  // Size, capacity and data pointer are all zero here, so the first insert has to allocate the
  // default 32 places itself. Both inserts go to index 0, which puts the later value first.
  SAMPLE* raw = static_cast<SAMPLE*>(std::calloc(1, sizeof(SAMPLE)));
  Sample s(raw);
  SAMPLEInsertValue(s.get(), 5, 0);
  SAMPLEInsertValue(s.get(), 4, 0);
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(s->capacity, 32);
}

TEST(SAMPLE, InsertRemoveExtractCopy) {
  Sample s = make({1, 2, 3});
  // Brings the capacity down to the size, so that the next insert finds the sample full and has to
  // grow it from 3 to 6.
  SAMPLEReserve(s.get(), 3);
  SAMPLEInsertValue(s.get(), 9, 1);
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{1, 9, 2, 3}));
  EXPECT_EQ(s->capacity, 6);         // doubled when full
  SAMPLEInsertValue(s.get(), 8, 5);  // past the end: refused
  SAMPLERemove(s.get(), 0);
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{9, 2, 3}));

  Sample other = make({7, 6});
  // Index 3 equals the size, which is allowed and appends. The capacity ends at exactly 3 + 2 = 5,
  // with no spare room.
  SAMPLEInsert(s.get(), other.get(), 3);
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{9, 2, 3, 7, 6}));
  EXPECT_EQ(s->capacity, 5);
  // Source and target are the same block, so opening the gap must not spoil the values still to be
  // copied: {7, 6} goes in between 7 and 6.
  SAMPLEInsert(other.get(), other.get(), 1);  // a sample into itself
  EXPECT_EQ(values(other.get()), (std::vector<int32_t>{7, 7, 6, 6}));

  // The range excludes its end and is clamped to the sample: -4 counts as 0 and, below, 100 as 5.
  // Equal bounds give an empty sample of default capacity, but a start beyond the end gives null.
  Sample part(SAMPLEExtract(s.get(), -4, 2));
  EXPECT_EQ(values(part.get()), (std::vector<int32_t>{9, 2}));
  EXPECT_EQ(part->capacity, 2);
  Sample tail(SAMPLEExtract(s.get(), 3, 100));
  EXPECT_EQ(values(tail.get()), (std::vector<int32_t>{7, 6}));
  Sample empty(SAMPLEExtract(s.get(), 2, 2));
  EXPECT_EQ(empty->size, 0);
  EXPECT_EQ(empty->capacity, 32);
  EXPECT_EQ(SAMPLEExtract(s.get(), 3, 2), nullptr);

  Sample copy(SAMPLECopy(s.get()));
  EXPECT_TRUE(SAMPLEEqual(copy.get(), s.get()));
  EXPECT_EQ(copy->capacity, 5);
  EXPECT_FALSE(SAMPLEEqual(copy.get(), nullptr));
  // Changing the copy must not reach the source; if the two shared their data they would still
  // compare equal.
  SAMPLESet(copy.get(), 4, 0);
  EXPECT_FALSE(SAMPLEEqual(copy.get(), s.get()));
}

TEST(SAMPLE, CopyRangeHandlesOverlapAndRefuses) {
  struct Case {
    int32_t count, from, to;
    std::vector<int32_t> expected;
  };
  // In the first case an upward walk would overwrite values before reading them and give {1, 1, 1,
  // 1}. A range that leaves the sample is refused whole, not shortened. In the last case to +
  // count exceeds 32 bits, so the bounds check must not be fooled by a wrapped sum.
  const Case cases[] = {
      {3, 0, 1, {1, 1, 2, 3}},  // forward overlap copies backwards
      {3, 1, 0, {2, 3, 4, 4}},  {0, 0, 0, {1, 2, 3, 4}},
      {-2, 0, 0, {1, 2, 3, 4}}, {2, 3, 0, {1, 2, 3, 4}},  // from + count past the end
      {2, 0, 3, {1, 2, 3, 4}},                            // to + count past the end
      {1, -1, 0, {1, 2, 3, 4}}, {1, 0, INT32_MAX, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Sample s = make({1, 2, 3, 4});
    SAMPLECopyRange(s.get(), s.get(), c.count, c.from, c.to);
    EXPECT_EQ(values(s.get()), c.expected) << c.count << " " << c.from << " " << c.to;
  }
}

TEST(SAMPLE, Rotations) {
  struct Case {
    bool right;
    int32_t k;
    std::vector<int32_t> expected;
  };
  // Counts are taken modulo the size, so 6 places on five values act as 1 and 5 places change
  // nothing. A negative count is ignored; it does not turn the other way.
  const Case cases[] = {
      {true, 1, {4, 0, 1, 2, 3}},  {true, 6, {4, 0, 1, 2, 3}},  {true, 5, {0, 1, 2, 3, 4}},
      {false, 2, {2, 3, 4, 0, 1}}, {false, 0, {0, 1, 2, 3, 4}}, {true, -1, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Sample s = make({0, 1, 2, 3, 4});
    (c.right ? SAMPLERotateRight : SAMPLERotateLeft)(s.get(), c.k);
    EXPECT_EQ(values(s.get()), c.expected) << c.right << " " << c.k;
  }
  Sample empty(SAMPLENew());
  // With a size of 0 there is nothing to take the count modulo of, so this must return before
  // dividing.
  SAMPLERotateRight(empty.get(), 1);
  EXPECT_EQ(empty->size, 0);
  Sample s = make({1, 2, 3});
  SAMPLEReverse(s.get());
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{3, 2, 1}));
}

// ---- Arithmetic

TEST(SAMPLE, AddMultiplyScaleWrap) {
  Sample s = make({1, -2, INT32_MAX});
  // Doubling INT32_MAX wraps to -2. With unequal lengths, below, only the common indices change:
  // the longer sample keeps its tail and the shorter one does not grow.
  SAMPLEAdd(s.get(), s.get());
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{2, -4, -2}));
  Sample shorter = make({10});
  SAMPLEAdd(s.get(), shorter.get());
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{12, -4, -2}));
  SAMPLEAdd(shorter.get(), s.get());
  EXPECT_EQ(values(shorter.get()), (std::vector<int32_t>{22}));

  Sample big = make({65536, -3, 7});
  Sample factor = make({65536, 5});
  // 65536 * 65536 is 2^32 and wraps to 0, while the 7 has no partner and stays. Scaling by
  // INT32_MIN then keeps just the lowest bit, moved to the top: the odd -15 and 7 both become
  // INT32_MIN.
  SAMPLEMultiply(big.get(), factor.get());
  EXPECT_EQ(values(big.get()), (std::vector<int32_t>{0, -15, 7}));
  SAMPLEScale(big.get(), INT32_MIN);
  EXPECT_EQ(values(big.get()), (std::vector<int32_t>{0, INT32_MIN, INT32_MIN}));
}

TEST(SAMPLE, ShiftsAreDefinedForEveryAcceptedCount) {
  struct Case {
    int32_t n;
    int32_t right[3];
    int32_t left[3];
  };
  // Right shifts copy the sign down, so INT32_MIN by 15 is -65536. A count of 32 is accepted
  // although C++ leaves such a shift of a 32-bit value undefined; the result must be the sign
  // alone to the right and 0 to the left. Counts beyond that, or negative, change nothing.
  const Case cases[] = {
      {0, {-1, 40000, INT32_MIN}, {-1, 40000, INT32_MIN}},
      {15, {-1, 1, -65536}, {-32768, 1310720000, 0}},
      {31, {-1, 0, -1}, {INT32_MIN, 0, 0}},
      {32, {-1, 0, -1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Sample r = make({-1, 40000, INT32_MIN});
    Sample l = make({-1, 40000, INT32_MIN});
    SAMPLEShiftRight(r.get(), c.n);
    SAMPLEShiftLeft(l.get(), c.n);
    EXPECT_EQ(values(r.get()), std::vector<int32_t>(c.right, c.right + 3)) << c.n;
    EXPECT_EQ(values(l.get()), std::vector<int32_t>(c.left, c.left + 3)) << c.n;
  }
  for (int32_t n : {33, -1, INT32_MIN}) {
    Sample s = make({-1, 40000});
    SAMPLEShiftRight(s.get(), n);
    SAMPLEShiftLeft(s.get(), n);
    EXPECT_EQ(values(s.get()), (std::vector<int32_t>{-1, 40000})) << n;
  }
}

TEST(SAMPLE, NormalizeMinMax) {
  Sample s = make({10, 20, 30});
  // The span is 20, so the middle value becomes (20 - 10) * 100 / 20 = 50.
  SAMPLENormalize(s.get(), 0, 100);
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{0, 50, 100}));
  // Equal values have a span of 0, which cannot be divided by, so the sample is left alone.
  Sample flat = make({4, 4});
  SAMPLENormalize(flat.get(), 0, 100);
  EXPECT_EQ(values(flat.get()), (std::vector<int32_t>{4, 4}));
  Sample wide = make({INT32_MIN, INT32_MAX});  // span wraps to -1: defined, no trap
  SAMPLENormalize(wide.get(), 0, 1);
  EXPECT_EQ(SAMPLEMin(wide.get()), 0);
  Sample empty(SAMPLENew());
  EXPECT_EQ(SAMPLEMin(empty.get()), 0);
  EXPECT_EQ(SAMPLEMax(make({-5, 3, 2}).get()), 3);
  EXPECT_EQ(SAMPLEMin(make({-5, 3, 2}).get()), -5);
}

TEST(SAMPLE, LineEndsAndSlopes) {
  Sample ten(SAMPLENew());
  SAMPLESetSize(ten.get(), 10);
  SAMPLELine(ten.get(), 0, 0, 9, 9);
  EXPECT_EQ(values(ten.get()), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  SAMPLELine(ten.get(), 9, 0, 0, 9);  // exchanged ends keep their values
  EXPECT_EQ(values(ten.get()), (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // With both ends on one index the first value wins, and the neighbour keeps what the previous
  // line wrote.
  SAMPLELine(ten.get(), 4, 100, 4, -100);
  EXPECT_EQ(SAMPLEGet(ten.get(), 4), 100);
  EXPECT_EQ(SAMPLEGet(ten.get(), 5), 4);
  // A line that leaves the sample at either end is dropped whole, not clipped, so index 0 keeps
  // its 9.
  SAMPLELine(ten.get(), 0, 5, 10, 5);  // past the end: nothing
  SAMPLELine(ten.get(), -1, 5, 3, 5);
  EXPECT_EQ(SAMPLEGet(ten.get(), 0), 9);
  // In plain stepping the error starts at 9 / 2 = 4, loses 3 per index and raises the value once
  // it is 0 or less, then gets 9 back. It first falls to -2 after index 1, which gives runs of 2,
  // 3, 3 and 2 equal values.
  SAMPLELine(ten.get(), 0, 0, 9, 3);  // shallow
  EXPECT_EQ(values(ten.get()), (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3}));

  Sample fall(SAMPLENew());
  SAMPLESetSize(fall.get(), 22050);
  SAMPLELine(fall.get(), 0, 32767, 22049, 0);
  EXPECT_EQ(SAMPLEGet(fall.get(), 0), 32767);
  EXPECT_EQ(SAMPLEGet(fall.get(), 22049), 0);
  // The slope is 32767 / 22049, about 1.49, so an even line can only fall by 1 or 2 between
  // neighbours.
  for (int32_t i = 1; i < 22050; ++i) {
    const int32_t drop = SAMPLEGet(fall.get(), i - 1) - SAMPLEGet(fall.get(), i);
    ASSERT_TRUE(drop == 1 || drop == 2) << i;
  }

  Sample full(SAMPLENew());  // a rise wider than 2^31 still climbs
  SAMPLESetSize(full.get(), 5);
  SAMPLELine(full.get(), 0, INT32_MIN, 4, INT32_MAX);
  EXPECT_EQ(SAMPLEGet(full.get(), 0), INT32_MIN);
  for (int32_t i = 1; i < 5; ++i) EXPECT_GT(SAMPLEGet(full.get(), i), SAMPLEGet(full.get(), i - 1));
}

TEST(SAMPLE, ResampleGrowsAndShrinks) {
  struct Case {
    std::vector<int32_t> in;
    int32_t m;
    std::vector<int32_t> expected;
  };
  // Values are repeated or dropped, not blended: halving {1, 2, 3, 4} keeps 1 and 3.
  const Case cases[] = {
      {{1, 2}, 4, {1, 1, 2, 2}}, {{1, 2, 3}, 4, {1, 2, 3, 3}}, {{5}, 3, {5, 5, 5}},
      {{1, 2, 3, 4}, 2, {1, 3}}, {{1, 2, 3, 4, 5, 6}, 1, {1}},
  };
  for (const Case& c : cases) {
    Sample s = make(c.in);
    SAMPLEResample(s.get(), c.m);
    EXPECT_EQ(values(s.get()), c.expected);
    EXPECT_EQ(s->capacity, c.m);
  }
  // Every old index the walk reads stays inside the sample and in order.
  for (int32_t n = 1; n < 40; ++n) {
    for (int32_t m = 1; m < 90; ++m) {
      if (m == n) continue;
      // Each value is its own index, so the result shows which old index was read for each new
      // one.
      std::vector<int32_t> ramp(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) ramp[static_cast<size_t>(i)] = i;
      Sample s = make(ramp);
      SAMPLEResample(s.get(), m);
      ASSERT_EQ(s->size, m);
      EXPECT_EQ(SAMPLEGet(s.get(), 0), 0);
      for (int32_t i = 1; i < m; ++i) ASSERT_LE(SAMPLEGet(s.get(), i - 1), SAMPLEGet(s.get(), i));
      // Only growing must reach the last old value; shrinking may stop short of it, as 4 to 2 does
      // by ending on the third.
      if (m > n) {
        EXPECT_EQ(SAMPLEGet(s.get(), m - 1), n - 1) << n << " -> " << m;
      }
    }
  }
  // The same size and a size of 0 are both ignored, as the untouched default capacity shows; a
  // real resample would leave it equal to the new size.
  Sample s = make({1, 2});
  SAMPLEResample(s.get(), 2);
  SAMPLEResample(s.get(), 0);
  EXPECT_EQ(s->capacity, 32);
  Sample empty(SAMPLENew());
  SAMPLEResample(empty.get(), 4);
  EXPECT_EQ(empty->size, 0);
}

// ---- Comparison

TEST(SAMPLE, MatchCountAndBestOffset) {
  Sample a = make({1, 2, 3, 4, 5});
  Sample b = make({3, 4});
  // Offset i lays the second sample's first value on index i of the first and counts equal pairs
  // where they overlap. At 2 both 3 and 4 match; at -1 only the 4 overlaps, against 1.
  EXPECT_EQ(SAMPLEMatchCount(a.get(), b.get(), 2), 2);
  EXPECT_EQ(SAMPLEMatchCount(a.get(), b.get(), -1), 0);
  EXPECT_EQ(SAMPLEMatchCount(a.get(), b.get(), -2), 0);  // outside: refused
  EXPECT_EQ(SAMPLEMatchCount(a.get(), b.get(), 5), 0);
  EXPECT_EQ(SAMPLEBestOffset(a.get(), b.get()), 2);
  Sample tail = make({5, 9});
  EXPECT_EQ(SAMPLEBestOffset(a.get(), tail.get()), 4);
  Sample head = make({9, 1});
  // Negative offsets take part in the search: at -1 the 9 hangs over the front and the 1 meets the
  // first value.
  EXPECT_EQ(SAMPLEBestOffset(a.get(), head.get()), -1);
  Sample none = make({7, 8, 9});
  // With nothing in common the counts tie at 0 and the lowest offset remains, minus the second
  // sample's size. No values overlap there, so this answer cannot be mistaken for a match.
  EXPECT_EQ(SAMPLEBestOffset(a.get(), none.get()), -3);
  Sample repeat = make({1, 1, 1});
  Sample one = make({1});
  EXPECT_EQ(SAMPLEBestOffset(repeat.get(), one.get()), 0);  // ties go to the smallest offset
}

// ---- Text form

std::string text(const SAMPLE* s) {
  char* t = SAMPLEToASCII(s);
  std::string out = t != nullptr ? t : "<null>";
  // The text belongs to the caller and is released with free, so SAMPLEToASCII has to allocate it
  // to suit.
  std::free(t);
  return out;
}

TEST(SAMPLE, TextFormRoundTrip) {
  EXPECT_EQ(text(Sample(SAMPLENew()).get()), "SAMPLE { 0 }\n");
  EXPECT_EQ(text(make({5, -3}).get()), "SAMPLE { 2\n5\n-3\n}\n");
  EXPECT_EQ(text(nullptr), "<null>");
  // The last list uses the longest numbers an int32_t can have, 11 characters each with the sign,
  // so a text of over 12000 characters must fit the writer's buffer.
  for (const std::vector<int32_t>& v : std::vector<std::vector<int32_t>>{
           {}, {0}, {INT32_MIN, INT32_MAX, -1, 0, 1}, std::vector<int32_t>(1000, -2147483647)}) {
    Sample s = make(v);
    Sample back(SAMPLEFromASCII(text(s.get()).c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SAMPLEEqual(s.get(), back.get()));
  }
  // Reading skips to the word, then to the brace, and takes the first number as the count.
  // Anything that is not part of a number separates values, and text after the closing brace is
  // ignored.
  Sample lenient(SAMPLEFromASCII("junk SAMPLE x { size 3: 7, -8,9 } tail"));
  ASSERT_NE(lenient, nullptr);
  EXPECT_EQ(values(lenient.get()), (std::vector<int32_t>{7, -8, 9}));
  EXPECT_EQ(lenient->capacity, 3);
  Sample empty(SAMPLEFromASCII("SAMPLE { 0 }\n"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->capacity, 32);
}

TEST(SAMPLE, TextFormRefusesMalformedInput) {
  // A closing brace is required even when all the promised values are there. Of the large counts,
  // 99999999999 wraps to 1215752191, still far too many, and 4294967295 to -1.
  const char* bad[] = {
      "",
      "SAMPL { 1 2 }",
      "SAMPLE",
      "SAMPLE 1 2 }",
      "SAMPLE {",
      "SAMPLE { 2\n5\n",
      "SAMPLE { 2\n5\n6\n",
      "SAMPLE { 1\n-",
      // more values claimed than the text can hold, also after wrapping
      "SAMPLE { 2147483647\n1\n}",
      "SAMPLE { 99999999999\n1\n}",
      "SAMPLE { 4294967295\n1\n}",
  };
  for (const char* t : bad) EXPECT_EQ(SAMPLEFromASCII(t), nullptr) << t;
  EXPECT_EQ(SAMPLEFromASCII(nullptr), nullptr);
}

// Numbers are read in wrapping 32-bit arithmetic, the count as well.
TEST(SAMPLE, TextFormNumbersWrapAt32Bits) {
  const struct {
    const char* text;
    std::vector<int32_t> expected;
  } cases[] = {
      {"SAMPLE { 1\n4294967295\n}", {-1}},
      {"SAMPLE { 1\n-4294967297\n}", {-1}},
      {"SAMPLE { 2\n2147483648\n-2147483648\n}", {INT32_MIN, INT32_MIN}},
      {"SAMPLE { 2\n99999999999\n4294967296\n}", {1215752191, 0}},
      {"SAMPLE { 4294967297\n7\n}", {7}},
  };
  for (const auto& c : cases) {
    Sample s(SAMPLEFromASCII(c.text));
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_EQ(values(s.get()), c.expected) << c.text;
  }
}

TEST(SAMPLE, FromBytesTakesBytesAsSigned) {
  const uint8_t bytes[] = {0, 127, 128, 255};
  Sample s(SAMPLEFromBytes(bytes, 4));
  EXPECT_EQ(values(s.get()), (std::vector<int32_t>{0, 127, -128, -1}));
  // No bytes give an empty sample, not null; null is kept for a missing pointer or a negative
  // count.
  Sample empty(SAMPLEFromBytes(bytes, 0));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->size, 0);
  EXPECT_EQ(SAMPLEFromBytes(nullptr, 1), nullptr);
  EXPECT_EQ(SAMPLEFromBytes(bytes, -1), nullptr);
}

// ---- Raw PCM

// Through a temporary file, a binary stream on every system (Windows has no
// memory streams).
Sample readRaw(const std::vector<uint8_t>& bytes, int32_t width, char order, char sign) {
  FILE* f = std::tmpfile();
  if (f == nullptr) return nullptr;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);  // data() of none may be null
  // C requires a repositioning between writing and reading the same stream, and the reader must
  // start at the first byte.
  std::rewind(f);
  Sample s(SAMPLEReadRaw(f, width, order, sign));
  std::fclose(f);
  return s;
}

std::vector<uint8_t> writeRaw(const SAMPLE* s, int32_t width, char order) {
  FILE* f = std::tmpfile();
  if (f == nullptr) return {};
  SAMPLEWriteRaw(s, f, width, order);
  // After the write the stream position equals the number of bytes written, which sizes the buffer
  // before rewinding.
  std::vector<uint8_t> out(static_cast<size_t>(std::ftell(f)));
  std::rewind(f);
  if (!out.empty()) out.resize(std::fread(out.data(), 1, out.size(), f));
  std::fclose(f);
  return out;
}

// Windows's C runtime has no streams of one's own (glibc's fopencookie).
#if !PRAXI_TARGET_WINDOWS

// A stream that yields `good` bytes of 0x01 and then fails to read.
FILE* failingStream(size_t good) {
  // The cookie is a heap-allocated count of the good bytes left, lowered by each read. At 0 the
  // callback returns -1 with errno set, because returning 0 would mean an ordinary end of stream.
  static cookie_io_functions_t io = {[](void* left, char* buf, size_t size) -> ssize_t {
                                       size_t& n = *static_cast<size_t*>(left);
                                       if (n == 0) {
                                         errno = EIO;
                                         return -1;
                                       }
                                       const size_t k = std::min(n, size);
                                       std::memset(buf, 1, k);
                                       n -= k;
                                       return static_cast<ssize_t>(k);
                                     },
                                     nullptr, nullptr,
                                     [](void* left) {
                                       // Runs from fclose and frees the count allocated for
                                       // fopencookie below.
                                       delete static_cast<size_t*>(left);
                                       return 0;
                                     }};
  return fopencookie(new size_t(good), "r", io);
}

// A failed read is not the end of the stream: the sample would be short.
TEST(SAMPLE, ReadRawRefusesAStreamWhoseReadFails) {
  const struct {
    const char* what;
    FILE* (*open)();
  } cases[] = {
      {"a read failing after four bytes", [] { return failingStream(4); }},
      {"a read failing at once", [] { return failingStream(0); }},
      {"a directory", [] { return std::fopen(".", "rb"); }},
  };
  for (const auto& c : cases) {
    FILE* f = c.open();
    ASSERT_NE(f, nullptr) << c.what;
    EXPECT_EQ(SAMPLEReadRaw(f, 16, 'l', 's'), nullptr) << c.what;
    // The second call gets the same stream, which has no good bytes left and fails again.
    EXPECT_EQ(SAMPLEReadRaw(f, 8, 'b', 'u'), nullptr) << c.what;
    std::fclose(f);
  }
}
#endif

TEST(SAMPLE, ReadRawWidthsOrdersSigns) {
  struct Case {
    int32_t width;
    char order, sign;
    std::vector<uint8_t> in;
    std::vector<int32_t> expected;
  };
  // Bytes are scaled to the 16-bit range, so 0x7F becomes 127 * 256 = 32512. Unsigned input is
  // shifted down by half its range, which turns 0x80 into 0. The bytes 0x40, 0x9C, low byte first,
  // are 40000, or -25536 as a signed value.
  const Case cases[] = {
      {8, 'l', 's', {0x00, 0x7F, 0x80, 0xFF}, {0, 32512, -32768, -256}},
      {8, 'b', 'u', {0x00, 0x80, 0xFF}, {-32768, 0, 32512}},
      {16, 'l', 's', {0x40, 0x9C, 0xFF, 0x7F}, {-25536, 32767}},
      {16, 'b', 's', {0x9C, 0x40, 0x80, 0x00}, {-25536, -32768}},
      {16, 'l', 'u', {0x00, 0x00, 0xFF, 0xFF}, {-32768, 32767}},
      {16, 'b', 'u', {0x80, 0x00, 0x12}, {0}},  // the odd last byte is dropped
      {16, 'l', 's', {}, {}},
  };
  for (const Case& c : cases) {
    Sample s = readRaw(c.in, c.width, c.order, c.sign);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(values(s.get()), c.expected) << c.width << c.order << c.sign;
  }
  std::vector<uint8_t> many(6000, 0x01);  // grows past the first 1024 values
  Sample grown = readRaw(many, 16, 'l', 's');
  ASSERT_EQ(grown->size, 3000);
  // Doubling from 1024 passes 2048 and stops at 4096, the first capacity that holds 3000 values.
  EXPECT_EQ(grown->capacity, 4096);
  EXPECT_EQ(SAMPLEGet(grown.get(), 2999), 0x0101);

  // Reading takes only 8 and 16 bits, though writing below also knows 24 and 32, and the order and
  // sign letters must match in case.
  EXPECT_EQ(readRaw({1, 2}, 24, 'l', 's'), nullptr);
  EXPECT_EQ(readRaw({1, 2}, 16, 'x', 's'), nullptr);
  EXPECT_EQ(readRaw({1, 2}, 16, 'l', 'S'), nullptr);
  EXPECT_EQ(SAMPLEReadRaw(nullptr, 16, 'l', 's'), nullptr);
}

TEST(SAMPLE, WriteRawClipsToTheWidth) {
  Sample s = make({40000, -40000, 1, INT32_MIN});
  struct Case {
    int32_t width;
    char order;
    std::vector<uint8_t> expected;
  };
  // Writing clips but does not scale, so at 8 bits 40000 becomes 127 and 1 stays 1. Reading
  // multiplies 8-bit values by 256, so an 8-bit round trip does not give the same sample back.
  // 40000 fits 24 bits as 00 9C 40, while INT32_MIN is clipped there to 80 00 00. An unknown order
  // letter is taken as low byte first.
  const Case cases[] = {
      {16, 'l', {0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80}},
      {7, 'x', {0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80}},  // any other width is 16
      {16, 'b', {0x7F, 0xFF, 0x80, 0x00, 0x00, 0x01, 0x80, 0x00}},
      {8, 'l', {0x7F, 0x80, 0x01, 0x80}},
      {24, 'b', {0x00, 0x9C, 0x40, 0xFF, 0x63, 0xC0, 0x00, 0x00, 0x01, 0x80, 0x00, 0x00}},
      {32, 'l', {0x40, 0x9C, 0, 0, 0xC0, 0x63, 0xFF, 0xFF, 1, 0, 0, 0, 0x01, 0, 0, 0x80}},
  };
  for (const Case& c : cases) EXPECT_EQ(writeRaw(s.get(), c.width, c.order), c.expected) << c.width << c.order;

  // Both 16-bit limits are included: values inside that range are neither clipped nor scaled, so
  // they must come back exactly in either byte order.
  Sample wave = make({-32768, -1, 0, 12345, 32767});
  for (char order : {'l', 'b'}) {
    std::vector<uint8_t> bytes = writeRaw(wave.get(), 16, order);
    Sample back = readRaw(bytes, 16, order, 's');
    EXPECT_TRUE(SAMPLEEqual(back.get(), wave.get())) << order;
  }
  SAMPLEWriteRaw(wave.get(), nullptr, 16, 'l');
}

}  // namespace
}  // namespace praxi
