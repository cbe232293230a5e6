// SOUND: tone synthesis into caller-owned samples.
//
// Sine, square and sample-and-hold noise tones and linear fades, written into
// a SAMPLE the caller created and sized (44100 values a second). Only values
// inside the sample's size are written. Every operation refuses a null sample
// (or one without an array): it then changes nothing and calls the error
// reporter, which is silent unless SOUNDDebug is set.
#pragma once
#include <cstdint>

#include "sound/SAMPLE.h"

namespace praxi {

// Gate of the error reporter ("SOUND Error.\n" on stdout); off, nothing sets it.
extern uint8_t SOUNDDebug;

// ---- Tones
void SOUNDSine(SAMPLE* s, int32_t freq);  // sine of freq Hz from phase 0, peak 32766; refused unless 1 <= freq <= 21436
void SOUNDSquare(
    SAMPLE* s,
    int32_t freq);  // whole periods of a square wave from index 0, the rest untouched; refused unless 1 <= freq < 44100
void SOUNDNoise(
    SAMPLE* s,
    int32_t rate);  // sample-and-hold noise, a new level about rate times a second; draws 1 + changes rand() values
// The same noise drawn from *state (stepped as rand() steps its own) instead
// of the shared generator; refused when state is null.
void SOUNDNoiseFrom(SAMPLE* s, int32_t rate, uint32_t* state);
// How many numbers SOUNDNoise draws on a sample of `size` values at `rate`.
int64_t SOUNDNoiseDraws(int32_t size, int32_t rate);

// ---- Fades
void SOUNDFadeOut(SAMPLE* s);   // multiplies by a ramp from 32767 down to 0, in 1/32768 units
void SOUNDFadeIn(SAMPLE* s);    // multiplies by a ramp from 0 up to 32767
void SOUNDRampDown(SAMPLE* s);  // fade-out by an accumulator; an empty sample stays as it is
void SOUNDRampUp(SAMPLE* s);    // fade-in by an accumulator; an empty sample stays as it is
// A fade's ramp kept for reuse: SOUNDFadeOut multiplies a sample of `size`
// values by SOUNDNewFadeRamp(size, 32767, 0), SOUNDFadeIn by (size, 0, 32767).
// Null when size < 1 or out of memory; the caller frees it with SAMPLEFree.
SAMPLE* SOUNDNewFadeRamp(int32_t size, int32_t from, int32_t to);
// s = (s * ramp) >> 15, `times` times over: that many fades with one ramp.
// Refused unless the ramp has s's size and times >= 0. Reads the ramp only,
// so one ramp serves several threads.
void SOUNDApplyFade(SAMPLE* s, const SAMPLE* ramp, int32_t times);

}  // namespace praxi
