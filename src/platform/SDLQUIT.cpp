// SDLQUIT: the close request and the stop signals, recorded as an exit status.
// Depends on SDL 1.2 events and, on the desktop, on POSIX signals or, on
// Windows, on the console's control handler.
#include "platform/SDLQUIT.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

#include "base/IDENT.h"
#include "platform/TARGET.h"

#if PRAXI_TARGET_WINDOWS
#include <windows.h>
#endif

// A page gets no signals, and Emscripten's SDL has no event filter (its
// headers declare SDL2's); closing the page ends everything at once.
#define SDLQUIT_WATCHES (!PRAXI_TARGET_BROWSER)

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT SDLQUIT_IDENT = {"SDLQUIT", "20261221", "MOXA", "C++20", "CODE"};

// Written by a signal handler or, on Windows, the console's handler thread:
// a lock-free atomic serves both.
std::atomic<int32_t> requested{SDLQUIT_NONE};
static_assert(std::atomic<int32_t>::is_always_lock_free);

#if SDLQUIT_WATCHES
SDL_EventFilter chained = nullptr;  // a filter that was there before ours
#endif

void record(int32_t status) {
  int32_t none = SDLQUIT_NONE;
  requested.compare_exchange_strong(none, status);
}

#if SDLQUIT_WATCHES && PRAXI_TARGET_WINDOWS
// Closing the console, logging off and shutting down end the process as soon
// as the handler returns: it waits instead, until the quit path's exit ends
// the process (Windows allows a few seconds).
BOOL WINAPI onConsoleEvent(DWORD event) {
  const BOOL handled = SDLQUITConsoleEvent(event);
  if (handled && event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) Sleep(INFINITE);
  return handled;
}
#elif SDLQUIT_WATCHES
extern "C" void onSignal(int signal) { record(SDLQUIT_SIGNAL + signal); }

void catchSignal(int signal) {
  struct sigaction action = {};
  if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the X connection's reads and SDL's sleeps go on undisturbed
  sigaction(signal, &action, nullptr);
}
#endif

}  // namespace

void SDLQUITWatchSignals() {
#if SDLQUIT_WATCHES && PRAXI_TARGET_WINDOWS
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);  // twice: the first handles each event, the second never runs
#elif SDLQUIT_WATCHES
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) catchSignal(signal);
#endif
}

void SDLQUITWatchClose() {
#if SDLQUIT_WATCHES
  const SDL_EventFilter current = SDL_GetEventFilter();
  if (current != SDLQUITFilter) {
    chained = current;
    SDL_SetEventFilter(SDLQUITFilter);
  }
  // A close request that came before the filter waits in the queue.
  SDL_Event quit;
  while (SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUITMASK) > 0) record(SDLQUIT_CLOSE);
#endif
}

int32_t SDLQUITStatus() { return requested; }

#if PRAXI_TARGET_WINDOWS
int SDLQUITConsoleEvent(uint32_t event) {
  switch (event) {
    case CTRL_C_EVENT:
      return record(SDLQUIT_SIGNAL + SIGINT), TRUE;
    case CTRL_BREAK_EVENT:
      return record(SDLQUIT_SIGNAL + SIGBREAK), TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return record(SDLQUIT_SIGNAL + SDLQUIT_HANGUP), TRUE;
    default:
      return FALSE;
  }
}
#endif

int SDLCALL SDLQUITFilter(const SDL_Event* event) {
  if (event && event->type == SDL_QUIT) {
    record(SDLQUIT_CLOSE);
    return 0;
  }
#if SDLQUIT_WATCHES
  return chained ? chained(event) : 1;
#else
  return 1;
#endif
}

}  // namespace praxi
