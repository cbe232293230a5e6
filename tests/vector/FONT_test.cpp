// FONT: cell addressing on the folded strip, the three copy modes, text and
// hex digits, the enlarged glyph, and the pen rules.
#include <gtest/gtest.h>

#include <vector>

#include "Owned.h"
#include "imaging/IMG.h"
#include "vector/FONT.h"

namespace praxi {
namespace {

using Image = Owned<IMG, IMGFree>;
using Font = Owned<FONT, FONTFree>;

IMG* newImage(int32_t w, int32_t h) {
  IMG* img = IMGNew();
  IMGSetSize(img, w, h);
  return img;
}

// A sheet whose every pixel names its own position: 0x01YYYXXX-ish, never 0.
IMG* positionSheet(int32_t w, int32_t h) {
  IMG* sheet = newImage(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) IMGSetPixel(sheet, x, y, 0x100000u + static_cast<uint32_t>(y * 1000 + x));
  return sheet;
}

// A sheet of 6 x 6 cells, 16 to a row, cell c filled with the colour 0x100 + c.
IMG* codeSheet() {
  IMG* sheet = newImage(96, 6 * 8);
  for (int32_t c = 0; c < 128; ++c)
    IMGFillRect(sheet, (c % 16) * 6, (c / 16) * 6, 6, 6, 0x100u + static_cast<uint32_t>(c));
  return sheet;
}

// The codes drawn along row y of the target, one cell apart from x = 0.
std::vector<int32_t> codesAlong(const IMG* target, int32_t y, int32_t cells) {
  std::vector<int32_t> codes;
  for (int32_t k = 0; k < cells; ++k) {
    const uint32_t p = IMGGetPixel(target, k * 6, y);
    codes.push_back(p == 0 ? -1 : static_cast<int32_t>(p - 0x100));
  }
  return codes;
}

TEST(FONT, NewFontDefaults) {
  Font font(FONTNew());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->x, 0);
  EXPECT_EQ(font->y, 0);
  EXPECT_EQ(font->width, 6);
  EXPECT_EQ(font->height, 6);
  EXPECT_EQ(font->sheet, nullptr);
  EXPECT_EQ(font->target, nullptr);
  FONT* raw = font.release();
  raw->sheet = newImage(8, 8);  // owned: released with the font
  FONTFree(&raw);
  EXPECT_EQ(raw, nullptr);
  FONTFree(&raw);  // refused, harmless
}

TEST(FONT, CellsFoldAtTheSheetWidth) {
  struct Case {
    int32_t sheetWidth, cellW, cellH, code, column, row;
  };
  const Case cases[] = {
      {96, 6, 6, 17, 6, 6},  // 17 * 6 = 102: column 6 of the second cell row
      {96, 6, 6, 0, 0, 0},    {96, 6, 6, 16, 0, 6},
      {100, 6, 6, 17, 2, 6},  // a width that is no multiple of the cell folds mid-cell
      {128, 8, 8, 65, 8, 32}, {96, 4, 5, 30, 24, 5},
  };
  for (const Case& c : cases) {
    Font font(FONTNew());
    Image target(newImage(16, 16));
    font->sheet = positionSheet(c.sheetWidth, 64);
    font->target = target.get();
    font->width = c.cellW;
    font->height = c.cellH;
    font->code = c.code;
    FONTDrawCharOpaque(font.get());
    EXPECT_EQ(IMGGetPixel(target.get(), 0, 0), IMGGetPixel(font->sheet, c.column, c.row)) << "code " << c.code;
    EXPECT_EQ(IMGGetPixel(target.get(), c.cellW - 1, c.cellH - 1),
              IMGGetPixel(font->sheet, c.column + c.cellW - 1, c.row + c.cellH - 1))
        << "code " << c.code;
    EXPECT_EQ(IMGGetPixel(target.get(), c.cellW, 0), 0u) << "only one cell is copied";
    EXPECT_EQ(font->x, c.cellW);
  }
}

TEST(FONT, CopyModes) {
  struct Case {
    void (*draw)(FONT*);
    uint32_t onBlack, onLit;
  };
  const Case cases[] = {
      {FONTDrawChar, 0x202020, 0x010203},     // keyed: black sheet pixels leave the target
      {FONTDrawCharOpaque, 0, 0x010203},      // opaque: the whole cell
      {FONTDrawCharAdd, 0x202020, 0x212223},  // added word by word
  };
  for (const Case& c : cases) {
    Font font(FONTNew());
    Image target(newImage(12, 6));
    font->sheet = newImage(12, 6);
    IMGSetPixel(font->sheet, 1, 0, 0x010203);  // cell 0: one lit pixel, the rest black
    IMGFillRect(target.get(), 0, 0, 12, 6, 0x202020);
    font->target = target.get();
    c.draw(font.get());
    EXPECT_EQ(IMGGetPixel(target.get(), 0, 0), c.onBlack);
    EXPECT_EQ(IMGGetPixel(target.get(), 1, 0), c.onLit);
    EXPECT_EQ(IMGGetPixel(target.get(), 6, 0), 0x202020u);
    EXPECT_EQ(font->x, 6);
  }
}

struct FONTText : testing::Test {
  Font font{FONTNew()};
  Image target{newImage(128, 64)};
  void SetUp() override {
    font->sheet = codeSheet();
    font->target = target.get();
  }
};

TEST_F(FONTText, StringStopsAtTheNewline) {
  FONTDrawString(font.get(), "AB\nD");
  EXPECT_EQ(codesAlong(target.get(), 0, 4), (std::vector<int32_t>{'A', 'B', -1, -1}));
  EXPECT_EQ(font->x, 12);
  EXPECT_EQ(font->y, 0);
}

TEST_F(FONTText, TextBreaksLinesAtTheStartingX) {
  font->x = 10;
  font->y = 20;
  FONTDrawText(font.get(), "AB\nD");
  EXPECT_EQ(IMGGetPixel(target.get(), 10, 20), 0x100u + 'A');
  EXPECT_EQ(IMGGetPixel(target.get(), 16, 20), 0x100u + 'B');
  EXPECT_EQ(IMGGetPixel(target.get(), 10, 26), 0x100u + 'D');
  EXPECT_EQ(IMGGetPixel(target.get(), 16, 26), 0u);
  EXPECT_EQ(font->x, 16);
  EXPECT_EQ(font->y, 26);
}

TEST_F(FONTText, HexDigits) {
  struct Case {
    void (*draw)(FONT*, uint32_t);
    uint32_t value;
    const char* digits;
  };
  const Case cases[] = {
      {FONTDrawHex8, 0x1FF, "FF"},
      {FONTDrawHex16, 0x1A2B, "1A2B"},
      {FONTDrawHex32, 0x0123CDEF, "0123CDEF"},
  };
  for (const Case& c : cases) {
    IMGClear(target.get());
    font->x = 0;
    c.draw(font.get(), c.value);
    std::vector<int32_t> want(c.digits, c.digits + std::char_traits<char>::length(c.digits));
    EXPECT_EQ(codesAlong(target.get(), 0, static_cast<int32_t>(want.size())), want) << c.digits;
    EXPECT_EQ(font->x, static_cast<int32_t>(6 * want.size()));
    // No font: refused, once, like every other drawing call.
    FONTDebug = 1;
    testing::internal::CaptureStdout();
    c.draw(nullptr, c.value);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FONT Error.\n") << c.digits;
    FONTDebug = 0;
  }
}

TEST_F(FONTText, PenRules) {
  font->target = nullptr;  // no target: nothing drawn, the pen still moves
  FONTDrawString(font.get(), "AB");
  EXPECT_EQ(font->x, 12);
  FONTDrawText(font.get(), "AB");  // refused outright
  EXPECT_EQ(font->x, 12);
  font->target = target.get();
  IMG* sheet = font->sheet;
  font->sheet = nullptr;  // no sheet: refused, the pen stays
  FONTDrawChar(font.get());
  FONTDrawString(font.get(), "AB");
  EXPECT_EQ(font->x, 12);
  font->sheet = sheet;
  FONTDrawString(font.get(), nullptr);
  FONTDrawString(nullptr, "AB");
  FONTDrawChar(nullptr);
  EXPECT_EQ(font->x, 12);
  EXPECT_EQ(codesAlong(target.get(), 0, 4), (std::vector<int32_t>{-1, -1, -1, -1}));
}

TEST(FONT, BigGlyphIsAGridOfSmallGlyphs) {
  Image target(newImage(64, 64));
  Font big(FONTNew()), small(FONTNew());
  big->sheet = newImage(12, 6);
  const int32_t lit[][2] = {{0, 0}, {5, 0}, {2, 2}, {3, 3}, {0, 5}, {5, 5}};  // six pixels of cell 1
  for (const auto& p : lit) IMGSetPixel(big->sheet, 6 + p[0], p[1], 0xFFFFFF);
  IMGSetPixel(big->sheet, 0, 0, 0xFFFFFF);  // cell 0, not drawn
  big->code = 1;
  big->x = 3;
  big->y = 2;
  big->target = target.get();
  small->sheet = newImage(8, 4);
  small->width = small->height = 4;
  IMGFillRect(small->sheet, 4, 0, 4, 4, 0x0000FF);  // small cell 1: a solid 4 x 4 block
  small->code = 1;
  FONTDrawBig(big.get(), small.get());
  EXPECT_EQ(big->x, 3 + 24);
  EXPECT_EQ(small->target, target.get());
  int32_t blue = 0;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) blue += IMGGetPixel(target.get(), x, y) == 0x0000FF;
  EXPECT_EQ(blue, 6 * 16);  // six small glyphs
  for (const auto& p : lit) {
    EXPECT_EQ(IMGGetPixel(target.get(), 3 + 4 * p[0], 2 + 4 * p[1]), 0x0000FFu);
    EXPECT_EQ(IMGGetPixel(target.get(), 3 + 4 * p[0] + 3, 2 + 4 * p[1] + 3), 0x0000FFu);
  }
  IMG* smallSheet = small->sheet;
  small->sheet = nullptr;  // refused without the small sheet: the big pen stays
  FONTDrawBig(big.get(), small.get());
  EXPECT_EQ(big->x, 27);
  small->sheet = smallSheet;
  FONTDrawBig(big.get(), nullptr);
  EXPECT_EQ(big->x, 27);
}

}  // namespace
}  // namespace praxi
