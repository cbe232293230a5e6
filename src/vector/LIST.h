// LIST: a growable array of untyped item pointers with a count.
//
// The list never owns its items: it stores and returns pointers and releases
// only its own slot array. Capacity starts at 2 and only ever doubles. A
// range (from, to) means items from ... to - 1 and is refused unless
// 0 <= from < to <= count. A refused call changes nothing and answers its
// failure value (null, -1, false or nothing). Callers read `count` directly.
#pragma once
#include <cstdint>

namespace praxi {

struct LIST {
  int32_t capacity;  // number of slots in items
  int32_t count;     // items in use; valid indices 0 ... count - 1
  void** items;      // the slots, zero-filled
};

// Gate of the error reporter ("LIST error\n" on stdout); off, nothing sets it.
extern uint8_t LISTDebug;

// ---- Operation family
LIST* LISTNew();                               // empty list, capacity 2; null when allocation fails
void LISTFree(LIST** list);                    // releases slots and record, nulls *list; items untouched
char* LISTToASCII(const LIST* list);           // no text form: always null
LIST* LISTFromASCII(const char* text);         // no text form: always null
bool LISTEqual(const LIST* a, const LIST* b);  // same record, or same count and same pointers; never reports
LIST* LISTCopy(const LIST* list);              // new list with the same pointers; null when refused

// ---- Items
void LISTPush(LIST* list, void* item);                   // appends, growing when full
void* LISTPop(LIST* list);                               // removes and answers the last item; null when empty
void LISTInsert(LIST* list, void* item, int32_t index);  // 0 <= index <= count; later items move up
void LISTRemove(LIST* list, int32_t index);              // 0 <= index < count; later items move down
void* LISTGet(const LIST* list, int32_t index);          // item at index; null when out of range
void LISTSet(LIST* list, void* item, int32_t index);     // replaces the item at index
int32_t LISTFind(const LIST* list, const void* item);    // lowest index holding item; -1 when none or null

// ---- Ranges
LIST* LISTSlice(const LIST* list, int32_t from, int32_t to);  // new list of the range; null when refused
void LISTRemoveRange(LIST* list, int32_t from, int32_t to);   // removes the range
void LISTInsertRange(const LIST* src, LIST* dst, int32_t from, int32_t to,
                     int32_t at);  // inserts src's range into dst before at
bool LISTGrow(LIST* list);         // doubles the capacity; false when refused

}  // namespace praxi
