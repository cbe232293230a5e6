// ARRAY: growable array of signed 32-bit values; the slot logic is shared
// with LIST through SLOTS.h. Depends on nothing else.
#include "vector/ARRAY.h"

#include "base/IDENT.h"
#include "vector/SLOTS.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT ARRAY_IDENT = {"ARRAY", "20261220", "MOXA", "C++20", "CODE"};

void report() {}  // compiled out, and it has no line: refusals are never printed

using Slots = slots::SlotArray<ARRAY, int32_t, &ARRAY::values, report>;

}  // namespace

ARRAY* ARRAYNew() { return Slots::make(); }
void ARRAYFree(ARRAY** array) { Slots::release(array); }
char* ARRAYToASCII(const ARRAY*) { return nullptr; }
ARRAY* ARRAYFromASCII(const char*) { return nullptr; }
bool ARRAYEqual(const ARRAY* a, const ARRAY* b) { return Slots::equal(a, b); }
ARRAY* ARRAYCopy(const ARRAY* array) { return Slots::copy(array); }

void ARRAYPush(ARRAY* array, int32_t value) { Slots::push(array, value); }
int32_t ARRAYPop(ARRAY* array) { return Slots::pop(array); }
void ARRAYInsert(ARRAY* array, int32_t value, int32_t index) { Slots::insert(array, value, index); }
void ARRAYRemove(ARRAY* array, int32_t index) { Slots::remove(array, index); }
int32_t ARRAYGet(const ARRAY* array, int32_t index) { return Slots::get(array, index); }
void ARRAYSet(ARRAY* array, int32_t value, int32_t index) { Slots::set(array, value, index); }
int32_t ARRAYFind(const ARRAY* array, int32_t value) { return Slots::find(array, value); }

ARRAY* ARRAYSlice(const ARRAY* array, int32_t from, int32_t to) { return Slots::slice(array, from, to); }
void ARRAYRemoveRange(ARRAY* array, int32_t from, int32_t to) { Slots::removeRange(array, from, to); }

void ARRAYInsertRange(const ARRAY* src, ARRAY* dst, int32_t from, int32_t to, int32_t at) {
  Slots::insertRange(src, dst, from, to, at);
}

bool ARRAYGrow(ARRAY* array) { return Slots::grow(array); }

}  // namespace praxi
