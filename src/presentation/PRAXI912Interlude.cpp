// PRAXI912Interlude: between any two parts, the next word of the word list,
// one letter at a time, each zooming out of the centre with font8.
#include "presentation/PRAXI912Interlude.h"

#include <cstring>

#include "base/RAND.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"
#include "vector/LFONT.h"

namespace praxi {

int32_t wordIndex = 0;
int32_t zoom = 0;

namespace {

uint32_t letterColor = 0xFFFFFFu;  // colour of the current letter; white at start

constexpr int32_t OUTLINES = 8;  // nested outlines per letter
constexpr int32_t ZOOM_STEP = 2;
constexpr int32_t ZOOM_END = 40;  // so each letter zooms for 20 frames

// Draws the current letter as eight nested outlines, scales zoom ... zoom + 7,
// and moves the zoom on. True at the end of a word, with wordIndex already
// past its newline.
bool letterStep() {
  if (!font8) return false;
  font8->target = canvas;
  font8->angle = 0;
  LFONTSetColor(font8, letterColor);
  for (int32_t i = 0; i < OUTLINES; ++i) {
    const int32_t s = zoom + i;
    font8->scale->x = s;
    font8->scale->y = s;
    font8->pen->x = (W - 7 * s) / 2 + 16;
    font8->pen->y = (H - 7 * s) / 2 + 16;
    font8->code = static_cast<unsigned char>(wordList[wordIndex]);
    LFONTDrawChar(font8);
  }
  zoom += ZOOM_STEP;
  if (zoom >= ZOOM_END) {
    zoom = 0;
    // After the last word the index rests on the terminating zero (a blank
    // glyph) for one letter's time, then wraps to the first word.
    if (++wordIndex >= static_cast<int32_t>(std::strlen(wordList))) wordIndex = 0;
    letterColor = (static_cast<uint32_t>(rand()) & 0x7F7F7Fu) | 0x808080u;
  }
  if (wordList[wordIndex] != '\n') return false;
  ++wordIndex;
  return true;
}

}  // namespace

void PRAXI912Interlude() {
  fadeStep = 0x101010u;
  PRAXI912SetMusicPeriod(16);
  PRAXI912Blank();
  for (int32_t count = 1000; count >= 0; --count) {
    // At the end of a word the interlude returns before pacing or
    // presenting, so the finished letter is seen only in the next pause.
    if (letterStep()) return;
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
