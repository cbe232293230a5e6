// PRAXI912: the presentation. Start-up creates every shared object; the
// endless sequence alternates the word interlude with the five parts; every
// frame of every routine runs the same skeleton (PRAXI912Frame): pace, draw,
// letters, present, sound, one key.
//
// Everything here lives on the main thread and is never released before the
// process ends; the only way out is the quit key (Esc or "q"), which the
// window's close request (status 0) and SIGINT, SIGTERM and SIGHUP (status
// 128 + the signal's number) take too, at the next frame's key poll.
//
// This header holds what the routines and the entries share: the start-up's
// objects, the key flags, the frame skeleton and the cycle table. A routine's
// own state stays in its file; what its tests and the frame skeleton read of
// it is declared in PRAXI912<Name>.h beside it. None of these headers is
// installed: the presentation is the deliverables' own code (the target
// praxi912_presentation), not part of the module library.
#pragma once
#include <cstdint>

namespace praxi {

struct IMG;
struct LFONT;
struct MUSIC;
struct SAMPLE;
struct SDLSND;

// ---- Screen geometry
constexpr int32_t W = 256;  // screen width: all part geometry uses W and H
constexpr int32_t H = 256;  // screen height

// ---- Shared objects, made by PRAXI912Init
// The display, the keyboard and the objects nothing else reads stay in PRAXI912.cpp.
extern SDLSND* audio;    // the audio output; null when the device failed (silent run)
extern MUSIC* music;     // the sequencer with its 96 instruments; every routine sets its period
extern IMG* canvas;      // what every routine draws into; the display's size
extern IMG* glareImage;  // the glowed canvas after glare, or a plain copy: shown while an effect is on; W x H
extern LFONT* font8;     // 8 x 8 vector font, target canvas
extern LFONT* font16;    // 16 x 16 wire font, target canvas: letters, read-out, captions
extern SAMPLE* palette;  // 1536-colour hue wheel, green > cyan > blue > magenta > red > yellow > green

// ---- Flags the keys control
extern bool nextPart;      // space sets it; the frame loop clears it and leaves the routine
extern bool showRate;      // "8": frame-rate read-out
extern bool glow;          // "g": glow stage
extern bool glare;         // "b": glare stage
extern bool fade;          // "m": fade trails (true) or clear the canvas after each present
extern uint32_t fadeStep;  // what the fade subtracts per channel; each routine's set-up sets it

// ---- Start-up and sequence
void PRAXI912Init();                        // start-up; a display that cannot open ends the process with status 1
[[noreturn]] void PRAXI912Sequence();       // the endless part sequence; never returns
void PRAXI912FillPalette(SAMPLE* colours);  // writes the 1536 hue-wheel colours into a sample of that size
uint32_t PRAXI912Colour(int32_t index);     // palette entry at index mod the palette's size; 0 without a palette

// ---- Frame skeleton
// One frame from pacing on: Pace, drawAfterPace (the warp grid's drawing; may
// be null), Letters, Present, Sound, key poll, a stop request (close or
// signal: PRAXI912Quit) and the key command. True when the next-part request
// was set; it is cleared, and the routine must return.
bool PRAXI912Frame(void (*drawAfterPace)());
void PRAXI912Pace();                             // FPSTick and FPSWait, then the frame-rate read-out when showRate
void PRAXI912Letters();                          // the four bouncing group-name letters, bottom right
void PRAXI912Present();                          // glow, glare, present, then fade or clear the canvas
void PRAXI912Sound();                            // music tick and audio queue top-up, under the audio lock
void PRAXI912Key(uint8_t key);                   // one key command; Esc and "q" blank the screen and exit with status 0
[[noreturn]] void PRAXI912Quit(int32_t status);  // the way out: PRAXI912Blank, then exit with status
void PRAXI912Blank();                            // 32 presents of the canvas fading by 0x808080: black afterwards

// ---- Routines
void PRAXI912Interlude();  // the next word, letter by letter (at most 1001 frames)
void PRAXI912WarpGrid();   // the turning, wobbling line grid (501 frames)
void PRAXI912Waves();      // five thin sine lines (500 frames)
void PRAXI912Scroller();   // the scroll text over raster bars (750 frames)
void PRAXI912Benchmark();  // adaptive random lines (750 frames)
void PRAXI912Curtain();    // filled rolling sine curtains (500 frames)

// ---- Part sequence
// The cycle the sequence repeats for ever, one row per step. Tools and tests
// take the order, the names and the frame counts from here. A new part is its
// routine and one row, plus its recorded hashes.
struct PRAXI912Step {
  const char* name;  // lower-case words, as the runner lists them
  void (*run)();     // the routine
  int32_t frames;    // frames it runs unless space ends it
  bool untilWord;    // an interlude: it ends sooner, once its word is shown
};

inline constexpr PRAXI912Step PRAXI912_CYCLE[] = {
    {"interlude", PRAXI912Interlude, 1001, true}, {"warp grid", PRAXI912WarpGrid, 501, false},
    {"interlude", PRAXI912Interlude, 1001, true}, {"waves", PRAXI912Waves, 500, false},
    {"interlude", PRAXI912Interlude, 1001, true}, {"vector scroller", PRAXI912Scroller, 750, false},
    {"interlude", PRAXI912Interlude, 1001, true}, {"lines benchmark", PRAXI912Benchmark, 750, false},
    {"interlude", PRAXI912Interlude, 1001, true}, {"curtain", PRAXI912Curtain, 500, false},
    {"interlude", PRAXI912Interlude, 1001, true},
};
inline constexpr int32_t PRAXI912_CYCLE_STEPS = sizeof PRAXI912_CYCLE / sizeof PRAXI912_CYCLE[0];

// ---- Reporter
extern uint8_t PRAXI912Debug;  // gate of "PRAXI912 Error.\n"; off, nothing sets it
void PRAXI912Error();          // prints the line while the gate is on

}  // namespace praxi
