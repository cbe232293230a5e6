// Headless: the presentation started without a screen or a sound device, on
// a virtual clock; the one start of the runner, the routine tests and the
// benchmarks.
//
// SDL runs on its dummy video and audio drivers. The clock moves only when
// the governor sleeps (a sleep of m ms adds m ms; the first tick reads the
// start value) or when the caller advances it, so a run is reproducible bit
// for bit.
#pragma once
#include <cstdint>

namespace praxi {

struct IMG;

namespace headless {

// ---- Observers
// Null members observe nothing.
struct Observers {
  void (*present)(const IMG* image);  // after each image reached the (dummy) screen
  void (*frame)();                    // once per frame, before its key poll
  void (*routine)(int32_t step);      // before each step of the part sequence (PRAXI912_CYCLE index)
  void (*atExit)();                   // at process exit, before SDL shuts down
};

// ---- Virtual clock
uint32_t clockMs();              // the clock now
uint32_t lastTickMs();           // the clock as the governor last read it
void setClock(uint32_t ms);      // before start: where the clock starts
void advanceClock(uint32_t ms);  // time a frame took besides its sleep

// ---- Start
// SDL on the dummy drivers, the virtual clock and the observers, then the
// presentation's start-up (PRAXI912Init). Once per process: after a success,
// later calls do nothing. False when SDL cannot start (said on standard error
// after `who`).
bool start(const Observers& observers, const char* who);

}  // namespace headless
}  // namespace praxi
