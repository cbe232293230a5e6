// ARRAY: a growable array of signed 32-bit values with a count; the value
// twin of LIST, with the same rules.
//
// Capacity starts at 2 and only ever doubles. A range (from, to) means
// values from ... to - 1 and is refused unless 0 <= from < to <= count. A
// refused call changes nothing and answers its failure value (0, -1, false
// or nothing); the reporter is compiled out.
#pragma once
#include <cstdint>

namespace praxi {

struct ARRAY {
  int32_t capacity;  // number of slots in values
  int32_t count;     // values in use; valid indices 0 ... count - 1
  int32_t* values;   // the slots, zero-filled
};

// The error reporter is compiled out and has no line: refusals print nothing.

// ---- Operation family
ARRAY* ARRAYNew();                                // empty array, capacity 2; null when allocation fails
void ARRAYFree(ARRAY** array);                    // releases slots and record, nulls *array
char* ARRAYToASCII(const ARRAY* array);           // no text form: always null
ARRAY* ARRAYFromASCII(const char* text);          // no text form: always null
bool ARRAYEqual(const ARRAY* a, const ARRAY* b);  // same record, or same count and same values
ARRAY* ARRAYCopy(const ARRAY* array);             // new array with the same values; null when refused

// ---- Values
void ARRAYPush(ARRAY* array, int32_t value);                   // appends, growing when full
int32_t ARRAYPop(ARRAY* array);                                // removes and answers the last value; 0 when empty
void ARRAYInsert(ARRAY* array, int32_t value, int32_t index);  // 0 <= index <= count; later values move up
void ARRAYRemove(ARRAY* array, int32_t index);                 // 0 <= index < count; later values move down
int32_t ARRAYGet(const ARRAY* array, int32_t index);           // value at index; 0 when out of range
void ARRAYSet(ARRAY* array, int32_t value, int32_t index);     // replaces the value at index
int32_t ARRAYFind(const ARRAY* array, int32_t value);          // lowest index holding value; -1 when none or 0

// ---- Ranges
ARRAY* ARRAYSlice(const ARRAY* array, int32_t from, int32_t to);  // new array of the range; null when refused
void ARRAYRemoveRange(ARRAY* array, int32_t from, int32_t to);    // removes the range
void ARRAYInsertRange(const ARRAY* src, ARRAY* dst, int32_t from, int32_t to,
                      int32_t at);  // inserts src's range into dst before at
bool ARRAYGrow(ARRAY* array);       // doubles the capacity; false when refused

}  // namespace praxi
