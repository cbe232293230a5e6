// praxi912-frametimes: how long each frame's own work takes natively.
//
// The presentation runs headless on the virtual clock, so no frame sleeps;
// the time from one frame's key poll to the next is its drawing, the
// post-processing, the present's copy into the (dummy) screen and the music
// tick. That is what the browser build reports of its own frames, so the two
// compare frame for frame. Prints one time a line, in milliseconds, for the
// frames after the first N (the first starts at the first poll).
//
//   praxi912-frametimes -n 600

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CommandLine.h"
#include "Headless.h"
#include "presentation/PRAXI912.h"

namespace {

using namespace praxi;
using Clock = std::chrono::steady_clock;

int64_t framesWanted = 600;
std::vector<double> times;
Clock::time_point frameStart;
bool started = false;

// Printing waits for the end, so it is no part of any frame.
void frameDone() {
  const Clock::time_point now = Clock::now();
  if (started) times.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
  started = true;
  frameStart = now;
  if (static_cast<int64_t>(times.size()) + 1 < framesWanted) return;
  for (const double ms : times) std::printf("%.4f\n", ms);
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line(
      "praxi912-frametimes: the presentation headless; prints the work time of each frame "
      "(key poll to key poll) in ms, one a line, for the first N frames (N - 1 times).");
  line.number("-n,--frames", framesWanted, "frames to run (default 600)", 2, 1000000);
  if (const int status = line.parse(argc, argv); status >= 0) return status;
  times.reserve(static_cast<size_t>(framesWanted));
  if (!headless::start({nullptr, frameDone, nullptr, nullptr}, "praxi912-frametimes")) return 1;
  PRAXI912Sequence();
}
