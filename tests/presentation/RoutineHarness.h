// A headless presentation for the routine tests: SDL on its dummy drivers,
// a virtual clock that moves only when the governor sleeps, and counters of
// the frames and presents the routines make.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "Headless.h"
#include "Keys.h"
#include "imaging/IMG.h"
#include "presentation/PRAXI912.h"

namespace praxi::harness {

inline int32_t frames = 0;                         // frame tails run since the last reset
inline int32_t presents = 0;                       // images presented since the last reset
inline std::function<void()> onFrame;              // before each key poll
inline std::function<void(const IMG*)> onPresent;  // after each present

inline void reset() {
  frames = 0;
  presents = 0;
  onFrame = nullptr;
  onPresent = nullptr;
}

// Starts the presentation once per process.
inline void start() {
  static const headless::Observers observers = {
      [](const IMG* image) {
        ++presents;
        if (onPresent) onPresent(image);
      },
      [] {
        ++frames;
        if (onFrame) onFrame();
      },
      nullptr,
      nullptr,
  };
  ASSERT_TRUE(headless::start(observers, "routine tests"));
  ASSERT_NE(canvas, nullptr);
}

// Queues a key press, as if the viewer pressed it during this frame.
inline void press(int32_t sym) { pushKeyDown(sym); }

}  // namespace praxi::harness
