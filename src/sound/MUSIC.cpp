// MUSIC: music loop sequencer over a bank of instrument samples.
//
// Depends on SAMPLE (all arithmetic on the loop), LIST (the bank) and the
// shared generator. An event places one instrument into a scratch loop,
// rotates it to its position and mixes it in: (3 * old + placed) >> 2.
#include "sound/MUSIC.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t MUSICDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT MUSIC_IDENT = {"MUSIC", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (MUSICDebug) std::fputs("MUSIC ERROR\n", stdout);
}

constexpr int32_t LOOP_LENGTH = 80000;
constexpr int32_t INITIAL_PERIOD = 10;

// The instrument is placed here before it is mixed; kept between events and
// remade only when the loop's size changes.
SAMPLE* scratch = nullptr;

SAMPLE* clearedScratch(int32_t size) {
  if (scratch == nullptr || scratch->size != size) {
    SAMPLEFree(&scratch);
    scratch = SAMPLENew();
    SAMPLESetSize(scratch, size);
  }
  SAMPLEClear(scratch);
  return scratch;
}

// One of 16 positions: halves, quarters, eighths, sixteenths, drawn in that order.
int32_t drawPosition(int32_t size) {
  int32_t r = 0;
  for (int32_t shift = 1; shift <= 4; ++shift) r += (rand() % 2) * (size >> shift);
  return r;
}

}  // namespace

// ---- Operation family

MUSIC* MUSICNew() {
  MUSIC* m = static_cast<MUSIC*>(std::calloc(1, sizeof(MUSIC)));
  if (m == nullptr) return nullptr;
  m->output = SAMPLENew();
  m->instruments = LISTNew();
  SAMPLESetSize(m->output, LOOP_LENGTH);
  if (m->output == nullptr || m->output->size != LOOP_LENGTH || m->instruments == nullptr) {
    SAMPLEFree(&m->output);
    LISTFree(&m->instruments);
    std::free(m);
    return nullptr;
  }
  m->countdown = 0;
  m->period = INITIAL_PERIOD;
  return m;
}

void MUSICFree(MUSIC** m) {
  if (m == nullptr || *m == nullptr) return report();
  MUSIC* music = *m;
  SAMPLEFree(&music->output);
  if (music->instruments != nullptr) {
    while (music->instruments->count > 0) {
      SAMPLE* s = static_cast<SAMPLE*>(LISTPop(music->instruments));
      if (s != nullptr) SAMPLEFree(&s);
    }
    LISTFree(&music->instruments);
  }
  std::free(music);
  *m = nullptr;
}

char* MUSICToASCII(const MUSIC*) { return nullptr; }
MUSIC* MUSICFromASCII(const char*) { return nullptr; }
bool MUSICEqual(const MUSIC*, const MUSIC*) { return false; }
MUSIC* MUSICCopy(const MUSIC*) { return nullptr; }

// ---- Sequencer

void MUSICAddInstrument(MUSIC* m, SAMPLE* s) {
  if (m == nullptr || s == nullptr || m->instruments == nullptr) return;
  LISTPush(m->instruments, s);
}

void MUSICTick(MUSIC* m) {
  if (m == nullptr) return;
  m->countdown = wrap::sub(m->countdown, 1);
  if (m->countdown > 0) return;
  m->countdown = m->period;
  if (m->output == nullptr || m->instruments == nullptr) return;

  const int32_t size = m->output->size;
  SAMPLE* placed = clearedScratch(size);
  if (placed == nullptr || placed->size != size) return report();  // out of memory: leave the loop as it is
  // The pick is drawn even from an empty bank, which then ends the event
  // instead of dividing by zero.
  const int32_t pick = rand();
  if (m->instruments->count == 0) return;
  const int32_t k = pick % m->instruments->count;
  const int32_t r = drawPosition(size);
  const SAMPLE* instrument = static_cast<const SAMPLE*>(LISTGet(m->instruments, k));
  if (instrument == nullptr) return;

  SAMPLEAdd(placed, instrument);   // its first min(size, length) values, then zeros
  SAMPLERotateRight(placed, r);    // starts at r; the tail wraps to the front
  SAMPLEAdd(placed, m->output);    // placed + old
  SAMPLEShiftLeft(m->output, 1);   // 2 * old
  SAMPLEAdd(m->output, placed);    // 3 * old + placed
  SAMPLEShiftRight(m->output, 2);  // three quarters of the old level
}

}  // namespace praxi
