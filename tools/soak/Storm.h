// Storm: a seeded random storm of the presentation's command keys, and the
// process's resident memory, for long unattended runs of the headless runner.
#pragma once
#include <cstdint>
#include <vector>

namespace praxi::soak {

struct StormKey {
  int64_t frame;   // the frame whose key poll sees the key
  int32_t symbol;  // SDL key symbol
};

// ---- Storm -------------------------------------------------------------------
// Frames are grouped in blocks of STORM_BLOCK: a burst of STORM_BURST frames in
// which about one frame in STORM_BURST_ODDS gets one of the command keys (space,
// 5, 6, 8, u, i, b, g, m; never Esc or q), then a calm stretch of several whole
// part-sequence cycles in which about one frame in STORM_CALM_ODDS gets one of
// them but space, so every routine also runs to its end.
constexpr int64_t STORM_BLOCK = 16000;
constexpr int64_t STORM_BURST = 4000;
constexpr uint64_t STORM_BURST_ODDS = 6;
constexpr uint64_t STORM_CALM_ODDS = 400;

std::vector<StormKey> stormKeys(uint64_t seed, int64_t frames);  // in frame order; same seed, same storm

// ---- Memory ------------------------------------------------------------------
int64_t residentKiB();   // VmRSS of this process in KiB; -1 when /proc cannot tell
int64_t heapInUseKiB();  // heap blocks allocated and not yet freed, in KiB (the sanitizer's count under ASan)

}  // namespace praxi::soak
