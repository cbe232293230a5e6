// ARRAY: the value twin of LIST, under the same rules.
#include <gtest/gtest.h>

#include <cstdint>

#include "Owned.h"
#include "vector/ARRAY.h"

namespace praxi {
namespace {

using Array = Owned<ARRAY, ARRAYFree>;

TEST(ARRAY, SameRulesForValues) {
  Array array(ARRAYNew());
  for (int32_t v : {10, 20, 30, 40, 50}) ARRAYPush(array.get(), v);
  EXPECT_EQ(array->capacity, 8);
  // The end index is exclusive: removing 1 to 3 takes out 20 and 30 and leaves 10, 40, 50. Index 3
  // is then past the end and reads as 0.
  ARRAYRemoveRange(array.get(), 1, 3);
  EXPECT_EQ(array->count, 3);
  EXPECT_EQ(ARRAYGet(array.get(), 1), 40);
  EXPECT_EQ(ARRAYGet(array.get(), 3), 0);
  EXPECT_EQ(ARRAYFind(array.get(), 0), -1);  // 0 is refused like a null item
  ARRAYInsert(array.get(), 50, 0);
  EXPECT_EQ(ARRAYFind(array.get(), 50), 0);

  Array other(ARRAYNew());
  ARRAYPush(other.get(), 1);
  ARRAYPush(other.get(), 2);
  // The source comes first and the destination second. Items 0 and 1 of array, 50 and 10, go in at
  // index 1 of other, between its 1 and 2.
  ARRAYInsertRange(array.get(), other.get(), 0, 2, 1);
  const int32_t expected[] = {1, 50, 10, 2};
  ASSERT_EQ(other->count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ARRAYGet(other.get(), i), expected[i]);

  Array copy(ARRAYCopy(other.get()));
  EXPECT_TRUE(ARRAYEqual(copy.get(), other.get()));
  // The value comes before the index. Changing the copy must not reach other.
  ARRAYSet(copy.get(), 7, 3);
  EXPECT_FALSE(ARRAYEqual(copy.get(), other.get()));
  EXPECT_EQ(ARRAYPop(copy.get()), 7);
  Array empty(ARRAYNew());
  EXPECT_EQ(ARRAYPop(empty.get()), 0);
}

}  // namespace
}  // namespace praxi
