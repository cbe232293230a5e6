// HOST: the installable clock, sleep and observation hooks.
// Depends on SDL 1.2 for the default clock and sleep.
#include "platform/HOST.h"

#include <SDL.h>

#include "base/IDENT.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT HOST_IDENT = {"HOST", "20261220", "MOXA", "C++20", "CODE"};

HOSTHooks hooks = {};

}  // namespace

void HOSTInstall(const HOSTHooks* newHooks) { hooks = newHooks ? *newHooks : HOSTHooks{}; }

uint32_t HOSTTicks() { return hooks.ticks ? hooks.ticks() : SDL_GetTicks(); }

void HOSTDelay(uint32_t ms) {
  if (hooks.delay) {
    hooks.delay(ms);
  } else {
    SDL_Delay(ms);
  }
}

void HOSTPresented(const IMG* image) {
  if (hooks.present) hooks.present(image);
}

void HOSTFrame() {
  if (hooks.frame) hooks.frame();
}

void HOSTRoutine(const char* name) {
  if (hooks.routine) hooks.routine(name);
}

}  // namespace praxi
