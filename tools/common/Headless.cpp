// Headless: the virtual clock and the one headless start.
// Depends on the presentation (praxi912_presentation), the host seam and SDL.
#include "Headless.h"

#include <cstdlib>

#include "System.h"
#include "platform/HOST.h"
#include "presentation/PRAXI912.h"

namespace praxi::headless {

namespace {

uint32_t nowMs = 0;
uint32_t tickMs = 0;
Observers observed = {};
bool started = false;

uint32_t virtualTicks() { return tickMs = nowMs; }

void virtualDelay(uint32_t ms) { nowMs += ms; }

void onExit() { observed.atExit(); }

}  // namespace

uint32_t clockMs() { return nowMs; }

uint32_t lastTickMs() { return tickMs; }

void setClock(uint32_t ms) { nowMs = ms; }

void advanceClock(uint32_t ms) { nowMs += ms; }

bool start(const Observers& observers, const char* who) {
  if (started) return true;
  system::setEnvironment("SDL_VIDEODRIVER", "dummy");
  system::setEnvironment("SDL_AUDIODRIVER", "dummy");
  observed = observers;
  const HOSTHooks hooks = {virtualTicks, virtualDelay, observers.present, observers.frame, observers.routine};
  if (!HOSTStart(&hooks, who)) return false;
  // Registered after SDL's shutdown, so it runs before it.
  if (observers.atExit) std::atexit(onExit);
  started = true;
  PRAXI912Init();
  return true;
}

}  // namespace praxi::headless
