// Silence: finds the gaps in what an audio device played. SDL hands the
// callback silence (0) and an empty queue leaves it there, so a gap shows
// as a run of zero values; the music itself, once its loop has filled,
// never holds a zero run near a device buffer's length, so a run longer
// than one device buffer is a gap.
#pragma once
#include <cstddef>
#include <cstdint>

namespace praxi::soak {

struct SilenceReport {
  int64_t values;        // values scanned
  int64_t filledAt;      // where the first whole loop with no run longer than a buffer began; -1: never
  int64_t gaps;          // zero runs longer than a buffer from filledAt on
  int64_t firstGapAt;    // where the first of them began; -1: none
  int64_t longestAfter;  // longest zero run from filledAt on, a gap or not
};

// ---- Scanning
// Fed the device's values in order, in pieces of any size. Before the loop
// has filled (start-up, the first events of the music) long zero runs are
// expected and only move the point from which a whole clean loop is sought.
class SilenceScan {
 public:
  SilenceScan(int64_t bufferValues, int64_t loopValues) : buffer_(bufferValues), loop_(loopValues) {}
  void feed(const int16_t* values, size_t count);
  SilenceReport report() const;  // a run still open at the end counts as if it ended there

 private:
  struct State {
    SilenceReport report = {0, -1, 0, -1, 0};  // everything up to the run in progress
    int64_t cleanSince = 0;                    // end of the last long run before the loop filled
    int64_t longestClean = 0;                  // longest run since then, handed on when the loop fills
  };
  void endRun(int64_t start, int64_t end, State& state) const;

  int64_t buffer_, loop_;
  int64_t runStart_ = -1;  // start of the zero run in progress; -1: none
  State state_;
};

}  // namespace praxi::soak
