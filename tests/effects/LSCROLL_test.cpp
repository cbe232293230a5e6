// Vector scroller: stepping through the text ring, how many characters each
// drawing form draws, that drawing never moves the text, and refusals.
#include <gtest/gtest.h>

#include <string>

#include "Owned.h"
#include "RandDraws.h"
#include "base/RAND.h"
#include "base/SINE.h"
#include "effects/LSCROLL.h"
#include "imaging/IMG.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"

namespace praxi {
namespace {

using Scroller = Owned<LSCROLL, LSCROLLFree>;
using Font = Owned<LFONT, LFONTFree>;
using List = Owned<LIST, LISTFree>;
using Image = Owned<IMG, IMGFree>;

// An 8 x 8 font with an empty glyph for every code 0 ... 127: each drawn
// character moves the pen by 8, so the pen counts the characters.
class LSCROLLCountingFont : public testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < 128; ++c) LISTPush(glyphs.get(), OBJ2DNew());
    font->size->x = font->size->y = 8;
    font->glyphs = glyphs.get();
    IMGSetSize(image.get(), 256, 256);
  }

  LSCROLL* setUp(const char* text) {
    LSCROLLSet(scroller.get(), text, font.get(), image.get());
    return scroller.get();
  }

  List glyphs{LISTNew()};  // released after the font, which frees the glyphs
  Font font{LFONTNew()};
  Image image{IMGNew()};
  Scroller scroller{LSCROLLNew()};
};

TEST_F(LSCROLLCountingFont, SetBindsTextFontAndTarget) {
  scroller->speed = -2;
  scroller->offset = 5;
  LSCROLL* s = setUp("HELLO");
  EXPECT_EQ(s->cursor->length, 5);
  EXPECT_EQ(s->cursor->index, 0);
  EXPECT_EQ(s->width, 256);
  EXPECT_EQ(s->height, 8);
  EXPECT_EQ(s->speed, -2);
  EXPECT_EQ(s->offset, 5);
}

TEST_F(LSCROLLCountingFont, StepMovesWholeCellsThroughTheRing) {
  struct Case {
    const char* what;
    int32_t speed, steps;
    int32_t index, offset;  // after the steps, from index 0 and offset 0
  } cases[] = {
      {"eight single pixels make one character", 1, 8, 1, 0},
      {"backwards wraps to the last character", -3, 1, 9, 5},
      {"a fast step skips two characters", 20, 1, 2, 4},
      {"exactly one cell back", -8, 1, 8, 8},
      {"stopped", 0, 5, 0, 0},
  };
  for (const auto& c : cases) {
    LSCROLL* s = setUp("0123456789");
    s->offset = 0;
    s->speed = c.speed;
    for (int i = 0; i < c.steps; ++i) LSCROLLStep(s);
    EXPECT_EQ(s->cursor->index, c.index) << c.what;
    EXPECT_EQ(s->offset, c.offset) << c.what;
  }
}

TEST_F(LSCROLLCountingFont, LineDrawsThirtyFourCharactersAndLeavesTheCursor) {
  LSCROLL* s = setUp("ABCDEFGHIJ");
  s->cursor->index = 7;
  s->offset = 3;
  LSCROLLDrawLine(s);
  EXPECT_EQ(font->pen->x, -3 + 34 * 8);
  EXPECT_EQ(font->code, "ABCDEFGHIJ"[(7 + 33) % 10]);
  EXPECT_EQ(s->cursor->index, 7);
  EXPECT_EQ(font->target, image.get());

  const uint32_t before = randState();
  LSCROLLDrawLineRandomColors(s);
  EXPECT_EQ(test::drawsBetween(before, randState()), 34);
  EXPECT_EQ(s->cursor->index, 7);

  LSCROLLDrawLineColor(s, 0x123456);
  EXPECT_EQ(static_cast<OBJ2D*>(LISTGet(glyphs.get(), 'A'))->color, 0x123456u);
}

TEST_F(LSCROLLCountingFont, BytesAbove127DrawNothingAndTheRestClosesUp) {
  static const char text[] = {'A', static_cast<char>(0xC8), 'B', 0};
  LSCROLL* s = setUp(text);
  LSCROLLDrawLine(s);
  EXPECT_EQ(font->pen->x, (34 - 11) * 8) << "11 of the 34 characters are the high byte";
}

TEST_F(LSCROLLCountingFont, LineOutsideTheTargetDrawsNothing) {
  LSCROLL* s = setUp("ABC");
  for (auto [x, y] : {std::pair{300, 0}, {0, 300}, {-300, 0}, {0, -9}}) {
    s->x = x;
    s->y = y;
    font->pen->x = font->pen->y = 12345;
    LSCROLLDrawLine(s);
    EXPECT_EQ(font->pen->x, 12345) << x << "," << y;
  }
  // The colour form has no visibility test.
  s->x = 300;
  LSCROLLDrawLineColor(s, 0xFFFFFF);
  EXPECT_EQ(font->pen->x, 300 + 34 * 8);
}

TEST_F(LSCROLLCountingFont, SpiralDrawsFiveHundredTwelveCharactersWhateverTheTextLength) {
  LSCROLL* s = setUp("ABCDE");
  s->offset = 0;
  font->scale->x = 3;
  LSCROLLDraw(s, 2);
  // Character 512 of a 5-character ring is its second one, drawn innermost.
  EXPECT_EQ(font->code, 'B');
  EXPECT_EQ(font->pen->x, 128 + ((1 * sine(32)) >> 16) + 8);
  EXPECT_EQ(font->pen->y, 128 + ((1 * sine(32 + 256)) >> 16));
  EXPECT_EQ(font->angle, (1024 - 32 + 512) & 1023);
  EXPECT_EQ(font->scale->x, 1);
  EXPECT_EQ(s->cursor->index, 0);

  // The outermost character, at the cursor, with the spiral turned by the offset.
  LSCROLL* t = setUp("Q");
  t->offset = 5;
  font->scale->x = 1;
  LSCROLLDraw(t, 3);
  EXPECT_EQ(font->code, 'Q');
  EXPECT_EQ(font->angle, (1024 - 32 - 20 + 512) & 1023);
}

TEST_F(LSCROLLCountingFont, RefusedBeforeSetUpAndWithoutACell) {
  const uint32_t before = randState();
  font->pen->x = 99;
  LSCROLLStep(scroller.get());
  LSCROLLDraw(scroller.get(), 0);
  LSCROLLDrawLine(scroller.get());
  LSCROLLDrawLineRandomColors(scroller.get());
  EXPECT_EQ(scroller->offset, 0);
  EXPECT_EQ(scroller->cursor->index, 0);
  EXPECT_EQ(randState(), before);
  EXPECT_EQ(font->pen->x, 99);

  LSCROLL* s = setUp("ABC");
  font->scale->x = 0;
  LSCROLLStep(s);
  LSCROLLDrawLine(s);
  EXPECT_EQ(s->offset, 0);
  EXPECT_EQ(font->pen->x, 99);
  font->scale->x = 1;
  font->size->x = 0;  // a zero cell would divide by zero
  LSCROLLStep(s);
  EXPECT_EQ(s->offset, 0);

  LSCROLLSet(s, nullptr, font.get(), image.get());
  LSCROLLSet(s, "X", nullptr, image.get());
  LSCROLLSet(s, "X", font.get(), nullptr);
  EXPECT_STREQ(s->text, "ABC");
  LSCROLLFree(nullptr);
}

}  // namespace
}  // namespace praxi
