// Start-up cost of the 96-instrument bank on 1 ... 8 threads, and the cost of one sequencer
// event; the ticks between events are a single decrement.
#include <benchmark/benchmark.h>

#include "base/RAND.h"
#include "presentation/PRAXI912Music.h"
#include "sound/MUSIC.h"
#include "sound/SAMPLE.h"

namespace {

// Argument: worker threads (0: the default the program starts with); wall
// time, since the workers' time is not the caller's.
void BM_BuildMusicBank(benchmark::State& state) {
  const int32_t workers = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    praxi::srand(274286129);
    praxi::MUSIC* bank = praxi::PRAXI912NewMusicBank(workers);
    benchmark::DoNotOptimize(bank);
    praxi::MUSICFree(&bank);
  }
  state.counters["values"] =
      benchmark::Counter(48.0 * 44100 + 48.0 * 22050, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildMusicBank)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MusicEvent(benchmark::State& state) {
  praxi::srand(274286129);
  praxi::MUSIC* bank = praxi::PRAXI912NewMusicBank();
  bank->period = 1;  // every tick is an event
  for (auto _ : state) {
    praxi::MUSICTick(bank);
    benchmark::DoNotOptimize(bank->output->data);
  }
  praxi::MUSICFree(&bank);
}
BENCHMARK(BM_MusicEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
