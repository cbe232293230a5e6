// SDLQUIT: requests to stop that are not keys. The window's close request and
// the signals SIGINT, SIGTERM and SIGHUP are recorded here as the exit status
// they ask for; the presentation checks once a frame and leaves through the
// quit key's own path. The keyboard never sees them: the close request is
// taken out before it reaches SDL's event queue.
//
// Both exist on the desktop only: a page gets no signals, and closing it ends
// everything at once. Windows has no such signals either: the console's
// control events stand in for them, Ctrl-C as SIGINT (status 130),
// Ctrl-Break as SIGBREAK (149), closing the console, logging off and shutting
// down as SIGHUP (129). A window program has no console; its way out besides
// the keys is the close request (status 0).
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/TARGET.h"

namespace praxi {

constexpr int32_t SDLQUIT_NONE = -1;     // nothing asked the program to stop
constexpr int32_t SDLQUIT_CLOSE = 0;     // the window's close request: a normal end
constexpr int32_t SDLQUIT_SIGNAL = 128;  // signal N asks for status 128 + N, as shells report it
constexpr int32_t SDLQUIT_HANGUP = 1;    // SIGHUP's number, for Windows, which has no SIGHUP

// ---- Watching
// On the desktop, handlers for SIGINT, SIGTERM and SIGHUP that only record the
// signal (on Windows the console's control handler, SDLQUITConsoleEvent);
// installed before SDL starts its video, so SDL leaves them alone. A
// signal ignored when the process started (nohup, a script's background job)
// stays ignored, as SDL itself leaves it. Safe to call again.
void SDLQUITWatchSignals();

// Installs SDLQUITFilter as SDL's event filter and takes any close request
// already queued. Call it once the video mode is set: the classic SDL 1.2
// clears the event filter when its video starts, SDL 1.2 over SDL2 does not.
// Safe to call again.
void SDLQUITWatchClose();

// The first request since the start: SDLQUIT_NONE, SDLQUIT_CLOSE or
// SDLQUIT_SIGNAL + the signal's number. Later requests do not change it.
int32_t SDLQUITStatus();

// The event filter SDLQUITWatchClose installs: records SDL_QUIT (the window's close
// request, or a signal SDL turned into one) and drops it (0); passes every
// other event on (1), through a filter that was installed before, if any.
int SDLCALL SDLQUITFilter(const SDL_Event* event);

#if PRAXI_TARGET_WINDOWS
// What the console's control handler records for a control event (CTRL_C_EVENT
// ...): true when it is a stop request, false for one left to Windows.
int SDLQUITConsoleEvent(uint32_t event);
#endif

}  // namespace praxi
