// FPS: the frame-rate governor. Paces the frame loop to FPSTarget frames per
// second by sleeping, counts frames and measures the rate reached over each
// second. No record: the state is module globals. Times are microseconds in
// 32-bit wrap-around arithmetic, so the 2^32 us clock wrap is harmless.
//
// Once per frame, before drawing: FPSTick(), then at once FPSWait().
#pragma once
#include <cstdint>

namespace praxi {

// ---- Public state
extern int32_t FPSCount;   // frames ticked since start; the time base of all animation
extern int32_t FPSTarget;  // requested frames per second; a value <= 0 is raised to 1 by the next tick
extern int32_t FPSRate;    // ticks counted in the last completed second; 0 until one completes

// ---- Governor
int32_t FPSMicroseconds();  // the host clock in microseconds (milliseconds x 1000, wrapping)
int32_t FPSTick();          // measures the frame that just ended; returns FPSRate
void FPSWait();             // sleeps the budget that holds the target rate (whole milliseconds)

// ---- Inspection (tests and tools)
int32_t FPSSleepBudget();  // the sleep budget in microseconds, never negative after FPSWait
void FPSReset();           // every public and private value back to 0, as at start

}  // namespace praxi
