/*
 * Checks a growable array of untyped pointers: how it grows, which indices it accepts, and how
 * ranges, copies and comparisons behave. Addresses inside one static array serve as the items, so
 * they can be compared by identity and need no release. Most tests build a list with listOf,
 * change it, then compare contents with the expected items. The Owned handle releases the list
 * when the test ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Owned.h"
#include "vector/LIST.h"

namespace praxi {
namespace {

using List = Owned<LIST, LISTFree>;

// Five distinct items to store.
int cells[5];
// The index must be 0 to 4. Only the address matters; the int behind it is not read.
void* item(int i) { return &cells[i]; }

List listOf(std::initializer_list<int> indices) {
  List list(LISTNew());
  for (int i : indices) LISTPush(list.get(), item(i));
  return list;
}

// Reads up to count only, so spare slots between count and capacity do not show in a comparison.
std::vector<void*> contents(const LIST* list) {
  std::vector<void*> out;
  for (int32_t i = 0; i < list->count; ++i) out.push_back(LISTGet(list, i));
  return out;
}

std::vector<void*> items(std::initializer_list<int> indices) {
  std::vector<void*> out;
  for (int i : indices) out.push_back(item(i));
  return out;
}

TEST(LIST, CapacityDoublesOnTheThirdAndFifthPush) {
  List list(LISTNew());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->capacity, 2);
  EXPECT_EQ(list->items[0], nullptr);
  EXPECT_EQ(list->items[1], nullptr);
  // Capacity starts at 2, so the third push finds it full and doubles it to 4, and the fifth
  // doubles it to 8.
  const int32_t expected[] = {2, 2, 4, 4, 8};
  for (int i = 0; i < 5; ++i) {
    LISTPush(list.get(), item(i));
    EXPECT_EQ(list->capacity, expected[i]) << "after push " << i + 1;
  }
  EXPECT_EQ(contents(list.get()), items({0, 1, 2, 3, 4}));
}

TEST(LIST, CallocRecordBehavesLikeANewOne) {
  // A zeroed record has capacity 0 and no item array, so the first push must create the array
  // before it can store anything.
  LIST* raw = static_cast<LIST*>(std::calloc(1, sizeof(LIST)));
  List list(raw);
  LISTPush(raw, item(0));
  LISTPush(raw, item(1));
  LISTPush(raw, item(2));
  EXPECT_EQ(contents(raw), items({0, 1, 2}));
}

TEST(LIST, RefusedIndexedCallsChangeNothing) {
  List list = listOf({0, 1, 2});
  EXPECT_EQ(LISTGet(list.get(), 3), nullptr);
  EXPECT_EQ(LISTGet(list.get(), -1), nullptr);
  // With three items, index 3 is already out of range for a set, while an insert at 3 would
  // append; the first refused insert is therefore at 4.
  LISTSet(list.get(), item(4), 3);
  LISTInsert(list.get(), item(4), 4);
  LISTInsert(list.get(), item(4), -1);
  LISTRemove(list.get(), 3);
  // Ranges exclude their end: 1 to 1 is empty, and 2 to 4 runs past the count of 3.
  LISTRemoveRange(list.get(), 1, 1);
  LISTRemoveRange(list.get(), 2, 4);
  EXPECT_EQ(LISTSlice(list.get(), 0, 4), nullptr);
  EXPECT_EQ(LISTSlice(list.get(), -1, 2), nullptr);
  EXPECT_EQ(LISTFind(list.get(), nullptr), -1);
  EXPECT_EQ(contents(list.get()), items({0, 1, 2}));

  List empty(LISTNew());
  EXPECT_EQ(LISTPop(empty.get()), nullptr);
  EXPECT_EQ(LISTPop(nullptr), nullptr);
  EXPECT_EQ(LISTCopy(nullptr), nullptr);
  LISTPush(nullptr, item(0));
  LISTFree(nullptr);
  LIST* none = nullptr;
  LISTFree(&none);
}

TEST(LIST, InsertAndRemoveMoveTheNeighbours) {
  List list = listOf({1, 2});
  LISTInsert(list.get(), item(3), 2);  // at count: appends
  LISTInsert(list.get(), item(0), 0);  // at 0: prepends
  EXPECT_EQ(contents(list.get()), items({0, 1, 2, 3}));

  List three = listOf({0, 1, 2});
  LISTRemove(three.get(), 0);
  EXPECT_EQ(contents(three.get()), items({1, 2}));
  // The slot freed by the shift is cleared, so no stale pointer stays behind the new count.
  EXPECT_EQ(three->items[2], nullptr);

  List five = listOf({0, 1, 2, 3, 4});
  // Drops indices 1 and 2 and keeps index 3, the exclusive end.
  LISTRemoveRange(five.get(), 1, 3);
  EXPECT_EQ(contents(five.get()), items({0, 3, 4}));
  EXPECT_EQ(LISTPop(five.get()), item(4));
  EXPECT_EQ(five->count, 2);
}

TEST(LIST, RangesSliceAndInsert) {
  List src = listOf({2, 3, 4});
  List dst = listOf({0, 1});
  // Takes source indices 0 and 1 and puts them before index 1 of the destination, whose old item 1
  // moves to index 3.
  LISTInsertRange(src.get(), dst.get(), 0, 2, 1);
  EXPECT_EQ(contents(dst.get()), items({0, 2, 3, 1}));

  List slice(LISTSlice(src.get(), 1, 3));
  ASSERT_TRUE(slice);
  EXPECT_EQ(contents(slice.get()), items({3, 4}));

  // A range inserted into its own list reads the items as they were.
  List self = listOf({0, 1, 2});
  LISTInsertRange(self.get(), self.get(), 0, 3, 1);
  EXPECT_EQ(contents(self.get()), items({0, 0, 1, 2, 1, 2}));

  LISTInsertRange(src.get(), dst.get(), 0, 2, 5);  // at beyond count
  LISTInsertRange(src.get(), dst.get(), 2, 4, 0);  // range beyond src
  EXPECT_EQ(dst->count, 4);
}

TEST(LIST, EqualComparesIdentityAndFindTakesTheLowestIndex) {
  List a = listOf({0, 1, 0});
  List b = listOf({0, 1, 0});
  List c = listOf({0, 1});
  EXPECT_TRUE(LISTEqual(a.get(), b.get()));
  EXPECT_TRUE(LISTEqual(nullptr, nullptr));
  EXPECT_FALSE(LISTEqual(a.get(), nullptr));
  EXPECT_FALSE(LISTEqual(a.get(), c.get()));
  // The count stays equal and only the last item differs, so the comparison has to reach index 2.
  LISTSet(b.get(), item(2), 2);
  EXPECT_FALSE(LISTEqual(a.get(), b.get()));
  EXPECT_EQ(LISTFind(a.get(), item(0)), 0);
  EXPECT_EQ(LISTFind(a.get(), item(3)), -1);

  List copy(LISTCopy(a.get()));
  EXPECT_TRUE(LISTEqual(a.get(), copy.get()));
  // The copy has its own array but points at the same items.
  EXPECT_NE(copy->items, a->items);
  EXPECT_EQ(LISTToASCII(a.get()), nullptr);
  EXPECT_EQ(LISTFromASCII("LIST"), nullptr);
}

}  // namespace
}  // namespace praxi
