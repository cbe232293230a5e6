// FPS: frame pacing by a sleep budget that integrates the error between the
// target period and the measured frame length (sleep included), so frames
// settle at one period on average. Depends on HOST for the clock and sleep.
#include "platform/FPS.h"

#include "base/IDENT.h"
#include "base/WRAP.h"
#include "platform/HOST.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT FPS_IDENT = {"FPS", "20261220", "MOXA", "C++20", "CODE"};

int32_t period = 0;  // 1000000 / FPSTarget
int32_t now = 0;     // clock of this tick
int32_t last = 0;    // clock of the previous tick
int32_t delta = 0;   // length of the frame that just ended
int32_t second = 0;  // time accumulated in the measuring second
int32_t frames = 0;  // ticks counted in the measuring second
int32_t sleep = 0;   // the sleep budget

}  // namespace

int32_t FPSCount = 0;
int32_t FPSTarget = 0;
int32_t FPSRate = 0;

int32_t FPSMicroseconds() { return static_cast<int32_t>(HOSTTicks() * 1000u); }

int32_t FPSTick() {
  FPSCount = wrap::add(FPSCount, 1);
  if (FPSTarget <= 0) FPSTarget = 1;
  period = 1000000 / FPSTarget;
  now = FPSMicroseconds();
  delta = wrap::sub(now, last);
  last = now;
  second = wrap::add(second, delta);
  if (second >= 1000000) {
    // The time beyond the full second is dropped, not carried over.
    FPSRate = frames;
    frames = 0;
    second = 0;
  }
  frames = wrap::add(frames, 1);
  return FPSRate;
}

void FPSWait() {
  if (delta > period) {
    sleep = wrap::sub(sleep, wrap::sub(delta, period));
    if (sleep <= 0) sleep = 0;
  } else {
    sleep = wrap::add(sleep, wrap::sub(period, delta));
  }
  // Whole milliseconds only; the fraction stays in the budget.
  if (sleep > 0) HOSTDelay(static_cast<uint32_t>(sleep / 1000));
}

int32_t FPSSleepBudget() { return sleep; }

void FPSReset() {
  FPSCount = FPSTarget = FPSRate = 0;
  period = now = last = delta = second = frames = sleep = 0;
}

}  // namespace praxi
