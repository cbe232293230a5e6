// Headless: the virtual clock and the one headless start.
// Depends on the presentation (praxi912_presentation), the host seam and SDL.
#include "Headless.h"

#include <SDL.h>

#include <cstdlib>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

#include "System.h"
#include "platform/HOST.h"
#include "presentation/PRAXI912.h"

namespace praxi::headless {

namespace {

uint32_t nowMs = 0;
uint32_t tickMs = 0;
Observers observed = {};
bool started = false;
bool shortDeviceBuffer = false;  // SDL_OpenAudio below asks for one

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
  shortDeviceBuffer = true;
  const HOSTHooks hooks = {virtualTicks, virtualDelay, observers.present, observers.frame, observers.routine};
  if (!HOSTStart(&hooks, who)) return false;
  // Registered after SDL's shutdown, so it runs before it.
  if (observers.atExit) std::atexit(onExit);
  started = true;
  PRAXI912Init();
  return true;
}

}  // namespace praxi::headless

// A headless run never listens to the device: the runner pulls each frame's
// sound from the callback itself, the tests and benchmarks hear nothing. The
// device's buffer then only sets how long SDL's audio thread sleeps between
// its turns, and SDL_Quit waits out up to three of those turns for the thread
// at exit: 0.28 s with the presentation's 4096 values, a few ms with 256. So
// once a headless start has begun, the presentation's SDL_OpenAudio reaches
// SDL with the shorter buffer; the rest of its request stays as asked.
#ifdef RTLD_NEXT
extern "C" int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
  using Open = int (*)(SDL_AudioSpec*, SDL_AudioSpec*);
  static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudio"));
  if (open == nullptr) {
    SDL_SetError("SDL_OpenAudio not found");
    return -1;
  }
  if (!praxi::headless::shortDeviceBuffer || desired == nullptr) return open(desired, obtained);
  constexpr Uint16 HEADLESS_DEVICE_BUFFER = 256;
  SDL_AudioSpec shorter = *desired;
  shorter.samples = HEADLESS_DEVICE_BUFFER;
  return open(&shorter, obtained);
}
#endif
