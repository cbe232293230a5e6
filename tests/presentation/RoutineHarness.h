// A headless presentation for the routine tests: SDL on its dummy drivers,
// a virtual clock that moves only when the governor sleeps, and counters of
// the frames and presents the routines make.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "Keys.h"
#include "imaging/IMG.h"
#include "platform/HOST.h"
#include "presentation/PRAXI912.h"

namespace praxi::harness {

inline uint32_t clockMs = 0;
inline int32_t frames = 0;    // frame tails run since the last reset
inline int32_t presents = 0;  // images presented since the last reset
inline std::function<void()> onFrame;                 // before each key poll
inline std::function<void(const IMG*)> onPresent;     // after each present

inline void reset() {
  frames = 0;
  presents = 0;
  onFrame = nullptr;
  onPresent = nullptr;
}

// Starts the presentation once per process.
inline void start() {
  if (canvas) return;
  static const HOSTHooks hooks = {
      [] { return clockMs; },
      [](uint32_t ms) { clockMs += ms; },
      [](const IMG* image) {
        ++presents;
        if (onPresent) onPresent(image);
      },
      [] {
        ++frames;
        if (onFrame) onFrame();
      },
      nullptr,
  };
  HOSTInstall(&hooks);
  ASSERT_EQ(SDL_Init(SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
  // As the entry does: SDL, its audio thread included, stops before the
  // process tears down what that thread may still touch.
  std::atexit(SDL_Quit);
  PRAXI912Init();
  ASSERT_NE(canvas, nullptr);
}

// Queues a key press, as if the viewer pressed it during this frame.
inline void press(int32_t sym) { pushKeyDown(sym); }

}  // namespace praxi::harness
