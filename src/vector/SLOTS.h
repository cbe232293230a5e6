// SLOTS: the growable slot array behind LIST (item pointers) and ARRAY
// (signed 32-bit values), written once for both.
//
// A record R has `capacity`, `count` and a slot array named by the member
// pointer Slots. T{} (null or 0) is the value that Find refuses and that the
// refused Get and Pop answer. Report is the owning module's error reporter.
// Internal to the vector folder: callers use LIST.h and ARRAY.h.
#pragma once
#include <cstdint>
#include <cstdlib>

namespace praxi::slots {

template <class R, class T, T* R::*Slots, void (*Report)()>
struct SlotArray {
  // A record is usable when its counters agree with its storage; a record
  // fresh from calloc (capacity 0, no storage) is usable too.
  static bool usable(const R* r) {
    return r && r->count >= 0 && r->count <= r->capacity && (r->capacity == 0 || r->*Slots != nullptr);
  }

  static bool validRange(const R* r, int32_t from, int32_t to) { return from >= 0 && from < to && to <= r->count; }

  static R* make() {
    R* r = static_cast<R*>(std::calloc(1, sizeof(R)));
    T* slots = static_cast<T*>(std::calloc(2, sizeof(T)));
    if (!r || !slots) {
      std::free(r);
      std::free(slots);
      Report();
      return nullptr;
    }
    r->capacity = 2;
    r->*Slots = slots;
    return r;
  }

  static void release(R** address) {
    if (!address || !*address) return Report();
    std::free((*address)->*Slots);
    std::free(*address);
    *address = nullptr;
  }

  static bool equal(const R* a, const R* b) {
    if (a == b) return true;
    if (!a || !b || a->count != b->count) return false;
    if (!usable(a) || !usable(b)) return false;
    for (int32_t i = 0; i < a->count; ++i) {
      if ((a->*Slots)[i] != (b->*Slots)[i]) return false;
    }
    return true;
  }

  // Doubles the capacity; a calloc'd record with no slots gets the starting 2.
  static bool grow(R* r) {
    if (!usable(r) || r->capacity > INT32_MAX / 2) {
      Report();
      return false;
    }
    const int32_t bigger = r->capacity > 0 ? r->capacity * 2 : 2;
    T* slots = static_cast<T*>(std::calloc(static_cast<size_t>(bigger), sizeof(T)));
    if (!slots) {
      Report();
      return false;
    }
    for (int32_t i = r->count - 1; i >= 0; --i) slots[i] = (r->*Slots)[i];
    std::free(r->*Slots);
    r->*Slots = slots;
    r->capacity = bigger;
    return true;
  }

  static bool reserve(R* r, int32_t needed) {
    while (r->capacity < needed) {
      if (!grow(r)) return false;
    }
    return true;
  }

  static void push(R* r, T value) {
    if (!usable(r) || r->count == INT32_MAX) return Report();
    if (!reserve(r, r->count + 1)) return Report();
    (r->*Slots)[r->count++] = value;
  }

  static T pop(R* r) {
    if (!usable(r) || r->count == 0) {
      Report();
      return T{};
    }
    T value = (r->*Slots)[--r->count];
    (r->*Slots)[r->count] = T{};
    return value;
  }

  static void insert(R* r, T value, int32_t index) {
    if (!usable(r) || index < 0 || index > r->count || r->count == INT32_MAX) return Report();
    if (!reserve(r, r->count + 1)) return Report();
    T* s = r->*Slots;
    for (int32_t i = r->count; i > index; --i) s[i] = s[i - 1];
    s[index] = value;
    ++r->count;
  }

  static void removeRange(R* r, int32_t from, int32_t to) {
    if (!usable(r) || !validRange(r, from, to)) return Report();
    T* s = r->*Slots;
    const int32_t n = to - from;
    for (int32_t i = to; i < r->count; ++i) s[i - n] = s[i];
    for (int32_t i = r->count - n; i < r->count; ++i) s[i] = T{};
    r->count -= n;
  }

  static void remove(R* r, int32_t index) {
    if (!usable(r) || index < 0 || index >= r->count) return Report();
    removeRange(r, index, index + 1);
  }

  static T get(const R* r, int32_t index) {
    if (!usable(r) || index < 0 || index >= r->count) {
      Report();
      return T{};
    }
    return (r->*Slots)[index];
  }

  static void set(R* r, T value, int32_t index) {
    if (!usable(r) || index < 0 || index >= r->count) return Report();
    (r->*Slots)[index] = value;
  }

  static int32_t find(const R* r, T value) {
    if (!usable(r) || value == T{}) {
      Report();
      return -1;
    }
    for (int32_t i = 0; i < r->count; ++i) {
      if ((r->*Slots)[i] == value) return i;
    }
    return -1;
  }

  // A new record holding the range, built by pushing; null when refused.
  static R* slice(const R* r, int32_t from, int32_t to) {
    if (!usable(r) || !validRange(r, from, to)) {
      Report();
      return nullptr;
    }
    R* out = make();
    if (!out) return nullptr;
    for (int32_t i = from; i < to; ++i) {
      push(out, (r->*Slots)[i]);
      if (out->count != i - from + 1) {
        release(&out);
        return nullptr;
      }
    }
    return out;
  }

  static R* copy(const R* r) {
    if (!usable(r)) {
      Report();
      return nullptr;
    }
    if (r->count == 0) return make();
    return slice(r, 0, r->count);
  }

  static void insertRange(const R* src, R* dst, int32_t from, int32_t to, int32_t at) {
    if (!usable(src) || !usable(dst) || !validRange(src, from, to) || at < 0 || at > dst->count ||
        dst->count > INT32_MAX - (to - from)) {
      return Report();
    }
    // Inserting a list into itself reads from a snapshot of the range, so the
    // shift below cannot overwrite what is still to be copied.
    R* snapshot = nullptr;
    if (src == dst) {
      snapshot = slice(src, from, to);
      if (!snapshot) return Report();
      src = snapshot;
      to -= from;
      from = 0;
    }
    const int32_t n = to - from;
    if (reserve(dst, dst->count + n)) {
      T* d = dst->*Slots;
      const T* s = src->*Slots;
      for (int32_t i = dst->count - 1; i >= at; --i) d[i + n] = d[i];
      for (int32_t i = to - 1; i >= from; --i) d[at + (i - from)] = s[i];
      dst->count += n;
    } else {
      Report();
    }
    if (snapshot) release(&snapshot);
  }
};

}  // namespace praxi::slots
