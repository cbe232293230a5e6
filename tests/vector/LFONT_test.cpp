#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Owned.h"
#include "base/RAND.h"
#include "imaging/IMG.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"
#include "vector/SEG2D.h"

namespace praxi {
namespace {

using Image = Owned<IMG, IMGFree>;
using List = Owned<LIST, LISTFree>;
using Font = Owned<LFONT, LFONTFree>;
using ReadFont = Owned<LFONT, LFONTFreeDeep>;  // over a list of its own reading

constexpr int32_t NULL_GLYPH = 7;
constexpr int32_t LONG_GLYPH = 1;

// A glyph table in which glyph c is one pixel at its origin coloured
// 0x100 | c, so the picture tells which code was drawn where. Entry 7 is
// null and glyph 1 is a short bar, to see the turn.
std::string glyphText() {
  std::string text;
  for (int code = 0; code < 128; ++code) {
    char line[64];
    if (code == NULL_GLYPH)
      std::snprintf(line, sizeof line, "}\n");
    else
      std::snprintf(line, sizeof line, "{ c $%x s 0 0 %d 0 }\n", 0x100 | code, code == LONG_GLYPH ? 2 : 0);
    text += line;
  }
  return text;
}

class LFONTDrawing : public testing::Test {
 protected:
  void SetUp() override {
    IMGSetSize(canvas.get(), 128, 64);
    ASSERT_TRUE(glyphs);
    ASSERT_EQ(glyphs->count, 128);
    font->glyphs = glyphs.get();
    font->target = canvas.get();
    font->size->x = font->size->y = 8;
  }

  void penAt(int32_t x, int32_t y) {
    font->pen->x = x;
    font->pen->y = y;
  }

  // The codes drawn along a row, read back from the glyphs' colours.
  std::string row(int32_t x, int32_t y, int32_t count, int32_t advance = 8) {
    // The low byte of a pixel is the code, so 0x141 reads back as 'A', and an empty pixel gives
    // '.'. The advance has to match size times scale, or the samples fall between the glyph
    // origins.
    std::string out;
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t p = IMGGetPixel(canvas.get(), x + i * advance, y);
      out += p ? static_cast<char>(p & 0xFF) : '.';
    }
    return out;
  }

  Image canvas{IMGNew()};
  List glyphs{OBJ2DListFromASCII(glyphText().c_str())};  // storage freed after the font's glyphs
  ReadFont font{LFONTNew()};
};

TEST(LFONT, NewFontHasItsStartingValues) {
  Font font(LFONTNew());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pen->x, 0);
  EXPECT_EQ(font->size->x, 16);
  EXPECT_EQ(font->size->y, 16);
  EXPECT_EQ(font->scale->x, 1);
  EXPECT_EQ(font->angle, 0);
  EXPECT_EQ(font->glyphs, nullptr);
  EXPECT_EQ(font->target, nullptr);
}

TEST_F(LFONTDrawing, TextBreaksLinesAndStringsStopAtTheNewline) {
  penAt(10, 20);
  LFONTDrawText(font.get(), "AB\nD");
  EXPECT_EQ(row(10, 20, 3), "AB.");
  EXPECT_EQ(row(10, 28, 2), "D.");
  EXPECT_EQ(font->pen->x, 18);
  EXPECT_EQ(font->pen->y, 28);

  IMGClear(canvas.get());
  font->scale->x = font->scale->y = 2;
  penAt(10, 20);
  LFONTDrawText(font.get(), "AB\nD");
  EXPECT_EQ(row(10, 20, 2, 16), "AB");
  EXPECT_EQ(row(10, 36, 1, 16), "D");
  EXPECT_EQ(font->pen->x, 26);

  IMGClear(canvas.get());
  font->scale->x = font->scale->y = 1;
  penAt(0, 0);
  LFONTDrawString(font.get(), "AB\nD");
  EXPECT_EQ(row(0, 0, 3), "AB.");
  EXPECT_EQ(row(0, 8, 1), ".");
  EXPECT_EQ(font->pen->x, 16);
  EXPECT_EQ(font->pen->y, 0);
}

TEST_F(LFONTDrawing, NumbersAndHexDigits) {
  struct Case {
    void (*draw)(LFONT*, uint32_t);
    uint32_t value;
    const char* digits;
  };
  const Case cases[] = {
      {LFONTDrawNumber, 0, "0000000000"},       {LFONTDrawNumber, 4294967295u, "4294967295"},
      {LFONTDrawNumber, 25, "0000000025"},      {LFONTDrawHex8, 0x1FF, "FF"},
      {LFONTDrawHex16, 0x1A2B, "1A2B"},         {LFONTDrawHex32, 0xDEADBEEF, "DEADBEEF"},
      {LFONTDrawHex32, 0x00C0FFEE, "00C0FFEE"},
  };
  for (const Case& c : cases) {
    IMGClear(canvas.get());
    penAt(0, 4);
    c.draw(font.get(), c.value);
    const int32_t n = static_cast<int32_t>(std::string(c.digits).size());
    EXPECT_EQ(row(0, 4, n + 1), std::string(c.digits) + ".") << c.value;
    EXPECT_EQ(font->pen->x, n * 8) << c.value;
  }
}

TEST_F(LFONTDrawing, RefusedCodesLeaveThePenAndAMissingTargetStillAdvances) {
  for (int32_t code : {-1, 128, NULL_GLYPH}) {
    penAt(3, 3);
    font->code = code;
    LFONTDrawChar(font.get());
    LFONTDrawCharRandomColor(font.get());
    EXPECT_EQ(font->pen->x, 3) << code;
  }
  LFONTDrawString(font.get(), nullptr);
  EXPECT_EQ(font->pen->x, 3);

  font->target = nullptr;
  font->code = 'A';
  LFONTDrawChar(font.get());
  EXPECT_EQ(font->pen->x, 11);
  LFONTDrawText(font.get(), "A");  // refused without a target
  EXPECT_EQ(font->pen->x, 11);
  font->target = canvas.get();
  EXPECT_EQ(row(3, 3, 1), ".");
}

TEST_F(LFONTDrawing, QuarterTurnAboutTheTopLeftStillAdvancesRight) {
  font->angle = 256;
  penAt(20, 20);
  font->code = LONG_GLYPH;
  LFONTDrawChar(font.get());
  EXPECT_NE(IMGGetPixel(canvas.get(), 20, 21), 0u);  // (2, 0) turned to (0, 1)
  EXPECT_EQ(IMGGetPixel(canvas.get(), 21, 20), 0u);
  EXPECT_EQ(font->pen->x, 28);
  EXPECT_EQ(font->pen->y, 20);
}

TEST_F(LFONTDrawing, RandomColoursAreLightAndDrawnInOrder) {
  srand(12345);
  const uint32_t first = (static_cast<uint32_t>(rand()) & 0x7F7F7F) | 0x808080;
  const uint32_t second = (static_cast<uint32_t>(rand()) & 0x7F7F7F) | 0x808080;
  srand(12345);
  penAt(0, 0);
  font->code = 'Z';
  LFONTDrawCharRandomColor(font.get());
  font->code = 'Y';
  LFONTDrawCharRandomColor(font.get());
  EXPECT_EQ(IMGGetPixel(canvas.get(), 0, 0), first);
  EXPECT_EQ(IMGGetPixel(canvas.get(), 8, 0), second);
  font->code = 'Z';
  LFONTDrawChar(font.get());  // the glyph keeps its colour
  EXPECT_EQ(IMGGetPixel(canvas.get(), 16, 0), first);

  // Every glyph but the null entry takes one number, from the last down.
  srand(777);
  const uint32_t forLast = (static_cast<uint32_t>(rand()) & 0x7F7F7F) | 0x808080;
  for (int i = 0; i < 125; ++i) rand();
  const uint32_t forFirst = (static_cast<uint32_t>(rand()) & 0x7F7F7F) | 0x808080;
  srand(777);
  LFONTRandomColors(font.get());
  EXPECT_EQ(static_cast<OBJ2D*>(LISTGet(glyphs.get(), 127))->color, forLast);
  EXPECT_EQ(static_cast<OBJ2D*>(LISTGet(glyphs.get(), 0))->color, forFirst);

  LFONTSetColor(font.get(), 0x123456);
  font->code = '0';
  LFONTDrawChar(font.get());
  EXPECT_EQ(IMGGetPixel(canvas.get(), 24, 0), 0x123456u);
}

// A glyph table holding a glyph, its copy (which shares its texts) and the
// glyph again: each release frees every object once and never a text. Only
// the deep releases take the segments, and only they null the entries.
TEST(LFONT, FreeReleasesEachGlyphOnceAndLeavesTheTexts) {
  const struct {
    const char* what;
    void (*release)(LIST* table);
    bool deep;
  } releasers[] = {
      {"LFONTFree",
       [](LIST* table) {
         LFONT* font = LFONTNew();
         font->glyphs = table;
         LFONTFree(&font);
       },
       false},
      {"LFONTFreeDeep",
       [](LIST* table) {
         LFONT* font = LFONTNew();
         font->glyphs = table;
         LFONTFreeDeep(&font);
       },
       true},
      {"OBJ2DListFreeObjects", OBJ2DListFreeObjects, true},
  };
  for (const auto& r : releasers) {
    ObjectList glyphs(OBJ2DListFromASCII("{ name A\nversion 1\ns 0, 0, 7, 7\n}\n{ name B\ns 1, 1, 2, 2\n}\n"));
    ASSERT_EQ(glyphs->count, 2) << r.what;
    OBJ2D* a = static_cast<OBJ2D*>(LISTGet(glyphs.get(), 0));
    OBJ2D* copy = OBJ2DCopy(a);
    ASSERT_EQ(copy->name, a->name) << r.what;
    LISTPush(glyphs.get(), copy);
    LISTPush(glyphs.get(), a);
    std::vector<void*> entries(glyphs->items, glyphs->items + glyphs->count);
    std::vector<SEG2D*> segments;
    for (int32_t i = 0; i < 3; ++i) {
      segments.push_back(static_cast<SEG2D*>(LISTGet(static_cast<OBJ2D*>(entries[i])->segments, 0)));
    }
    const char* name = a->name;
    r.release(glyphs.get());
    for (int32_t i = 0; i < glyphs->count; ++i) {
      EXPECT_EQ(LISTGet(glyphs.get(), i), r.deep ? nullptr : entries[i]) << r.what << " " << i;
      if (!r.deep) LISTSet(glyphs.get(), nullptr, i);  // gone: the list's own release must not see them
    }
    if (!r.deep) {
      for (SEG2D* s : segments) SEG2DFree(&s);
    }
    EXPECT_STREQ(name, "A") << r.what;  // the list's creator releases the texts
  }
}

// The font's release takes the glyph records only: a glyph may hold one
// segment twice, and the caller may still hold and read the segments it
// built, which stay its own.
TEST(LFONT, FreeLeavesTheSegmentsAndTheCallersList) {
  SEG2D* twice = SEG2DNew();
  SEG2D* once = SEG2DNew();
  once->p1->x = 41;
  OBJ2D* doubled = OBJ2DNew();
  OBJ2DAddSegment(doubled, twice);
  OBJ2DAddSegment(doubled, twice);
  OBJ2D* single = OBJ2DNew();
  OBJ2DAddSegment(single, once);
  List table(LISTNew());
  LISTPush(table.get(), doubled);
  LISTPush(table.get(), nullptr);
  LISTPush(table.get(), single);
  LFONT* font = LFONTNew();
  font->glyphs = table.get();
  LFONTFree(&font);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(LISTGet(table.get(), 0), doubled);
  EXPECT_EQ(LISTGet(table.get(), 1), nullptr);
  EXPECT_EQ(LISTGet(table.get(), 2), single);
  EXPECT_EQ(once->p1->x, 41);
  EXPECT_EQ(twice->p1->x, 1);
  SEG2DFree(&twice);
  SEG2DFree(&once);
}

}  // namespace
}  // namespace praxi
