// MUSIC: the sequencer that keeps blending instruments into one music loop.
//
// The loop (`output`, 80000 values, about 1.8 s) is what the audio output
// plays over and over. Every `period` ticks MUSICTick blends one randomly
// chosen instrument, at one of 16 random positions, into the loop while the
// older material decays to three quarters: five rand() draws per event.
// `output` may be queued to a running device, so tick under SDL_LockAudio.
#pragma once
#include <cstdint>

#include "sound/SAMPLE.h"
#include "vector/LIST.h"

namespace praxi {

struct MUSIC {
  int32_t countdown;  // ticks left before the next event; 0 at first, so the first tick makes one
  int32_t period;     // ticks between events, read at each reload; 10 at first
  SAMPLE* output;     // the music loop, 80000 values; owned
  LIST* instruments;  // SAMPLE* instrument sounds, in the order added; owned
};

// Gate of the error reporter ("MUSIC ERROR\n" on stdout); off, nothing sets it.
extern uint8_t MUSICDebug;

// ---- Operation family
MUSIC* MUSICNew();  // countdown 0, period 10, a silent 80000-value loop, no instruments; null when out of memory
void MUSICFree(
    MUSIC** m);  // releases the loop, every instrument and the record, nulls *m; refused on null; stop the device first
char* MUSICToASCII(const MUSIC* m);               // no text form: always null
MUSIC* MUSICFromASCII(const char* text);          // no text form: always null
bool MUSICEqual(const MUSIC* a, const MUSIC* b);  // not compared: always false
MUSIC* MUSICCopy(const MUSIC* m);                 // no copies: always null

// ---- Sequencer
void MUSICAddInstrument(MUSIC* m, SAMPLE* s);  // appends s, which m then owns; ignores null
void MUSICTick(MUSIC* m);                      // one frame: an event when the countdown runs out; ignores null

}  // namespace praxi
