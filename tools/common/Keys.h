// Keys: a key press queued on SDL's event queue, as if the viewer pressed it;
// the keyboard module reads it at its next poll.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace praxi {

inline void pushKeyDown(int32_t symbol) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = static_cast<SDLKey>(symbol);
  SDL_PushEvent(&event);
}

}  // namespace praxi
