// PRAXI912Music: the presentation's instrument bank, synthesised at start-up.
//
// 96 instruments, built in a fixed order so that the noise bursts draw the
// same rand() values from the same seed every run: 48 tonal notes (1 s each),
// 24 drums and 24 hi-hats (0.5 s each).
#pragma once
#include <cstdint>

namespace praxi {

struct MUSIC;

// ---- Note table
// The count (48), then the equal-tempered semitones from A at 55 Hz up to
// G sharp at 831 Hz, in whole hertz.
extern const int32_t PRAXI912Notes[1 + 48];

// ---- Instrument bank
MUSIC* PRAXI912NewMusicBank();  // a new music object holding the 96 instruments; nullptr when out of memory
void PRAXI912BuildMusic();      // start-up step: makes the `music` global with its bank
void PRAXI912SetMusicPeriod(int32_t period);  // frames between music events from the next reload on; ignored without music

}  // namespace praxi
