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
// A new music object holding the 96 instruments; null when out of memory.
// Built on `workers` threads (0: PRAXI912BankWorkers()), which are all joined
// before it returns. The bank and the generator's state after it are the
// same for every count: each instrument draws from its own known place in
// the sequence, and the generator is left 388 140 draws on, as one thread
// drawing in order would leave it.
MUSIC* PRAXI912NewMusicBank(int32_t workers = 0);
// The default worker count: the machine's cores, at most 8. The build's one
// thread switch is the PRAXI_THREADS option (CMake; off for the browser,
// which has no threads): without it this is 1 and no thread is started.
int32_t PRAXI912BankWorkers();
void PRAXI912BuildMusic();  // start-up step: makes the `music` global with its bank
void PRAXI912SetMusicPeriod(
    int32_t period);  // frames between music events from the next reload on; ignored without music

}  // namespace praxi
