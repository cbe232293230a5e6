// PRAXI912: start-up, the endless part sequence and the frame skeleton every
// routine shares (pacing, letters, post-processing and present, sound, keys),
// with the fade-to-black pause that opens each routine.
// Depends on the platform layer (display, keyboard, governor, host seam), the
// image, sample and raster modules, and the routines in PRAXI912<Name>.cpp.
#include "presentation/PRAXI912.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "base/RAND.h"
#include "base/SINE.h"
#include "base/WRAP.h"
#include "effects/LSCROLL.h"
#include "imaging/IMG.h"
#include "imaging/IMGFX.h"
#include "imaging/RASTER.h"
#include "platform/FPS.h"
#include "platform/HOST.h"
#include "platform/SDLDPY.h"
#include "platform/SDLKBD.h"
#include "platform/SDLQUIT.h"
#include "presentation/PRAXI912Music.h"
#include "presentation/PRAXI912Scroller.h"
#include "sound/MUSIC.h"
#include "sound/SAMPLE.h"
#include "sound/SDLSND.h"
#include "vector/LFONT.h"
#include "vector/OBJ2D.h"
#include "vector/TEXTS.h"

namespace praxi {

// ---- Identification

namespace {

struct ProgramIdentification {
  const char* name;
  const char* version;
  const char* author;
  const char* language;
  const char* kind;
  const char* warranty;
  const char* rights;
  const char* article;
};

[[maybe_unused]] constexpr ProgramIdentification PRAXI912_ID = {
    "PRAXI912",
    "20261220",  // the release date the word list and the scroll text give
    "MOXA",
    "C++20",
    "PROGRAM",
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT "
    "LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO "
    "EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN "
    "AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE "
    "OR OTHER DEALINGS IN THE SOFTWARE.",
    "Copyright (c) 2026 MOXA. Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    "software and associated documentation files, to deal in the software without restriction, under the terms "
    "of the MIT License.",
    "Universal Declaration of Human Rights, Article 4: No one shall be held in slavery or servitude; slavery and "
    "the slave trade shall be prohibited in all their forms.",
};

constexpr int32_t PALETTE_SIZE = 1536;
constexpr int32_t BLANK_PRESENTS = 32;
constexpr uint32_t BLANK_FADE = 0x808080u;
constexpr uint32_t SEED = 274286129u;

// What the start-up makes and no other file reads. The last two nothing
// reads at all; [[gnu::used]] keeps them held until the process ends, as
// every other object made here is.
SDLDPY* display = nullptr;                    // the single display, 256 x 256
SDLKBD* keyboard = nullptr;                   // the single keyboard; keys[0] read once a frame
IMG* glowImage = nullptr;                     // the canvas after glow, or a plain copy; W x H
[[gnu::used]] LFONT* fontClipArt = nullptr;   // 16 x 16 clip-art font, no target; never drawn
[[gnu::used]] RASTER* startupBars = nullptr;  // one raster-bar set, made for its random draw; never drawn

IMG* newImage(int32_t width, int32_t height) {
  IMG* image = IMGNew();
  IMGSetSize(image, width, height);
  return image;
}

// A vector font over a built-in object text, cells of cell x cell units.
LFONT* newFont(const char* text, int32_t cell, IMG* target) {
  LFONT* font = LFONTNew();
  if (!font) return nullptr;
  font->size->x = cell;
  font->size->y = cell;
  font->glyphs = OBJ2DListFromASCII(text);
  font->target = target;
  return font;
}

// Without a screen the program would run invisibly with no way to quit.
void requireDisplay() {
  const char* reason = SDLDPYUnseenReason(display);
  if (!reason) return;
  std::fprintf(stderr, "PRAXI912: the %d x %d video mode could not be opened: %s\n", W, H, reason);
  std::exit(1);
}

}  // namespace

// ---- Module globals

SDLSND* audio = nullptr;
MUSIC* music = nullptr;
IMG* canvas = nullptr;
IMG* glareImage = nullptr;
LFONT* font8 = nullptr;
LFONT* font16 = nullptr;
SAMPLE* palette = nullptr;

bool nextPart = false;
bool showRate = false;
bool glow = false;
bool glare = false;
bool fade = true;
uint32_t fadeStep = 0x010101u;

uint8_t PRAXI912Debug = 0;

void PRAXI912Error() {
  if (PRAXI912Debug) std::fputs("PRAXI912 Error.\n", stdout);
}

// ---- Start-up

void PRAXI912FillPalette(SAMPLE* colours) {
  // Six ramps of 256; each ends on the colour the next one starts with.
  for (int32_t i = 0; i < 256; ++i) {
    SAMPLESet(colours, i, 0x00FF00 + i);
    SAMPLESet(colours, 256 + i, 0x00FFFF - i * 0x100);
    SAMPLESet(colours, 512 + i, 0x0000FF + i * 0x10000);
    SAMPLESet(colours, 768 + i, 0xFF00FF - i);
    SAMPLESet(colours, 1024 + i, 0xFF0000 + i * 0x100);
    SAMPLESet(colours, 1280 + i, 0xFFFF00 - i * 0x10000);
  }
}

uint32_t PRAXI912Colour(int32_t index) {
  if (!palette || palette->size <= 0) return 0;
  return static_cast<uint32_t>(SAMPLEGet(palette, index % palette->size));
}

void PRAXI912Init() {
  SDLQUITWatchSignals();         // before SDL's video starts: a signal from now on ends the run
  display = SDLDPYNew();         // step 1: opens 256 x 256 itself
  keyboard = SDLKBDNew();        // step 2: needs the display
  audio = SDLSNDNew();           // step 3: null leaves the program silent, with no message
  SDLDPYSetMode(display, W, H);  // step 4: the mode again, with the program's constants
  requireDisplay();
  SDLQUITWatchClose();  // once the video runs: the classic SDL clears the event filter as its video starts
  canvas = newImage(display->width, display->height);  // step 5
  glowImage = newImage(W, H);
  glareImage = newImage(W, H);
  srand(SEED);                // step 6: no random number is drawn before this
  startupBars = RASTERNew();  // step 7: advances the random sequence by one
  RASTERSetSize(startupBars, canvas->width);
  font8 = newFont(font8_TEXT, 8, canvas);            // step 8
  font16 = newFont(font16_TEXT, 16, canvas);         // step 9
  fontClipArt = newFont(clipart_TEXT, 16, nullptr);  // step 10: never drawn
  PRAXI912BuildMusic();                              // step 11: the music object and its 96 instruments
  FPSTarget = 25;                                    // step 12
  palette = SAMPLENew();                             // step 13
  SAMPLESetSize(palette, PALETTE_SIZE);
  PRAXI912FillPalette(palette);
}

// ---- Part sequence

void PRAXI912Sequence() {
  for (;;) {
    for (int32_t step = 0; step < PRAXI912_CYCLE_STEPS; ++step) {
      HOSTRoutine(step);
      PRAXI912_CYCLE[step].run();
    }
  }
}

// ---- Frame skeleton

bool PRAXI912Frame(void (*drawAfterPace)()) {
  PRAXI912Pace();
  if (drawAfterPace) drawAfterPace();
  PRAXI912Letters();
  PRAXI912Present();
  PRAXI912Sound();
  HOSTFrame();
  SDLKBDGetKey(keyboard);
  const int32_t stop = SDLQUITStatus();
  if (stop != SDLQUIT_NONE) PRAXI912Quit(stop);
  if (keyboard) {
    PRAXI912Key(keyboard->keys[0]);
    keyboard->keys[0] = 0;  // a held key acts in one frame only
  }
  if (!nextPart) return false;
  nextPart = false;
  return true;
}

void PRAXI912Pace() {
  FPSTick();
  FPSWait();
  // The read-out keeps the colour font16 was last given (the fourth letter's).
  if (!showRate || !font16) return;
  font16->scale->x = 1;
  font16->scale->y = 1;
  font16->angle = 0;
  font16->target = canvas;
  font16->pen->x = 0;
  font16->pen->y = 0;
  LFONTDrawHex8(font16, static_cast<uint32_t>(FPSRate));
  font16->pen->x = 0;
  font16->pen->y = 16;
  LFONTDrawHex32(font16, static_cast<uint32_t>(FPSCount));
}

// Each letter wobbles -8 ... 7 pixels on its own pair of sine phases; the
// colours run backwards through the palette from the first letter.
void PRAXI912Letters() {
  struct Letter {
    char code;
    int32_t colourOffset, phaseX, dx, phaseY;
  };
  static constexpr Letter letters[] = {
      {'M', 192, 500, -72, 800},
      {'O', 128, 450, -56, 600},
      {'X', 64, 400, -40, 400},
      {'A', 0, 350, -24, 200},
  };
  if (!font16) return;
  font16->angle = 0;
  font16->scale->x = 1;
  font16->scale->y = 1;
  for (const Letter& letter : letters) {
    LFONTSetColor(font16, PRAXI912Colour(wrap::add(FPSCount, letter.colourOffset)));
    font16->pen->x = W + (sine(wrap::add(wrap::mul(FPSCount, 23), letter.phaseX)) >> 12) + letter.dx;
    font16->pen->y = H + (sine(wrap::add(wrap::mul(FPSCount, 17), letter.phaseY)) >> 12) - 24;
    font16->code = letter.code;
    LFONTDrawChar(font16);
  }
}

void PRAXI912Present() {
  // Glow and glare work on copies, so the trails grow from the unprocessed canvas.
  if (glow) {
    IMGFXGlow(canvas, glowImage, 3);
  } else {
    IMGCopyTo(canvas, glowImage);
  }
  if (glare) {
    IMGFXGlare(glowImage, glareImage);
  } else {
    IMGCopyTo(glowImage, glareImage);
  }
  SDLDPYBlit(display, (glow || glare) ? glareImage : canvas);
  if (fade) {
    IMGFade(canvas, fadeStep);
  } else {
    IMGClear(canvas);
  }
}

void PRAXI912Sound() {
  // The tick rewrites the loop the device may be playing, and the callback
  // changes the queue: both only under the audio lock, held for nothing else.
  SDL_LockAudio();
  MUSICTick(music);
  const int32_t queued = (audio != nullptr && audio->queue != nullptr) ? audio->queue->count : 0;
  SDL_UnlockAudio();
  if (audio != nullptr && music != nullptr && queued < 4) SDLSNDPlaySAMPLE(audio, music->output);  // locks itself
}

void PRAXI912Key(uint8_t key) {
  switch (key) {
    case 27:  // Esc
    case 'q':
      PRAXI912Quit(0);
    case ' ':
      nextPart = true;
      break;
    case '5':
      FPSTarget = 25;
      break;
    case '6':
      FPSTarget = 50;
      break;
    case '8':
      showRate = !showRate;
      break;
    case 'u':  // the scroller's speed, on screen or not; nothing before its first run
      if (scroller) scroller->speed = wrap::add(scroller->speed, 1);
      break;
    case 'i':
      if (scroller) scroller->speed = wrap::sub(scroller->speed, 1);
      break;
    case 'b':
      glare = !glare;
      break;
    case 'g':
      glow = !glow;
      break;
    case 'm':
      fade = !fade;
      break;
    default:
      break;
  }
}

void PRAXI912Quit(int32_t status) {
  PRAXI912Blank();
  std::exit(status);  // an ordinary exit: SDL's shutdown and every other exit handler run
}

void PRAXI912Blank() {
  // Straight to the display, past glow and glare; no pacing, keys or music.
  for (int32_t i = 0; i < BLANK_PRESENTS; ++i) {
    IMGFade(canvas, BLANK_FADE);
    SDLDPYBlit(display, canvas);
  }
}

}  // namespace praxi
