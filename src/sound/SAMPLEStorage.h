// SAMPLEStorage: how a SAMPLE record is made, shared by SAMPLE.cpp and the
// text form and raw input/output in SAMPLEText.cpp. Internal to SAMPLE.
#pragma once
#include <cstdint>

#include "sound/SAMPLE.h"

namespace praxi::samplek {

constexpr int32_t INITIAL_CAPACITY = 32;  // the array of a new or empty sample

// The record and its array exist.
inline bool usable(const SAMPLE* s) { return s != nullptr && s->data != nullptr; }

// A record of `size` values with an array of exactly `capacity` (at least 1);
// null, unreported, when memory runs out.
SAMPLE* newSized(int32_t size, int32_t capacity);

}  // namespace praxi::samplek
