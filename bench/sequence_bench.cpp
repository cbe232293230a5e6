// One frame of each step of the part sequence, in the whole presentation
// started headless: drawing, post-processing, the dummy present and the
// music, as the deliverable runs them (default keys: trails on, no glow).
// The first set-up and blank pause run before the timing starts; an
// interlude that shows its whole word before the frames are done runs again.
// On the virtual clock every frame keeps up, so the lines benchmark adds ten
// lines a frame: its figure is the mean over a climbing count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Headless.h"
#include "presentation/PRAXI912.h"

namespace {

using namespace praxi;

benchmark::State* running = nullptr;
bool wantsFrames = false;

// Ends the routine when the benchmark has its frames.
void frameDone() {
  if (!running || running->KeepRunning()) return;
  wantsFrames = false;
  nextPart = true;
}

void BM_Frame(benchmark::State& state) {
  if (!headless::start({nullptr, frameDone, nullptr, nullptr}, "sequence_bench")) {
    state.SkipWithError("SDL could not start");
    return;
  }
  running = &state;
  for (wantsFrames = true; wantsFrames;) PRAXI912_CYCLE[state.range(0)].run();
  running = nullptr;
}

void registerSteps() {
  for (int32_t step = 0; step < PRAXI912_CYCLE_STEPS; ++step) {
    const std::string name = "BM_Frame/" + std::to_string(step) + ":" + PRAXI912_CYCLE[step].name;
    benchmark::RegisterBenchmark(name.c_str(), BM_Frame)->Arg(step)->Unit(benchmark::kMicrosecond);
  }
}

const bool registered = (registerSteps(), true);

}  // namespace
