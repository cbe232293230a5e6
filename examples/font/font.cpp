// FONT: text from a glyph sheet, an image of fixed-size cells.
//
// Cell c of a sheet starts c * width pixels along a strip folded into rows of
// the sheet's width. The main sheet here is the built-in 8 x 8 vector font
// drawn into 8 x 8 cells (example::makeFont); the second sheet is built by
// hand below: four 4 x 4 cells, a dot, a ring, a cross and a block. Shown:
// keyed strings, opaque multi-line text, hex numbers, additive glyphs and
// FONTDrawBig, which draws a big letter made of small glyphs.
#include "Example.h"

using namespace praxi;

namespace {

// Four 4 x 4 glyphs in one 16 x 4 strip, each row given as a bit pattern.
example::Font makeDots() {
  static const uint8_t rows[4][4] = {
      {0x6, 0xF, 0xF, 0x6}, {0x6, 0x9, 0x9, 0x6}, {0x9, 0x6, 0x6, 0x9}, {0xF, 0xF, 0xF, 0xF}};
  example::Font dots(FONTNew());
  dots->width = dots->height = 4;
  dots->sheet = IMGNew();
  IMGSetSize(dots->sheet, 16, 4);
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 4; ++x)
        if (rows[c][y] & (8 >> x)) IMGSetPixel(dots->sheet, 4 * c + x, y, 0x20E0A0 + 0x400000 * c);
  return dots;
}

}  // namespace

int main(int argc, char** argv) {
  example::Font font = example::makeFont(1, 0xFFFFFF);
  example::Font dots = makeDots();
  return example::run(argc, argv, "FONT", [&](IMG* canvas, int32_t frame) {
    IMGClear(canvas);
    font->target = canvas;

    // A big "FONT": every lit pixel of a glyph becomes a small dot glyph.
    dots->code = frame / 25 % 4;
    font->x = 0;
    font->y = 8;
    for (const char* c = "FONT"; *c; ++c) {
      font->code = static_cast<unsigned char>(*c);
      FONTDrawBig(font.get(), dots.get());
    }

    // Opaque multi-line text returns to its starting column after each newline.
    font->x = 8;
    font->y = 56;
    FONTDrawText(font.get(), "DRAWN FROM A GLYPH SHEET:\n8 X 8 CELLS, 16 TO A ROW,\nONE IMAGE COPY PER GLYPH.");

    // Keyed strings over a colour band, at a moving pen.
    IMGFillRect(canvas, 0, 100, 256, 24, 0x402060);
    font->x = (frame * 2) % 320 - 64;
    font->y = 108;
    FONTDrawString(font.get(), "KEYED: BLACK IS CLEAR");

    // Numbers in hex, and glyphs added word by word onto what is there.
    font->x = 8;
    font->y = 140;
    FONTDrawString(font.get(), "FRAME ");
    FONTDrawHex32(font.get(), static_cast<uint32_t>(frame));
    IMGFillRect(canvas, 8, 160, 240, 12, 0x300000);
    font->x = 10;
    font->y = 162;
    for (const char* c = "ADDED ONTO RED"; *c; ++c) {
      font->code = static_cast<unsigned char>(*c);
      FONTDrawCharAdd(font.get());
    }

    // The whole dots sheet, each glyph in turn, enlarged again.
    for (int32_t c = 0; c < 4; ++c) {
      dots->code = c;
      font->code = 'A' + c;
      font->x = 8 + 60 * c;
      font->y = 190;
      FONTDrawBig(font.get(), dots.get());
    }
  });
}
