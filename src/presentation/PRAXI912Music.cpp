// PRAXI912Music: the note table and the instrument bank builder.
//
// Depends on SOUND (tones and fades), SAMPLE, MUSIC and the generator. The
// order of the steps fixes the order of the numbers the noise bursts draw, so
// the same seed always gives the same drums and hi-hats. Each instrument's
// place in that sequence is known beforehand (the bursts' lengths and rates
// fix how many numbers each draws), which lets several threads build the
// bank at once with the same result as one.
#include "presentation/PRAXI912Music.h"

#include <algorithm>
#include <atomic>
#if PRAXI_THREADS
#include <system_error>
#include <thread>
#endif

#include "base/RAND.h"
#include "presentation/PRAXI912.h"
#include "sound/MUSIC.h"
#include "sound/SAMPLE.h"
#include "sound/SOUND.h"

namespace praxi {

const int32_t PRAXI912Notes[1 + 48] = {
    48,  55,  58,  62,  65,  69,  73,  78,  82,  87,  93,  98,  104, 110, 117, 123, 131,
    139, 147, 156, 165, 175, 185, 196, 208, 220, 233, 247, 262, 277, 294, 311, 330, 349,
    370, 392, 415, 440, 466, 494, 523, 554, 587, 622, 659, 698, 740, 784, 831,
};

namespace {

constexpr int32_t BANK_SIZE = 96;
constexpr int32_t NOTE_LENGTH = 44100;  // one second
constexpr int32_t BEAT_LENGTH = 22050;  // half a second: drums and hi-hats
constexpr int32_t MAX_WORKERS = 8;

// A zero-filled sample of exactly `size` values; null when out of memory.
SAMPLE* newSized(int32_t size) {
  SAMPLE* s = SAMPLENew();
  SAMPLESetSize(s, size);
  if (s != nullptr && s->size != size) SAMPLEFree(&s);
  return s;
}

// Drums and hi-hats share one recipe: a doubled tone faded, shifted by f >> 9,
// two noise bursts at multiples of f, then a quarter of the mix faded again.
struct Beat {
  void (*tone)(SAMPLE*, int32_t);
  int32_t toneFades;
  int32_t noiseA, noiseB;  // burst rates as multiples of f
  int32_t noiseFades;
  int32_t tailFades;
};
constexpr Beat DRUM = {SOUNDSine, 1, 6, 8, 3, 1};      // 8 ... 31 Hz
constexpr Beat HIHAT = {SOUNDSquare, 5, 8, 16, 5, 5};  // 1152 ... 1520 Hz

// Instrument k of the bank: a tonal note (no beat) or a beat, at f.
struct Recipe {
  const Beat* beat;
  int32_t f;
};
Recipe recipeOf(int32_t k) {
  if (k < 48) return {nullptr, PRAXI912Notes[1 + k % PRAXI912Notes[0]]};
  if (k < 72) return {&DRUM, k - 40};
  return {&HIHAT, 16 * k};
}

// Numbers instrument k draws: one per noise burst and one per level change.
int64_t drawsOf(int32_t k) {
  const Recipe r = recipeOf(k);
  if (r.beat == nullptr) return 0;
  return SOUNDNoiseDraws(BEAT_LENGTH, r.beat->noiseA * r.f) + SOUNDNoiseDraws(BEAT_LENGTH, r.beat->noiseB * r.f);
}

// What one worker needs: its own work sample w for harmonics and noise, the
// fade ramps every worker reads, and the generator state it draws from.
struct Bench {
  SAMPLE* w;
  const SAMPLE* noteFade;  // the fade-out ramp of a note
  const SAMPLE* beatFade;  // the fade-out ramp of a drum or hi-hat
  uint32_t state;
};

// A noise burst into w, faded `fades` times, added to t.
void addNoise(SAMPLE* t, Bench& b, int32_t rate, int32_t fades) {
  SOUNDNoiseFrom(b.w, rate, &b.state);
  SOUNDApplyFade(b.w, b.beatFade, fades);
  SAMPLEAdd(t, b.w);
}

// A sine of freq into w, shifted down, added to t.
void addHarmonic(SAMPLE* t, SAMPLE* w, int32_t freq, int32_t shift) {
  SOUNDSine(w, freq);
  SAMPLEShiftRight(w, shift);
  SAMPLEAdd(t, w);
}

// Each maker returns the finished sound, or null when out of memory.
SAMPLE* makeNote(Bench& b, int32_t f) {
  SAMPLE* t = newSized(NOTE_LENGTH);
  if (t == nullptr) return nullptr;
  SAMPLESetSize(b.w, NOTE_LENGTH);
  SOUNDSine(t, f);
  SAMPLEAdd(t, t);
  SAMPLEShiftRight(t, f >> 9);
  addHarmonic(t, b.w, 2 * f, f >> 10);
  addHarmonic(t, b.w, 4 * f, f >> 11);
  SAMPLEShiftRight(t, 2);
  SOUNDApplyFade(t, b.noteFade, 1);
  return t;
}

SAMPLE* makeBeat(Bench& b, int32_t f, const Beat& beat) {
  SAMPLE* t = newSized(BEAT_LENGTH);
  if (t == nullptr) return nullptr;
  SAMPLESetSize(b.w, BEAT_LENGTH);
  beat.tone(t, f);
  SAMPLEAdd(t, t);
  SOUNDApplyFade(t, b.beatFade, beat.toneFades);
  SAMPLEShiftRight(t, f >> 9);
  addNoise(t, b, beat.noiseA * f, beat.noiseFades);
  addNoise(t, b, beat.noiseB * f, beat.noiseFades);
  SAMPLEShiftRight(t, 2);
  SOUNDApplyFade(t, b.beatFade, beat.tailFades);
  return t;
}

// The bank being built: every instrument's first state in the generator's
// sequence is known in advance, so the instruments are independent and the
// workers take them one at a time in any order.
struct Build {
  SAMPLE* made[BANK_SIZE];
  uint32_t firstState[BANK_SIZE];
  const SAMPLE* noteFade;
  const SAMPLE* beatFade;
  std::atomic<int32_t> next{0};
};

void work(Build* build) {
  Bench b = {newSized(NOTE_LENGTH), build->noteFade, build->beatFade, 0};
  for (int32_t k; (k = build->next.fetch_add(1, std::memory_order_relaxed)) < BANK_SIZE;) {
    if (b.w == nullptr) continue;  // out of memory: the bank stays incomplete
    const Recipe r = recipeOf(k);
    b.state = build->firstState[k];
    build->made[k] = r.beat == nullptr ? makeNote(b, r.f) : makeBeat(b, r.f, *r.beat);
  }
  SAMPLEFree(&b.w);
}

// Runs work() on `workers` threads, the calling one among them, and joins
// them all before it returns. A thread that cannot be started leaves its
// share to the others.
void runWorkers(Build& build, int32_t workers) {
#if PRAXI_THREADS
  std::thread helpers[MAX_WORKERS - 1];
  for (int32_t n = 0; n < workers - 1; ++n) {
    try {
      helpers[n] = std::thread(work, &build);
    } catch (const std::system_error&) {
      break;
    }
  }
  work(&build);
  for (std::thread& h : helpers)
    if (h.joinable()) h.join();
#else
  (void)workers;
  work(&build);
#endif
}

}  // namespace

int32_t PRAXI912BankWorkers() {
#if PRAXI_THREADS
  return std::clamp(static_cast<int32_t>(std::thread::hardware_concurrency()), 1, MAX_WORKERS);
#else
  return 1;
#endif
}

MUSIC* PRAXI912NewMusicBank(int32_t workers) {
  if (workers < 1) workers = PRAXI912BankWorkers();
  workers = std::min(workers, MAX_WORKERS);
  const uint32_t start = randState();
  Build build = {};
  int64_t drawn = 0;
  for (int32_t k = 0; k < BANK_SIZE; ++k) {
    build.firstState[k] = randSkip(start, static_cast<uint64_t>(drawn));
    drawn += drawsOf(k);
  }
  srand(randSkip(start, static_cast<uint64_t>(drawn)));  // where the plain order leaves it

  MUSIC* m = MUSICNew();
  SAMPLE* noteFade = SOUNDNewFadeRamp(NOTE_LENGTH, 32767, 0);
  SAMPLE* beatFade = SOUNDNewFadeRamp(BEAT_LENGTH, 32767, 0);
  bool complete = m != nullptr && noteFade != nullptr && beatFade != nullptr;
  if (complete) {
    build.noteFade = noteFade;
    build.beatFade = beatFade;
    runWorkers(build, workers);
  }
  for (int32_t k = 0; k < BANK_SIZE; ++k) {
    complete = complete && build.made[k] != nullptr;
    if (complete)
      MUSICAddInstrument(m, build.made[k]);  // m owns it from here
    else
      SAMPLEFree(&build.made[k]);
  }
  SAMPLEFree(&noteFade);
  SAMPLEFree(&beatFade);
  if (!complete) MUSICFree(&m);  // a partial bank would shift every pick
  return m;
}

void PRAXI912BuildMusic() { music = PRAXI912NewMusicBank(); }

void PRAXI912SetMusicPeriod(int32_t period) {
  if (music != nullptr) music->period = period;
}

}  // namespace praxi
