// LIST: growable array of item pointers; the slot logic is shared with ARRAY
// through SLOTS.h. Depends on nothing else.
#include "vector/LIST.h"

#include <cstdio>

#include "base/IDENT.h"
#include "vector/SLOTS.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t LISTDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT LIST_IDENT = {"LIST", "20261220", "MOXA", "C++20", "CODE"};

// Handed to SlotArray below as a template argument, so refusals in the shared slot code print
// LIST's own text.
void report() {
  if (LISTDebug) std::fputs("LIST error\n", stdout);
}

using Slots = slots::SlotArray<LIST, void*, &LIST::items, report>;

}  // namespace

LIST* LISTNew() { return Slots::make(); }
// Items outlive the list, so an owner that reaches them only through it must free them first.
void LISTFree(LIST** list) { Slots::release(list); }
char* LISTToASCII(const LIST*) { return nullptr; }
LIST* LISTFromASCII(const char*) { return nullptr; }
bool LISTEqual(const LIST* a, const LIST* b) { return Slots::equal(a, b); }
// Both lists then point at the same items; freeing an item through one leaves the other dangling.
LIST* LISTCopy(const LIST* list) { return Slots::copy(list); }

void LISTPush(LIST* list, void* item) { Slots::push(list, item); }
void* LISTPop(LIST* list) { return Slots::pop(list); }
void LISTInsert(LIST* list, void* item, int32_t index) { Slots::insert(list, item, index); }
void LISTRemove(LIST* list, int32_t index) { Slots::remove(list, index); }
// Null can also be a stored entry, so callers cannot tell it from a bad index.
void* LISTGet(const LIST* list, int32_t index) { return Slots::get(list, index); }
void LISTSet(LIST* list, void* item, int32_t index) { Slots::set(list, item, index); }

// Slots hold void*, so the const has to be cast away to match their type.
int32_t LISTFind(const LIST* list, const void* item) { return Slots::find(list, const_cast<void*>(item)); }

LIST* LISTSlice(const LIST* list, int32_t from, int32_t to) { return Slots::slice(list, from, to); }
void LISTRemoveRange(LIST* list, int32_t from, int32_t to) { Slots::removeRange(list, from, to); }

// With src {a, b, c} and dst {x, y}, from 1, to 3, at 1 gives {x, b, c, y}.
void LISTInsertRange(const LIST* src, LIST* dst, int32_t from, int32_t to, int32_t at) {
  Slots::insertRange(src, dst, from, to, at);
}

bool LISTGrow(LIST* list) { return Slots::grow(list); }

}  // namespace praxi
