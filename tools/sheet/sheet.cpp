// sheet: contact sheets of the three built-in object libraries.
//
// Each library is read from its built-in text and drawn with its own font
// drawing (OBJ2DListFromASCII, LFONTDrawChar) into a PNG grid: every glyph or
// picture at a large scale and at its own size, labelled with its code or
// index and name in the 8 x 8 font. The zoom mode draws chosen characters at
// 45 times their size, once whole and once as the word interlude draws them
// (eight nested outlines, clipped to the 256 x 256 screen), to check that the
// glyphs hold up.
//
//   sheet --out-dir docs/images
//   sheet --zoom "AMOX8" --font font8 --out zoom.png

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "OutputFile.h"
#include "Owned.h"
#include "Png.h"
#include "imaging/IMG.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"
#include "vector/TEXTS.h"

namespace {

using namespace praxi;

using Image = Owned<IMG, IMGFree>;

constexpr uint32_t LABEL_COLOUR = 0x8C8C8C;
constexpr uint32_t BORDER_COLOUR = 0x2A2A2A;
constexpr int32_t LABEL_HEIGHT = 8;

// A font over its own reading of a built-in text. The font releases the
// glyph objects with their segments, the list's storage stays here.
class Library {
 public:
  Library(const char* text, int32_t cell) : glyphs_(OBJ2DListFromASCII(text)), font_(LFONTNew()) {
    if (!font_) return;
    font_->glyphs = glyphs_.get();
    font_->size->x = cell;
    font_->size->y = cell;
  }
  // The font takes the glyphs and their segments; the list's storage and the
  // texts go with glyphs_.
  ~Library() {
    if (font_) LFONTFreeDeep(&font_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool ok() const { return glyphs_ && font_; }
  int32_t count() const { return glyphs_ ? glyphs_->count : 0; }
  const OBJ2D* object(int32_t index) const { return static_cast<const OBJ2D*>(LISTGet(glyphs_.get(), index)); }

  // Draws one glyph with its design origin at (x, y).
  void drawCode(IMG* img, int32_t code, int32_t x, int32_t y, int32_t scale) {
    placePen(img, x, y, scale);
    font_->code = code;
    LFONTDrawChar(font_);
  }

  // Draws one line of text at scale 1 starting at (x, y).
  void drawString(IMG* img, const std::string& text, int32_t x, int32_t y) {
    placePen(img, x, y, 1);
    LFONTDrawString(font_, text.c_str());
  }

  // Draws lines of text at scale 1, the first starting at (x, y).
  void drawText(IMG* img, const char* text, int32_t x, int32_t y) {
    placePen(img, x, y, 1);
    LFONTDrawText(font_, text);
  }

  void setColor(uint32_t colour) { LFONTSetColor(font_, colour); }

 private:
  void placePen(IMG* img, int32_t x, int32_t y, int32_t scale) {
    font_->target = img;
    font_->pen->x = x;
    font_->pen->y = y;
    font_->scale->x = scale;
    font_->scale->y = scale;
    font_->angle = 0;
  }

  ObjectList glyphs_;
  LFONT* font_;
};

struct SheetKind {
  const char* file;   // output file name
  const char* title;  // drawn across the top
  const char* text;   // the built-in text
  int32_t cell;       // design grid and advance
  int32_t first;      // first code shown
  int32_t count;      // codes shown
  int32_t columns;
  int32_t bigScale;    // scale of the large drawing
  bool named;          // label with index and name rather than hex code
  const char* sample;  // lines drawn at scale 1 below the grid, or null
};

// Every printable character, at the size the program draws text.
constexpr char FONT_SAMPLE[] =
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG.\n"
    "the quick brown fox, 0123456789\n"
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

std::string upper(const char* s) {
  std::string out;
  for (; s && *s; ++s) out += (*s >= 'a' && *s <= 'z') ? char(*s - 32) : *s;
  return out;
}

std::string labelFor(const SheetKind& kind, const Library& lib, int32_t code) {
  char buf[16];
  if (!kind.named) {
    std::snprintf(buf, sizeof buf, "%02X", unsigned(code));
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%d ", int(code));
  const OBJ2D* obj = lib.object(code);
  return buf + (obj && obj->name ? upper(obj->name) : std::string("-"));
}

bool writeImage(const std::string& path, const IMG* img) {
  if (!writePng(path, img->width, img->height, img->pixels)) return false;
  std::printf("%s: %d x %d\n", path.c_str(), int(img->width), int(img->height));
  return true;
}

// One cell: label top left, the glyph at its own size top right, the large
// drawing below.
bool writeSheet(const SheetKind& kind, const std::string& dir) {
  Library lib(kind.text, kind.cell);
  Library labels(font8_TEXT, 8);
  if (!lib.ok() || !labels.ok()) return false;
  labels.setColor(LABEL_COLOUR);

  const int32_t band = std::max(LABEL_HEIGHT, kind.cell) + 4;
  const int32_t big = kind.cell * kind.bigScale;
  int32_t labelWidth = 0;
  for (int32_t i = 0; i < kind.count; ++i)
    labelWidth = std::max<int32_t>(labelWidth, int32_t(labelFor(kind, lib, kind.first + i).size()) * 8);
  const int32_t cellW = std::max(big, labelWidth + 4 + kind.cell) + 8;
  const int32_t cellH = band + big + 6;
  const int32_t rows = (kind.count + kind.columns - 1) / kind.columns;
  const int32_t top = 16;
  const int32_t sampleTop = top + rows * cellH + 6;
  const int32_t sampleHeight = kind.sample ? 3 * kind.cell + 8 : 0;

  Image img(IMGNew());
  if (!img) return false;
  IMGSetSize(img.get(), kind.columns * cellW + 1, top + rows * cellH + 1 + sampleHeight);
  labels.drawString(img.get(), kind.title, 4, 4);
  for (int32_t i = 0; i < kind.count; ++i) {
    const int32_t code = kind.first + i;
    const int32_t x = (i % kind.columns) * cellW;
    const int32_t y = top + (i / kind.columns) * cellH;
    IMGRect(img.get(), x, y, cellW + 1, cellH + 1, BORDER_COLOUR);
    labels.drawString(img.get(), labelFor(kind, lib, code), x + 3, y + 3);
    lib.drawCode(img.get(), code, x + cellW - kind.cell - 3, y + 3, 1);
    lib.drawCode(img.get(), code, x + (cellW - big) / 2, y + band + 2, kind.bigScale);
  }
  if (kind.sample) lib.drawText(img.get(), kind.sample, 4, sampleTop);
  return writeImage(dir + "/" + kind.file, img.get());
}

// Each character twice: whole at 45 times its size, and as the interlude
// shows it in its last step (outlines at scales 38 to 45 on the screen).
bool writeZoom(const std::string& chars, bool wire, const std::string& path) {
  constexpr int32_t SCREEN = 256;
  constexpr int32_t ZOOM = 45;
  const int32_t cell = wire ? 16 : 8;
  const int32_t tile = cell * ZOOM + 20;
  if (chars.empty()) {
    std::fprintf(stderr, "--zoom needs at least one character\n");
    return false;
  }
  Library lib(wire ? font16_TEXT : font8_TEXT, cell);
  if (!lib.ok()) return false;

  Image img(IMGNew());
  Image screen(IMGNew());
  if (!img || !screen) return false;
  IMGSetSize(img.get(), int32_t(chars.size()) * tile, tile + SCREEN);
  IMGSetSize(screen.get(), SCREEN, SCREEN);
  for (size_t i = 0; i < chars.size(); ++i) {
    const int32_t code = static_cast<unsigned char>(chars[i]);
    const int32_t x = int32_t(i) * tile;
    lib.drawCode(img.get(), code, x + 10, 10, ZOOM);
    IMGClear(screen.get());
    for (int32_t s = 38; s <= 45; ++s) {
      const int32_t pen = (SCREEN - 7 * s) / 2 + 16;
      lib.drawCode(screen.get(), code, pen, pen, s);
    }
    IMGCopyRect(screen.get(), img.get(), 0, 0, x, tile, SCREEN, SCREEN);
  }
  return writeImage(path, img.get());
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line("Contact sheets of the built-in object libraries");
  std::string outDir = "docs/images";
  std::string zoom;
  std::string font = "font8";
  std::string out = "zoom.png";
  line.path("--out-dir", outDir, "Folder for the three sheets");
  line.text("--zoom", zoom, "Characters to draw at 45 times their size instead");
  line.choice("--font", font, "Font for --zoom", {"font8", "font16"});
  line.path("--out", out, "PNG file for --zoom");
  line.excludes("--zoom", "--out-dir");
  line.needs("--font", "--zoom");
  line.needs("--out", "--zoom");
  if (const int status = line.parse(argc, argv); status >= 0) return status;
  ignoreWriteSignals();

  if (line.count("--zoom") > 0) return writeZoom(zoom, font == "font16", out) ? 0 : 1;

  const SheetKind kinds[] = {
      {"sheet-font8.png", "8 X 8 FONT, CODES 20-7F", font8_TEXT, 8, 32, 96, 16, 4, false, FONT_SAMPLE},
      {"sheet-font16.png", "16 X 16 WIRE FONT, CODES 20-7F", font16_TEXT, 16, 32, 96, 16, 2, false, FONT_SAMPLE},
      {"sheet-clipart.png", "CLIP-ART LIBRARY, 87 PICTURES", clipart_TEXT, 16, 0, 87, 8, 4, true, nullptr},
  };
  bool ok = true;
  for (const SheetKind& kind : kinds) ok = writeSheet(kind, outDir) && ok;
  return ok ? 0 : 1;
}
