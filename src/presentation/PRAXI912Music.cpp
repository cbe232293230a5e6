// PRAXI912Music: the note table and the instrument bank builder.
//
// Depends on SOUND (tones and fades), SAMPLE and MUSIC. The order of the
// steps fixes the order of the rand() calls SOUNDNoise makes, so the same
// seed always gives the same drums and hi-hats.
#include "presentation/PRAXI912Music.h"

#include "presentation/PRAXI912.h"
#include "sound/MUSIC.h"
#include "sound/SAMPLE.h"
#include "sound/SOUND.h"

namespace praxi {

const int32_t PRAXI912Notes[1 + 48] = {
    48,
    55,  58,  62,  65,  69,  73,  78,  82,  87,  93,  98,  104,
    110, 117, 123, 131, 139, 147, 156, 165, 175, 185, 196, 208,
    220, 233, 247, 262, 277, 294, 311, 330, 349, 370, 392, 415,
    440, 466, 494, 523, 554, 587, 622, 659, 698, 740, 784, 831,
};

namespace {

constexpr int32_t NOTE_LENGTH = 44100;  // one second
constexpr int32_t BEAT_LENGTH = 22050;  // half a second: drums and hi-hats

// A zero-filled sample of exactly `size` values; nullptr when out of memory.
SAMPLE* newSized(int32_t size) {
  SAMPLE* s = SAMPLENew();
  SAMPLESetSize(s, size);
  if (s != nullptr && s->size != size) SAMPLEFree(&s);
  return s;
}

void fadeOut(SAMPLE* s, int32_t times) {
  for (int32_t n = 0; n < times; ++n) SOUNDFadeOut(s);
}

// A noise burst into w, faded `fades` times, added to t.
void addNoise(SAMPLE* t, SAMPLE* w, int32_t rate, int32_t fades) {
  SOUNDNoise(w, rate);
  fadeOut(w, fades);
  SAMPLEAdd(t, w);
}

// A sine of freq into w, shifted down, added to t.
void addHarmonic(SAMPLE* t, SAMPLE* w, int32_t freq, int32_t shift) {
  SOUNDSine(w, freq);
  SAMPLEShiftRight(w, shift);
  SAMPLEAdd(t, w);
}

// Each maker returns the finished sound, or nullptr when out of memory.
SAMPLE* makeNote(SAMPLE* w, int32_t f) {
  SAMPLE* t = newSized(NOTE_LENGTH);
  if (t == nullptr) return nullptr;
  SOUNDSine(t, f);
  SAMPLEAdd(t, t);
  SAMPLEShiftRight(t, f >> 9);
  addHarmonic(t, w, 2 * f, f >> 10);
  addHarmonic(t, w, 4 * f, f >> 11);
  SAMPLEShiftRight(t, 2);
  SOUNDFadeOut(t);
  return t;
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
constexpr Beat DRUM = {SOUNDSine, 1, 6, 8, 3, 1};        // 8 ... 31 Hz
constexpr Beat HIHAT = {SOUNDSquare, 5, 8, 16, 5, 5};    // 1152 ... 1520 Hz

SAMPLE* makeBeat(SAMPLE* w, int32_t f, const Beat& beat) {
  SAMPLE* t = newSized(BEAT_LENGTH);
  if (t == nullptr) return nullptr;
  beat.tone(t, f);
  SAMPLEAdd(t, t);
  fadeOut(t, beat.toneFades);
  SAMPLEShiftRight(t, f >> 9);
  addNoise(t, w, beat.noiseA * f, beat.noiseFades);
  addNoise(t, w, beat.noiseB * f, beat.noiseFades);
  SAMPLEShiftRight(t, 2);
  fadeOut(t, beat.tailFades);
  return t;
}

}  // namespace

MUSIC* PRAXI912NewMusicBank() {
  MUSIC* m = MUSICNew();
  SAMPLE* w = newSized(NOTE_LENGTH);  // work sample for harmonics and noise
  SAMPLE* t = nullptr;
  bool complete = m != nullptr && w != nullptr;
  for (int32_t i = 0; complete && i < 48; ++i) {
    complete = (t = makeNote(w, PRAXI912Notes[1 + i % PRAXI912Notes[0]])) != nullptr;
    MUSICAddInstrument(m, t);
  }
  SAMPLESetSize(w, BEAT_LENGTH);
  for (int32_t i = 48; complete && i < 72; ++i) {
    complete = (t = makeBeat(w, i - 40, DRUM)) != nullptr;
    MUSICAddInstrument(m, t);
  }
  for (int32_t i = 72; complete && i < 96; ++i) {
    complete = (t = makeBeat(w, 16 * i, HIHAT)) != nullptr;
    MUSICAddInstrument(m, t);
  }
  SAMPLEFree(&w);
  if (!complete) MUSICFree(&m);  // a partial bank would shift every pick
  return m;
}

void PRAXI912BuildMusic() { music = PRAXI912NewMusicBank(); }

void PRAXI912SetMusicPeriod(int32_t period) {
  if (music != nullptr) music->period = period;
}

}  // namespace praxi
