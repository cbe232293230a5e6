// Example: the shared window, frame loop and headless mode of the examples.
// Presents through SDLDPY, paces with FPS, reads Esc and the window's close
// request from SDL's event queue, writes PNG through praxi_tools_common.
#include "Example.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CommandLine.h"
#include "OutputFile.h"
#include "Png.h"
#include "System.h"
#include "platform/FPS.h"
#include "platform/SDLDPY.h"
#include "vector/LFONT.h"
#include "vector/OBJ2D.h"
#include "vector/TEXTS.h"

namespace praxi::example {

namespace {

struct Options {
  int32_t frames = -1;  // frames to run; -1: until Esc
  std::string out;      // PNG of the last frame; selects the headless mode
};

// True while neither Esc nor the window's close button has been seen.
bool keepRunning() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) return false;
  }
  return true;
}

// The SDL side of a run: initialised in the constructor, shut down at the end.
struct Screen {
  SDLDPY* display = nullptr;
  explicit Screen(bool headless) {
    if (headless) {
      // Before SDL_Init, so no window is opened and no sound device is asked for.
      system::setEnvironment("SDL_VIDEODRIVER", "dummy");
      system::setEnvironment("SDL_AUDIODRIVER", "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO) == 0) display = SDLDPYNew();
  }
  ~Screen() {
    if (display) SDLDPYFree(&display);
    SDL_Quit();
  }
};

}  // namespace

Image makeImage(int32_t w, int32_t h) {
  Image img(IMGNew());
  IMGSetSize(img.get(), w, h);
  return img;
}

Font makeFont(int32_t scale, uint32_t colour) {
  const int32_t cell = 8 * scale;
  Font font(FONTNew());
  if (!font) return font;
  font->width = font->height = cell;
  font->sheet = IMGNew();
  IMGSetSize(font->sheet, 16 * cell, 16 * cell);
  // Draw every vector glyph into its cell: code c at column c % 16, row c / 16.
  ObjectList glyphs(OBJ2DListFromASCII(font8_TEXT));
  LFONT* vector = LFONTNew();
  if (!vector) return Font();
  vector->glyphs = glyphs.get();
  vector->target = font->sheet;
  vector->scale->x = vector->scale->y = scale;
  LFONTSetColor(vector, colour);
  for (int32_t c = 0; c < 256; ++c) {
    vector->code = c;
    vector->pen->x = c % 16 * cell;
    vector->pen->y = c / 16 * cell;
    LFONTDrawChar(vector);
  }
  LFONTFreeDeep(&vector);  // releases the glyphs and their segments; the list and the texts go with `glyphs`
  return font;
}

int run(int argc, char** argv, const char* title, const DrawFrame& draw) {
  Options options;
  CommandLine line(title);
  line.number("--frames", options.frames, "number of frames to run", 1, INT32_MAX);
  line.path("--out", options.out, "run headless and write the last frame to this PNG file");
  if (const int status = line.parse(argc, argv); status >= 0) return status;
  ignoreWriteSignals();
  const bool headless = !options.out.empty();
  if (headless && options.frames < 0) options.frames = 100;

  // Without a screen nobody could see the example or quit it.
  Screen screen(headless);
  if (const char* reason = SDLDPYUnseenReason(screen.display)) {
    std::fprintf(stderr, "%s: the 256 x 256 window could not be opened: %s\n", title, reason);
    return 1;
  }
  SDL_WM_SetCaption(title, title);
  Image canvas = makeImage(SIZE, SIZE);
  FPSTarget = 25;
  for (int32_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    draw(canvas.get(), frame);
    SDLDPYBlit(screen.display, canvas.get());
    if (!keepRunning()) break;
    if (!headless) {
      FPSTick();
      FPSWait();
    }
  }
  if (headless && !writePng(options.out, canvas->width, canvas->height, canvas->pixels)) return 1;
  return 0;
}

}  // namespace praxi::example
