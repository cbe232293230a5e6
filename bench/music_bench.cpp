// Start-up cost of the 96-instrument bank, and the cost of one sequencer
// event; the ticks between events are a single decrement.
#include <benchmark/benchmark.h>

#include "base/RAND.h"
#include "presentation/PRAXI912Music.h"
#include "sound/MUSIC.h"
#include "sound/SAMPLE.h"

namespace {

void BM_BuildMusicBank(benchmark::State& state) {
  for (auto _ : state) {
    praxi::srand(274286129);
    praxi::MUSIC* bank = praxi::PRAXI912NewMusicBank();
    benchmark::DoNotOptimize(bank);
    praxi::MUSICFree(&bank);
  }
  state.counters["values"] = benchmark::Counter(48.0 * 44100 + 48.0 * 22050, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildMusicBank)->Unit(benchmark::kMillisecond);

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
