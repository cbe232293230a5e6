/*
 * Checks the integer square root, bit length and binary printing against tables of edge values.
 * Standard output is captured around the calls that may print, so a stray message fails a case
 * just as a wrong result does.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/INT.h"

namespace praxi {
namespace {

TEST(INT, SqrtRoundsDown) {
  struct Case {
    uint32_t value, root;
  };
  // 0x80000000 is 2147483648, which lies between 46340 squared (2147395600) and 46341 squared
  // (2147488281), so the root rounds down to 46340.
  const Case cases[] = {
      {1, 1},
      {3, 1},
      {4, 2},
      {8, 2},
      {9, 3},
      {15, 3},
      {16, 4},
      {65535u * 65535u, 65535},
      {65535u * 65535u - 1, 65534},
      {4294967295u, 65535},
      {0x80000000u, 46340},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(INTSqrt(c.value), c.root) << c.value;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.value;
  }
}

TEST(INT, SqrtOfZeroReportsWithoutGate) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(INTSqrt(0), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "INT: ERROR.\n");
}

TEST(INT, BitLength) {
  struct Case {
    int32_t value, length;
  };
  // 255 fits in 8 bits and 256 needs a ninth; negative values give 0, not 32.
  const Case cases[] = {
      {0, 0}, {1, 1}, {2, 2}, {3, 2}, {255, 8}, {256, 9}, {-5, 0}, {1 << 30, 31}, {INT32_MAX, 31}, {INT32_MIN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(INTBitLength(c.value), c.length) << c.value;
}

TEST(INT, PrintBase2) {
  struct Case {
    int32_t value;
    std::string text;
  };
  // The text is always 32 digits, highest bit first, with no newline.
  const Case cases[] = {
      {5, std::string(29, '0') + "101"},
      {0, std::string(32, '0')},
      {-1, std::string(32, '1')},
      {INT32_MIN, "1" + std::string(31, '0')},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    INTPrintBase2(c.value);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text) << c.value;
  }
}

}  // namespace
}  // namespace praxi
