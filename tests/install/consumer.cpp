// A program outside the project, built against the installed library: it
// draws, composites and scales a few images, checks the result through the
// text form, and shows it once in an SDL window (the dummy driver in CI).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/IMG.h"
#include "platform/INT.h"

using namespace praxi;

namespace {

IMG* image(int32_t w, int32_t h) {
  IMG* img = IMGNew();
  if (img != nullptr) IMGSetSize(img, w, h);
  return img;
}

int fail(const char* what) {
  std::printf("consumer: %s\n", what);
  return 1;
}

}  // namespace

int main(int, char**) {
  IMG* tile = image(2, 2);
  IMG* big = image(4, 4);
  IMG* screen = image(256, 256);
  if (!tile || !big || !screen) return fail("out of memory");
  IMGSetPixel(tile, 0, 0, 0xFF0000);
  IMGSetPixel(tile, 1, 1, 0x0000FF);
  IMGScale(tile, big);  // each pixel doubled both ways
  IMGCopyRectKeyed(big, screen, 0, 0, 126, 126, 4, 4);

  char* text = IMGToASCII(big);
  const bool scaled = text != nullptr && std::strstr(text, "255   0   0 255   0   0   0   0   0") != nullptr;
  IMG* back = IMGFromASCII(text);
  const bool roundTrip = IMGEqual(back, big);
  std::free(text);
  IMGFree(&back);
  if (!scaled || !roundTrip) return fail("the library gave wrong pixels");
  if (INTSqrt(65536) != 256 || IMGGetPixel(screen, 129, 129) != 0x0000FF) return fail("wrong results");

  if (SDL_Init(SDL_INIT_VIDEO) < 0) return fail(SDL_GetError());
  SDL_Surface* display = SDL_SetVideoMode(256, 256, 32, SDL_SWSURFACE);
  if (display == nullptr) return fail(SDL_GetError());
  SDL_Surface* frame = SDL_CreateRGBSurfaceFrom(screen->pixels, 256, 256, 32, 256 * 4, 0xFF0000, 0xFF00, 0xFF, 0);
  if (frame == nullptr) return fail(SDL_GetError());
  SDL_BlitSurface(frame, nullptr, display, nullptr);
  SDL_Flip(display);
  SDL_FreeSurface(frame);
  SDL_Quit();

  IMGFree(&tile);
  IMGFree(&big);
  IMGFree(&screen);
  std::printf("consumer: ok\n");
  return 0;
}
