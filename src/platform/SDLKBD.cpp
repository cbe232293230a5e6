// SDLKBD: key state from SDL's event queue. Depends on SDL 1.2 events and on
// SDLDPY (a keyboard needs the display that owns the event queue) and HOST
// (the poll is a display call).
#include "platform/SDLKBD.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/TRACE.h"
#include "platform/HOST.h"
#include "platform/SDLDPY.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT SDLKBD_IDENT = {"SDLKBD", "20261220", "MOXA", "C++20", "CODE"};

constexpr bool SDLKBD_TRACE = false;  // diagnostic trace lines, off in the delivered program
constexpr int32_t KEY_BYTES = 8;

// Set only once both allocations in SDLKBDNew have succeeded, so it never points at a record
// without its key bytes.
SDLKBD* single = nullptr;

void trace(const char* line) { TRACE<SDLKBD_TRACE>::line(line); }
using Trace = TRACE<SDLKBD_TRACE>::Scope;

void traceKey(const SDL_keysym& sym) {
  if constexpr (SDLKBD_TRACE) {
    std::printf("keyName=%s\n", SDL_GetKeyName(sym.sym));
    std::printf("keySym=%c\n", static_cast<char>(sym.sym & 0xFF));
  }
}

}  // namespace

SDLKBD* SDLKBDNew() {
  Trace t("SDLKBDNew");
  // Tested before the existing keyboard is returned, so once the display is closed even a live
  // keyboard yields null here.
  if (SDLDPYCurrent() == nullptr) {
    trace("ERR SDL not init'ed\n");
    return nullptr;
  }
  if (single) return single;
  SDLKBD* keyboard = static_cast<SDLKBD*>(std::calloc(1, sizeof(SDLKBD)));
  if (!keyboard) return nullptr;
  // Zeroed memory means keys[0] starts as 0, which readers take as no key.
  keyboard->keys = static_cast<uint8_t*>(std::calloc(KEY_BYTES, 1));
  if (!keyboard->keys) {
    std::free(keyboard);
    return nullptr;
  }
  single = keyboard;
  return single;
}

void SDLKBDFree(SDLKBD** keyboard) {
  Trace t("SDLKBDFree");
  if (!keyboard || !*keyboard) {
    trace("ERR void parameter\n");
    return;
  }
  // Cleared before the memory goes, so the next SDLKBDNew allocates a new record instead of
  // handing out the freed one.
  if (*keyboard == single) single = nullptr;
  std::free((*keyboard)->keys);
  std::free(*keyboard);
  *keyboard = nullptr;
}

char* SDLKBDToASCII(const SDLKBD* keyboard) {
  Trace t("SDLKBDToASCII");
  if (!keyboard) {
    trace("ERR void parameter\n");
    return nullptr;
  }
  return static_cast<char*>(std::calloc(1, 1));
}

SDLKBD* SDLKBDFromASCII(const char* text) {
  Trace t("SDLKBDFromASCII");
  if (!text) trace("ERR void parameter\n");
  return nullptr;
}

bool SDLKBDEqual(const SDLKBD* a, const SDLKBD* b) {
  Trace t("SDLKBDEqual");
  if (!a || !b) {
    trace("ERR void parameter\n");
    return false;
  }
  return a == b;
}

SDLKBD* SDLKBDCopy(const SDLKBD* keyboard) {
  Trace t("SDLKBDCopy");
  if (!keyboard) trace("ERR void parameter\n");
  return nullptr;
}

void SDLKBDGetKey(SDLKBD* keyboard) {
  Trace t("SDLKBDGetKey");
  if (!keyboard || !keyboard->keys) {
    trace("ERR void parameter\n");
    return;
  }
  if (SDLDPYCurrent() == nullptr) {
    trace("ERR no display\n");
    return;
  }
  const HOSTDisplayCall call;  // the poll reads the display's connection
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_KEYDOWN) {
      traceKey(event.key.keysym);
      keyboard->keys[0] = static_cast<uint8_t>(event.key.keysym.sym & 0xFF);
    } else if (event.type == SDL_KEYUP) {
      keyboard->keys[0] = 0;
    }
    // Every other event, the window's close request included, is dropped.
  }
}

}  // namespace praxi
