// HOST: the installable clock, sleep and observation hooks.
// Depends on SDL 1.2 for the default clock and sleep.
#include "platform/HOST.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"

namespace praxi {

namespace {

// Routes clock, sleep and notices through one table of function pointers, tested at each call.
// Clock and sleep fall back to SDL; an unset notice does nothing. The sound tap sits outside the
// table as an atomic, so it can be swapped while the audio thread reads it.
[[maybe_unused]] constexpr IDENT HOST_IDENT = {"HOST", "20261220", "MOXA", "C++20", "CODE"};

HOSTHooks hooks = {};
std::atomic<HOSTSoundTap> soundTap{nullptr};  // read on the audio thread
std::atomic<bool> inDisplayCall{false};       // set and read on the main thread; kept for the exit handler
const char* startedBy = "";

// SDL's shutdown at exit, unless the exit came from inside a display call:
// the display is gone, and the process ends with the status it was given.
void shutDownAtExit() {
  if (inDisplayCall.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "%s: lost the connection to the display\n", startedBy);
    return;
  }
  SDL_Quit();
}

}  // namespace

void HOSTInstall(const HOSTHooks* newHooks) { hooks = newHooks ? *newHooks : HOSTHooks{}; }

void HOSTInstallSoundTap(HOSTSoundTap tap) { soundTap.store(tap, std::memory_order_release); }

bool HOSTStart(const HOSTHooks* newHooks, const char* who) {
  if (SDL_Init(SDL_INIT_NOPARACHUTE) < 0) {
    std::fprintf(stderr, "%s: SDL could not start: %s\n", who, SDL_GetError());
    return false;
  }
  startedBy = who;
  std::atexit(shutDownAtExit);
  HOSTInstall(newHooks);
  return true;
}

HOSTDisplayCall::HOSTDisplayCall() : outer_(inDisplayCall.exchange(true, std::memory_order_relaxed)) {}

HOSTDisplayCall::~HOSTDisplayCall() { inDisplayCall.store(outer_, std::memory_order_relaxed); }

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

void HOSTRoutine(int32_t step) {
  if (hooks.routine) hooks.routine(step);
}

void HOSTSoundPlayed(const uint8_t* buffer, int32_t length) {
  // Loaded once, so the test and the call use the same pointer even if the tap is removed in
  // between.
  const HOSTSoundTap tap = soundTap.load(std::memory_order_acquire);
  if (tap) tap(buffer, length);
}

}  // namespace praxi
