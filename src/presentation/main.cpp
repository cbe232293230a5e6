// PRAXI912 and PRAXI912-FS: the entry. Does what SDL 1.2's entry wrapper does
// where it has one (SDL without a parachute, SDL's shutdown at exit), picks
// the deliverable's video mode and runs the presentation for ever; the quit
// key and the window's close request end the process with status 0, SIGINT,
// SIGTERM and SIGHUP with 128 + the signal's number. The arguments are ignored.
#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/HOST.h"
#include "platform/SDLDPY.h"
#include "presentation/PRAXI912.h"

#ifndef PRAXI912_FULLSCREEN
#define PRAXI912_FULLSCREEN 0
#endif

namespace {

// SDL 1.2 running over SDL2 presents every frame through an OpenGL renderer
// by default; on a software rasteriser that costs several times the whole
// frame and four times the memory. A 256 x 256 picture needs no scaling, so
// ask for the plain window surface. Settings the user made stay; the classic
// SDL 1.2 ignores all three.
void preferPlainPresent() {
  static char scaling[] = "SDL12COMPAT_OPENGL_SCALING=0";
  static char renderer[] = "SDL_RENDER_DRIVER=software";
  static char acceleration[] = "SDL_FRAMEBUFFER_ACCELERATION=0";
  for (char* setting : {scaling, renderer, acceleration}) {
    const std::string name(setting, std::strchr(setting, '=') - setting);
    if (SDL_getenv(name.c_str()) == nullptr) SDL_putenv(setting);
  }
}

}  // namespace

int main(int, char**) {
  preferPlainPresent();
  if (!praxi::HOSTStart(nullptr, "PRAXI912")) return 1;
  praxi::SDLDPYVideoFlags = PRAXI912_FULLSCREEN ? praxi::SDLDPY_FULLSCREEN : praxi::SDLDPY_WINDOWED;
  praxi::PRAXI912Init();
  praxi::PRAXI912Sequence();
}
