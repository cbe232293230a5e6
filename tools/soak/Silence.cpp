// Silence: zero runs in a stream of device values, against one device buffer.
#include "Silence.h"

#include <algorithm>

namespace praxi::soak {

void SilenceScan::endRun(int64_t start, int64_t end, State& state) const {
  const int64_t length = end - start;
  SilenceReport& r = state.report;
  if (r.filledAt < 0) {
    state.longestClean = length > buffer_ ? 0 : std::max(state.longestClean, length);
    if (length > buffer_) state.cleanSince = end;
    return;
  }
  r.longestAfter = std::max(r.longestAfter, length);
  if (length <= buffer_) return;
  if (r.gaps++ == 0) r.firstGapAt = start;
}

void SilenceScan::feed(const int16_t* values, size_t count) {
  SilenceReport& r = state_.report;
  for (size_t k = 0; k < count; ++k) {
    const int64_t i = r.values++;
    if (values[k] == 0) {
      if (runStart_ < 0) runStart_ = i;
      continue;
    }
    if (runStart_ >= 0) endRun(runStart_, i, state_);
    runStart_ = -1;
    // Checked only outside a run: the run in progress could still grow long.
    if (r.filledAt < 0 && i + 1 - state_.cleanSince >= loop_) {
      r.filledAt = state_.cleanSince;
      r.longestAfter = state_.longestClean;
    }
  }
}

SilenceReport SilenceScan::report() const {
  State closed = state_;
  if (runStart_ >= 0) endRun(runStart_, closed.report.values, closed);
  return closed.report;
}

}  // namespace praxi::soak
