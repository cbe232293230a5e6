// HOST: the seam between the presentation and the machine it runs on.
//
// The deliverables run on SDL's own clock, sleep and display. A headless
// driver (the runner) installs its own hooks instead: a virtual clock that
// only moves when the governor sleeps, a tap that sees every presented
// image, and per-frame and per-routine notices, so a run is reproducible.
#pragma once
#include <cstdint>

namespace praxi {

struct IMG;

// ---- Hooks
// Any null member falls back to the default named beside it.
struct HOSTHooks {
  uint32_t (*ticks)();                // milliseconds since start; default SDL_GetTicks
  void (*delay)(uint32_t ms);         // sleep; default SDL_Delay
  void (*present)(const IMG* image);  // after each image reached the screen; default nothing
  void (*frame)();                    // once per frame, before the key poll; default nothing
  void (*routine)(int32_t step);      // before each step of the part sequence (its index); default nothing
};

void HOSTInstall(const HOSTHooks* hooks);  // installs a copy of hooks; null restores the defaults

// ---- Start
// What SDL 1.2's entry wrapper does where it has one: SDL starts without a
// parachute and its shutdown runs at exit, so the audio thread stops before the
// process tears down what it touches. Then installs hooks (null: the defaults).
// False, with SDL's error on standard error after `who`, when SDL cannot start.
// An exit from inside a display call (below) skips SDL's shutdown instead and
// says "`who`: lost the connection to the display" on standard error; `who`
// must last as long as the process (a literal).
bool HOSTStart(const HOSTHooks* hooks, const char* who);

// ---- Display calls
// When the X server goes away, Xlib ends the process from inside the display
// call that met the dead connection (exit(1), on either SDL 1.2), and SDL's
// shutdown at exit would then wait for ever on that connection. The platform
// layer makes every SDL call that talks to the display with one of these in
// scope, so an exit meanwhile is known for that loss: the program itself
// never exits from inside SDL.
class HOSTDisplayCall {
 public:
  HOSTDisplayCall();
  ~HOSTDisplayCall();
  HOSTDisplayCall(const HOSTDisplayCall&) = delete;
  HOSTDisplayCall& operator=(const HOSTDisplayCall&) = delete;

 private:
  bool outer_;  // whether a display call was already under way
};

// The sound tap sees every device buffer the audio callback filled. It runs
// on the audio thread, so it must neither allocate nor wait; it may be
// installed while the device plays. null removes it.
using HOSTSoundTap = void (*)(const uint8_t* buffer, int32_t length);
void HOSTInstallSoundTap(HOSTSoundTap tap);

// ---- Calls made by the platform layer and the presentation
uint32_t HOSTTicks();                                         // the clock in milliseconds (wraps after 2^32)
void HOSTDelay(uint32_t ms);                                  // sleeps ms milliseconds
void HOSTPresented(const IMG* image);                         // reports the image just presented
void HOSTFrame();                                             // reports the end of a frame's drawing and sound
void HOSTRoutine(int32_t step);                               // reports the step of the part sequence about to start
void HOSTSoundPlayed(const uint8_t* buffer, int32_t length);  // reports a filled device buffer (audio thread)

}  // namespace praxi
