// PRAXI912 and PRAXI912-FS: the entry. Does what SDL 1.2's entry wrapper does
// where it has one (SDL without a parachute, SDL's shutdown at exit), picks
// the deliverable's video mode and runs the presentation for ever; the quit
// key ends the process with status 0. The arguments are ignored.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/SDLDPY.h"
#include "presentation/PRAXI912.h"

#ifndef PRAXI912_FULLSCREEN
#define PRAXI912_FULLSCREEN 0
#endif

int main(int, char**) {
  if (SDL_Init(SDL_INIT_NOPARACHUTE) < 0) {
    std::fprintf(stderr, "PRAXI912: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  std::atexit(SDL_Quit);
  praxi::SDLDPYVideoFlags = PRAXI912_FULLSCREEN ? praxi::SDLDPY_FULLSCREEN : praxi::SDLDPY_WINDOWED;
  praxi::PRAXI912Init();
  praxi::PRAXI912Sequence();
}
