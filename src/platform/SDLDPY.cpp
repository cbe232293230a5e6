// SDLDPY: the one SDL video surface and the three ways of presenting an IMG.
// Depends on SDL 1.2 video, on IMG for the image record and on HOST for the
// present tap.
//
// Both present paths build an SDL surface over the image's own memory with
// SDL_CreateRGBSurfaceFrom rather than swapping a surface's pixel pointer:
// SDL 1.2 on SDL2 presents from memory of its own and never sees a swapped
// pointer, while a surface made over the image works on either implementation.
// Emscripten's SDL 1.2 keeps surfaces in canvases and has no SDL_DisplayFormat,
// so in the browser SDLDPYBlit converts straight into the screen's memory.
#include "platform/SDLDPY.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/IDENT.h"
#include "imaging/IMG.h"
#include "platform/HOST.h"
#include "platform/TARGET.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT SDLDPY_IDENT = {"SDLDPY", "20261220", "MOXA", "C++20", "CODE"};

constexpr bool REPORTS = false;  // compiled out of the delivered program

void report() {
  if constexpr (REPORTS) std::fputs("SDLDPY error\n", stdout);
}

constexpr uint32_t DOUBLE_BUFFER = 0x40000000u;  // SDL_DOUBLEBUF
constexpr int32_t START_SIZE = 256;

SDLDPY* single = nullptr;
SDL_Surface* screen = nullptr;
bool doubleBuffered = false;
uint32_t videoFlags = 0;  // the flags last passed to SDL_SetVideoMode

bool isSingle(const SDLDPY* display) { return display != nullptr && display == single; }

// The surfaces over an image take its row length in bytes as an int.
bool hasPixels(const IMG* image) {
  return image != nullptr && image->pixels != nullptr && image->width >= 0 && image->width <= INT32_MAX / 4;
}

void flip() {
  const HOSTDisplayCall call;
  if (doubleBuffered) {
    SDL_Flip(screen);
  } else {
    SDL_UpdateRect(screen, 0, 0, 0, 0);
  }
}

// Show and Put treat the image as the screen's own memory layout: both need a
// 32-bit screen of exactly the image's size whose rows are 4 x width apart.
bool fitsScreenExactly(const SDLDPY* display, const IMG* image) {
  if (!isSingle(display) || !hasPixels(image) || !screen) return false;
  if (image->width != display->width || image->height != display->height) return false;
  return screen->format->BitsPerPixel == 32 && screen->w == display->width && screen->h == display->height &&
         static_cast<int64_t>(screen->pitch) == 4 * static_cast<int64_t>(display->width);
}

// A surface over w x h pixels of the image's memory, rows image->width apart.
SDL_Surface* surfaceOver(const IMG* image, int32_t w, int32_t h, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return SDL_CreateRGBSurfaceFrom(image->pixels, w, h, 32, image->width * 4, r, g, b, a);
}

// The desktop path: SDL converts the top-left w x h of the image to the
// screen's format and blits it.
[[maybe_unused]] void convertAndBlit(const IMG* image, int32_t w, int32_t h) {
  // 0x00RRGGBB words with the alpha mask on the unused top byte; the
  // conversion to the screen's format drops it.
  SDL_Surface* lent = surfaceOver(image, w, h, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
  SDL_Surface* converted = lent ? SDL_DisplayFormat(lent) : nullptr;
  // The conversion keeps the alpha flag with a surface alpha of 255, which
  // SDL 1.2 blits as an opaque copy but SDL 1.2 over SDL2 blends pixel by
  // pixel, a hundred times slower; dropping the flag gives the copy.
  if (converted) SDL_SetAlpha(converted, 0, SDL_ALPHA_OPAQUE);
  if (converted) SDL_UpperBlit(converted, nullptr, screen, nullptr);
  if (converted) SDL_FreeSurface(converted);
  if (lent) SDL_FreeSurface(lent);
}

// The browser path: the words go into the screen's own 32-bit memory by its
// masks (RGBA bytes there), the alpha set opaque. A surface made over the
// image would be read as RGBA bytes with a transparent alpha.
[[maybe_unused]] void copyIntoScreen(const IMG* image, int32_t w, int32_t h) {
  const SDL_PixelFormat* f = screen->format;
  if (f->BitsPerPixel != 32 || !f->Rmask || !f->Gmask || !f->Bmask || screen->w < w || screen->h < h ||
      SDL_LockSurface(screen) != 0)
    return;
  // Each channel goes to its mask's place by a multiply with the mask's
  // lowest bit, the same as a shift: vector code multiplies four lanes at
  // once, but shifts by a count known only at run time lane by lane. The
  // masks are read once, as the stores could otherwise alias them.
  const auto lowestBit = [](uint32_t mask) { return mask & (0u - mask); };
  const uint32_t r = lowestBit(f->Rmask), g = lowestBit(f->Gmask), b = lowestBit(f->Bmask), opaque = f->Amask;
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* from = image->pixels + static_cast<size_t>(y) * image->width;
    uint32_t* to =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(y) * screen->pitch);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t p = from[x];
      to[x] = ((p >> 16) & 0xFFu) * r | ((p >> 8) & 0xFFu) * g | (p & 0xFFu) * b | opaque;
    }
  }
  SDL_UnlockSurface(screen);
}

}  // namespace

uint32_t SDLDPYVideoFlags = SDLDPY_WINDOWED;

SDLDPY* SDLDPYNew() {
  if (single) {
    report();
    return single;
  }
  SDLDPY* display = static_cast<SDLDPY*>(std::calloc(1, sizeof(SDLDPY)));
  if (!display) {
    report();
    return nullptr;
  }
  single = display;
  SDLDPYSetMode(display, START_SIZE, START_SIZE);
  return display;
}

void SDLDPYFree(SDLDPY** display) {
  if (!display || !isSingle(*display)) {
    report();
    return;
  }
  if (screen) SDL_FreeSurface(screen);
  screen = nullptr;
  doubleBuffered = false;
  std::free(*display);
  *display = nullptr;
  single = nullptr;
}

char* SDLDPYToASCII(const SDLDPY* display) {
  if (!isSingle(display)) {
    report();
    return nullptr;
  }
  return static_cast<char*>(std::calloc(1, 1));
}

SDLDPY* SDLDPYFromASCII(const char* text) {
  if (!text || single) report();
  return nullptr;
}

bool SDLDPYEqual(const SDLDPY* a, const SDLDPY* b) {
  if (!isSingle(a) || a != b) {
    report();
    return false;
  }
  return true;
}

SDLDPY* SDLDPYCopy(const SDLDPY* display) {
  if (!isSingle(display)) {
    report();
    return nullptr;
  }
  return single;
}

void SDLDPYSetMode(SDLDPY* display, int32_t width, int32_t height) {
  if (!isSingle(display) || width < 0 || height < 0) {
    report();
    return;
  }
  if (screen) SDL_FreeSurface(screen);  // SDL ignores a free of its video surface
  screen = nullptr;
  doubleBuffered = false;
  videoFlags = SDLDPYVideoFlags;
  const HOSTDisplayCall call;
  screen = SDL_SetVideoMode(width, height, 0, videoFlags);
  if (!screen) {
    report();
    return;
  }
  SDL_WM_SetCaption("PRAXI912", "PRAXI912");
  display->depth = screen->format->BitsPerPixel;
  display->width = width;
  display->height = height;
  doubleBuffered = (screen->flags & DOUBLE_BUFFER) != 0;
}

SDLDPY* SDLDPYCurrent() { return single; }

bool SDLDPYIsOpen(const SDLDPY* display) { return isSingle(display) && screen != nullptr; }

const char* SDLDPYUnseenReason(const SDLDPY* display) {
  if (!SDLDPYIsOpen(display)) return SDL_GetError();
  char driver[32] = "";
  if (SDL_VideoDriverName(driver, sizeof driver) && std::strcmp(driver, "offscreen") == 0) {
    return "no display is reachable (only an offscreen video driver)";
  }
  return nullptr;
}

void SDLDPYShow(SDLDPY* display, const IMG* image) {
  if (!fitsScreenExactly(display, image)) {
    report();
    return;
  }
  // The image's memory is lent to a surface in the screen's own format, so
  // the blit is a plain copy with no conversion.
  const SDL_PixelFormat* f = screen->format;
  SDL_Surface* lent = surfaceOver(image, image->width, image->height, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (lent) {
    SDL_UpperBlit(lent, nullptr, screen, nullptr);
    SDL_FreeSurface(lent);
  }
  flip();
  HOSTPresented(image);
}

void SDLDPYBlit(SDLDPY* display, const IMG* image) {
  if (!isSingle(display) || !hasPixels(image)) {
    report();
    return;
  }
  if (!screen) return;
  const int32_t w = image->width < display->width ? image->width : display->width;
  const int32_t h = image->height < display->height ? image->height : display->height;
  if (w > 0 && h > 0) {
    if constexpr (TARGET_BROWSER) {
      copyIntoScreen(image, w, h);
    } else {
      convertAndBlit(image, w, h);
    }
  }
  flip();
  HOSTPresented(image);
}

void SDLDPYPut(SDLDPY* display, const IMG* image) {
  if (!fitsScreenExactly(display, image)) {
    report();
    return;
  }
  SDL_LockSurface(screen);
  uint32_t* words = static_cast<uint32_t*>(screen->pixels);
  for (int32_t i = image->width * image->height - 1; i >= 0; --i) words[i] = image->pixels[i];
  SDL_UnlockSurface(screen);
  flip();
  HOSTPresented(image);
}

}  // namespace praxi
