// RoutineRun: one run of a routine in the headless presentation, cut after a
// number of frames, with the generator's state at the end of its set-up (the
// first present, which belongs to the blank pause that follows the set-up).
#pragma once
#include <cstdint>
#include <functional>

#include "base/RAND.h"
#include "presentation/PRAXI912.h"
#include "presentation/RoutineHarness.h"

namespace praxi::harness {

constexpr int32_t PAUSE_PRESENTS = 32;

// Runs routine for `frames` frames; returns randState() after its set-up.
// framePresent, when given, sees each frame's presented picture.
inline uint32_t runRoutine(void (*routine)(), int32_t frames, std::function<void(const IMG*)> framePresent = nullptr) {
  reset();
  uint32_t afterSetUp = 0;
  onPresent = [&](const IMG* image) {
    if (presents == 1) afterSetUp = randState();
    if (presents > PAUSE_PRESENTS && framePresent) framePresent(image);
  };
  onFrame = [frames] {
    if (harness::frames == frames) nextPart = true;
  };
  routine();
  EXPECT_EQ(harness::frames, frames);
  reset();
  return afterSetUp;
}

}  // namespace praxi::harness
