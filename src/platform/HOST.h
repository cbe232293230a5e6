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

// ---- Hooks -------------------------------------------------------------------
// Any null member falls back to the default named beside it.
struct HOSTHooks {
  uint32_t (*ticks)();                // milliseconds since start; default SDL_GetTicks
  void (*delay)(uint32_t ms);         // sleep; default SDL_Delay
  void (*present)(const IMG* image);  // after each image reached the screen; default nothing
  void (*frame)();                    // once per frame, before the key poll; default nothing
  void (*routine)(const char* name);  // before each routine of the part sequence; default nothing
};

void HOSTInstall(const HOSTHooks* hooks);  // installs a copy of hooks; nullptr restores the defaults

// The sound tap sees every device buffer the audio callback filled. It runs
// on the audio thread, so it must neither allocate nor wait; it may be
// installed while the device plays. nullptr removes it.
using HOSTSoundTap = void (*)(const uint8_t* buffer, int32_t length);
void HOSTInstallSoundTap(HOSTSoundTap tap);

// ---- Calls made by the platform layer and the presentation -------------------
uint32_t HOSTTicks();                  // the clock in milliseconds (wraps after 2^32)
void HOSTDelay(uint32_t ms);           // sleeps ms milliseconds
void HOSTPresented(const IMG* image);  // reports the image just presented
void HOSTFrame();                      // reports the end of a frame's drawing and sound
void HOSTRoutine(const char* name);    // reports the routine about to start
void HOSTSoundPlayed(const uint8_t* buffer, int32_t length);  // reports a filled device buffer (audio thread)

}  // namespace praxi
