// SDLKBD: the keyboard. Once per frame SDLKBDGetKey drains SDL's event queue
// and leaves the last key state in keys[0]: the low byte of the last pressed
// key's symbol (Esc 27, space 32, digits 48 ... 57, letters 97 ... 122), or 0
// once any key has been released since. One keyboard per process, and only
// while a display (SDLDPY) exists.
#pragma once
#include <cstdint>

namespace praxi {

struct SDLKBD {
  uint8_t* keys;  // 8 bytes: [0] is the current key, the other seven stay 0
};

// ---- Operation family
SDLKBD* SDLKBDNew();                                 // the single keyboard; null without a display or memory
void SDLKBDFree(SDLKBD** keyboard);                  // releases it and nulls *keyboard; ignores null
char* SDLKBDToASCII(const SDLKBD* keyboard);         // new empty text for a keyboard (free it); null for null
SDLKBD* SDLKBDFromASCII(const char* text);           // never creates a keyboard: always null
bool SDLKBDEqual(const SDLKBD* a, const SDLKBD* b);  // true when both are the same non-null record
SDLKBD* SDLKBDCopy(const SDLKBD* keyboard);          // never copies: always null

// ---- Keyboard
void SDLKBDGetKey(SDLKBD* keyboard);  // drains SDL's event queue into keys[0]; ignores null or no display

}  // namespace praxi
