// SDLDPY: the display. Owns the one SDL video surface of the program, sets the
// 256 x 256 video mode with the caption "PRAXI912" and presents finished
// images (IMG, 0x00RRGGBB words) on the screen. One display per process: every
// operation but SDLDPYNew checks that it is handed that one record.
//
// Refused calls change nothing and return their failure value (the reporter
// is compiled out). Without a screen surface (a failed video mode) the present
// operations do nothing.
#pragma once
#include <cstdint>

namespace praxi {

struct IMG;

struct SDLDPY {
  int32_t width;   // width of the current video mode
  int32_t height;  // height of the current video mode
  int32_t depth;   // bit depth of the screen surface SDL returned
};

// The error reporter ("SDLDPY error\n") is compiled out: refusals print nothing.

// ---- Video-mode flags (the only difference between the two deliverables)
constexpr uint32_t SDLDPY_WINDOWED = 0x10000001u;    // SDL_HWSURFACE | SDL_ANYFORMAT
constexpr uint32_t SDLDPY_FULLSCREEN = 0x90000001u;  // the same | SDL_FULLSCREEN
extern uint32_t SDLDPYVideoFlags;                    // flags the next SDLDPYSetMode asks for; SDLDPY_WINDOWED at start

// ---- Operation family
SDLDPY* SDLDPYNew();                         // the single display, opened at 256 x 256; null without memory
void SDLDPYFree(SDLDPY** display);           // closes the single display and nulls *display; refuses anything else
char* SDLDPYToASCII(const SDLDPY* display);  // new empty text for the single display (free it); else null
SDLDPY* SDLDPYFromASCII(const char* text);   // never creates a display: always null
bool SDLDPYEqual(const SDLDPY* a, const SDLDPY* b);  // true when both are the single display
SDLDPY* SDLDPYCopy(const SDLDPY* display);           // the single display itself when handed it; else null

// ---- Video mode
void SDLDPYSetMode(SDLDPY* display, int32_t width,
                   int32_t height);        // on failure the record keeps its values and no screen is left
SDLDPY* SDLDPYCurrent();                   // the single display, or null when none exists
bool SDLDPYIsOpen(const SDLDPY* display);  // true when display is the single display and has a screen surface
// Why nobody can see the screen: SDL's error when it is not open, or that SDL
// 1.2 over SDL2 fell back to its offscreen driver, as it does when no display
// is reachable. null when the screen is a real one (or SDL's dummy driver, asked for).
const char* SDLDPYUnseenReason(const SDLDPY* display);

// ---- Presenting (each ends with a flip or a whole-screen update)
void SDLDPYShow(SDLDPY* display, const IMG* image);  // lends the pixels to the screen; refuses a size mismatch or a
                                                     // screen that is not 32-bit with pitch 4 x width
void SDLDPYBlit(SDLDPY* display,
                const IMG* image);  // converts and blits the top-left part that fits (the presentation's present)
void SDLDPYPut(SDLDPY* display, const IMG* image);  // copies the words into the screen; the same refusals as SDLDPYShow

}  // namespace praxi
