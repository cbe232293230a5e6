// Storm: the key storm of a soak run and the resident-memory probe. The storm
// has its own generator (splitmix64), so it draws nothing from the
// presentation's shared one and the same seed gives the same storm on any host.
#include "Storm.h"

#include "System.h"

namespace praxi::soak {

namespace {

constexpr int32_t COMMAND_KEYS[] = {' ', '5', '6', '8', 'u', 'i', 'b', 'g', 'm'};
constexpr uint64_t COMMAND_COUNT = sizeof COMMAND_KEYS / sizeof COMMAND_KEYS[0];

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

int32_t Storm::next() {
  const int64_t frame = frame_++;
  const bool burst = frame % STORM_BLOCK < STORM_BURST;
  const uint64_t odds = burst ? STORM_BURST_ODDS : STORM_CALM_ODDS;
  if (splitmix64(state_) % odds != 0) return 0;
  // Calm stretches skip space (index 0): no routine is cut short there.
  const uint64_t first = burst ? 0 : 1;
  return COMMAND_KEYS[first + splitmix64(state_) % (COMMAND_COUNT - first)];
}

int64_t residentKiB() { return system::residentKiB(); }

int64_t heapInUseKiB() { return system::heapInUseKiB(); }

}  // namespace praxi::soak
