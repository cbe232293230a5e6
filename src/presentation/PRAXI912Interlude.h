// PRAXI912Interlude: what the word interlude keeps from one run to the next,
// for its tests. The routine is declared with the others in PRAXI912.h; the
// colour of the current letter stays in its file.
#pragma once
#include <cstdint>

namespace praxi {

extern const char wordList[];  // the interludes' words, each ended by a newline
extern int32_t wordIndex;      // index of the current letter in wordList; kept between interludes
extern int32_t zoom;           // the current letter's zoom step: 0, 2, ... 38

}  // namespace praxi
