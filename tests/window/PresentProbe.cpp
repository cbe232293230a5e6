// present-probe: shows one known picture through SDLDPYShow, SDLDPYPut or
// SDLDPYBlit in a real window until Esc, so a screenshot can tell whether
// that present path reaches the screen: the top half 0xFF8040, the bottom
// half 0x40A0FF.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "imaging/IMG.h"
#include "platform/SDLDPY.h"

int main(int argc, char** argv) {
  using namespace praxi;
  void (*present)(SDLDPY*, const IMG*) = nullptr;
  if (argc == 2 && std::strcmp(argv[1], "show") == 0) present = SDLDPYShow;
  if (argc == 2 && std::strcmp(argv[1], "put") == 0) present = SDLDPYPut;
  if (argc == 2 && std::strcmp(argv[1], "blit") == 0) present = SDLDPYBlit;
  if (!present) {
    std::fprintf(stderr, "usage: present-probe show|put|blit\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) return 1;
  SDLDPY* display = SDLDPYNew();
  if (!SDLDPYIsOpen(display)) return 1;
  IMG* image = IMGNew();
  IMGSetSize(image, display->width, display->height);
  for (int32_t y = 0; y < image->height; ++y)
    for (int32_t x = 0; x < image->width; ++x) IMGSetPixel(image, x, y, y < image->height / 2 ? 0xFF8040u : 0x40A0FFu);
  for (bool running = true; running;) {
    present(display, image);
    SDL_Delay(40);
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) running = false;
  }
  IMGFree(&image);
  SDLDPYFree(&display);
  SDL_Quit();
  return 0;
}
