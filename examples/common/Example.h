// Example: what every example program shares, so each one shows only its
// module. A 256 x 256 window shows a canvas that the example draws into once
// per frame, at 25 frames per second, until Esc is pressed or the window is
// closed.
//
//   example-foo                               in a window
//   example-foo --frames 100 --out foo.png    headless: 100 frames, the last one as PNG
//
// Headless runs (--out given; 100 frames unless --frames says otherwise) use
// SDL's dummy video driver and never wait between frames.
#pragma once
#include <cstdint>
#include <functional>

#include "Owned.h"
#include "imaging/IMG.h"
#include "vector/FONT.h"

namespace praxi::example {

constexpr int32_t SIZE = 256;  // canvas width and height

// Draws frame number `frame` (0, 1, 2, ...) into the canvas, which keeps what
// the previous frame left in it.
using DrawFrame = std::function<void(IMG* canvas, int32_t frame)>;

// Runs the example: parses the command line, opens the window (or the dummy
// driver), calls draw once per frame and, headless, writes the last frame.
// Returns the process exit status: 0, or 1 after printing why to stderr.
int run(int argc, char** argv, const char* title, const DrawFrame& draw);

// An owned black w x h image; examples use it for sprites and sheets.
using Image = Owned<IMG, IMGFree>;
Image makeImage(int32_t w, int32_t h);

// A bitmap font whose sheet holds the 256 glyphs of the built-in 8 x 8 vector
// font, drawn `scale` times their size in `colour`: cells of 8 * scale pixels,
// 16 cells to a sheet row. The font owns the sheet; null when out of memory.
using Font = Owned<FONT, FONTFree>;
Font makeFont(int32_t scale, uint32_t colour);

}  // namespace praxi::example
