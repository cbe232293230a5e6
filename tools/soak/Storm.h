// Storm: a seeded random storm of the presentation's command keys, and the
// process's resident memory, for long unattended runs of the headless runner.
#pragma once
#include <cstdint>

namespace praxi::soak {

// ---- Storm
// Frames are grouped in blocks of STORM_BLOCK: a burst of STORM_BURST frames in
// which about one frame in STORM_BURST_ODDS gets one of the command keys (space,
// 5, 6, 8, u, i, b, g, m; never Esc or q), then a calm stretch of several whole
// part-sequence cycles in which about one frame in STORM_CALM_ODDS gets one of
// them but space, so every routine also runs to its end.
constexpr int64_t STORM_BLOCK = 16000;
constexpr int64_t STORM_BURST = 4000;
constexpr uint64_t STORM_BURST_ODDS = 6;
constexpr uint64_t STORM_CALM_ODDS = 400;

// Drawn frame by frame as the run reaches each frame, so a run of any length
// keeps nothing but the generator's state. Same seed, same storm.
class Storm {
 public:
  explicit Storm(uint64_t seed) : state_(seed) {}
  int32_t next();  // the key of the next frame (0, 1, 2, ... one call each), or 0 for none

 private:
  uint64_t state_;
  int64_t frame_ = 0;
};

// ---- Memory
int64_t residentKiB();   // VmRSS of this process in KiB (the working set on Windows); -1 when unknown
int64_t heapInUseKiB();  // heap blocks allocated and not yet freed, in KiB (the sanitizer's count under ASan)

}  // namespace praxi::soak
