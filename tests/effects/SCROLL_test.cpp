// Bitmap-font scroller: stepping by pixels and whole glyphs in both
// directions, the drawn row, the cursor kept by drawing, refusals.
#include <gtest/gtest.h>

#include "effects/EffectsTest.h"
#include "effects/SCROLL.h"

namespace praxi::test {
namespace {

using Scroll = Owned<SCROLL, SCROLLFree>;

// Ten characters, so the cursor index wraps from 9 to 0, and at a glyph width of 6 the whole text
// is 60 pixels wide.
constexpr char TEXT[] = "ABCDEFGHIJ";

// Members are destroyed in reverse order, so the scroll goes first, while the font and image it
// refers to still exist.
struct Scroller {
  Font font;
  Image image = makeImage(256, 16);
  Scroll scroll{SCROLLNew()};
  explicit Scroller(int32_t glyph) : font(makeFont(glyph, 16)) {
    SCROLLSet(scroll.get(), TEXT, font.get(), image.get());
  }
};

TEST(SCROLL, NewWalksTheDefaultTextButHasNothingToDraw) {
  Scroll s(SCROLLNew());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->speed, 1);
  EXPECT_EQ(s->text, nullptr);
  ASSERT_TRUE(s->cursor);
  EXPECT_EQ(std::string(s->cursor->text, s->cursor->length), "A scroll's default text. ");
  SCROLLDraw(s.get());  // no text, font or image: refused
  SCROLLStep(s.get());
  EXPECT_EQ(s->offset, 0);
}

TEST(SCROLL, StepMovesByPixelsAndWholeGlyphs) {
  struct Case {
    const char* what;
    int32_t glyph, speed, offset, index;
    int32_t eOffset, eIndex;
  } cases[] = {
      {"within a glyph", 8, 3, 2, 4, 5, 4},
      {"onto the next glyph", 8, 3, 6, 4, 1, 5},
      {"several glyphs at once", 8, 20, 6, 4, 2, 7},
      {"back from the first glyph wraps to the last", 8, -1, 0, 0, 7, 9},
      {"back onto a multiple keeps a full offset", 6, -6, 0, 5, 6, 3},
      {"forward past the end wraps", 8, 8, 0, 9, 0, 0},
  };
  for (const Case& c : cases) {
    Scroller t(c.glyph);
    SCROLL* s = t.scroll.get();
    s->speed = c.speed;
    s->offset = c.offset;
    s->cursor->index = c.index;
    // Worked cases: offset 6 plus speed 20 is 26, three glyphs of 8 and 2 pixels over, so index 4
    // becomes 7. Offset 0 minus 1 borrows a glyph, giving 7 and index 9. Going back 6 from index 5
    // ends at index 3 with offset 6, the same place as index 4 with offset 0.
    SCROLLStep(s);
    EXPECT_EQ(s->offset, c.eOffset) << c.what;
    EXPECT_EQ(s->cursor->index, c.eIndex) << c.what;
  }
}

TEST(SCROLL, VisiblePositionMovesByExactlyTheSpeed) {
  Scroller t(6);
  SCROLL* s = t.scroll.get();
  int32_t position = 0;  // index * glyph width + offset, modulo the text's width in pixels
  for (int32_t speed : {1, 5, -7, 13, -13, -60, 61, 0}) {
    s->speed = speed;
    SCROLLStep(s);
    // The remainder of a negative number is negative in C++, hence the second one: 6 - 7 = -1
    // becomes 59.
    position = ((position + speed) % 60 + 60) % 60;
    ASSERT_EQ((s->cursor->index * 6 + s->offset) % 60, position) << "speed " << speed;
    ASSERT_GE(s->offset, 0);
    // The bound includes 6 itself, since a backward step may end on a full glyph width.
    ASSERT_LE(s->offset, 6);
  }
}

TEST(SCROLL, DrawFillsTheRowAndLeavesTheCursor) {
  Scroller t(8);
  SCROLL* s = t.scroll.get();
  s->y = 4;
  s->offset = 3;
  s->cursor->index = 8;  // "I" at the left edge
  SCROLLDraw(s);
  EXPECT_EQ(s->cursor->index, 8);
  // The pen starts 3 pixels left of the image and ends at 269, past the right edge at 256, so the
  // offset leaves no gap there.
  EXPECT_EQ(t.font->x, -3 + 34 * 8);  // 256 / 8 + 2 glyphs
  EXPECT_EQ(t.font->target, t.image.get());
  // A glyph's left half is grey at its character code plus one, its right half black. With offset
  // 3, "I" shows from its column 3, "J" starts at x = 5 and "A" at x = 13.
  const uint32_t I = ('I' + 1) * 0x010101u, J = ('J' + 1) * 0x010101u, A = ('A' + 1) * 0x010101u;
  EXPECT_EQ(IMGGetPixel(t.image.get(), 0, 4), I);   // column 3 of "I"
  EXPECT_EQ(IMGGetPixel(t.image.get(), 1, 4), 0u);  // its black half, copied opaque
  EXPECT_EQ(IMGGetPixel(t.image.get(), 5, 11), J);
  EXPECT_EQ(IMGGetPixel(t.image.get(), 13, 4), A);  // the text wraps
  EXPECT_EQ(IMGGetPixel(t.image.get(), 5, 3), 0u);  // above the row
}

TEST(SCROLL, KeyedDrawLeavesBlackGlyphPixelsTransparent) {
  Scroller t(8);
  SCROLL* s = t.scroll.get();
  // On red, a skipped black pixel can be told from one that was copied.
  IMGFillRect(t.image.get(), 0, 0, 256, 16, 0xFF0000);
  SCROLLDrawKeyed(s);
  EXPECT_EQ(IMGGetPixel(t.image.get(), 0, 0), ('A' + 1) * 0x010101u);
  EXPECT_EQ(IMGGetPixel(t.image.get(), 6, 0), 0xFF0000u);
  Image opaque = makeImage(256, 16);
  s->image = opaque.get();
  SCROLLDraw(s);
  EXPECT_EQ(IMGGetPixel(opaque.get(), 6, 0), 0u);
}

TEST(SCROLL, SetRefusesWhatCannotScroll) {
  Scroller t(8);
  SCROLL* s = t.scroll.get();
  CURSOR* cursor = s->cursor;
  // A successful set puts x back to 0, as checked below, so a surviving 7 shows that the refused
  // calls wrote nothing here.
  s->x = 7;
  SCROLLSet(s, nullptr, t.font.get(), t.image.get());
  SCROLLSet(s, "", t.font.get(), t.image.get());  // nothing to wrap around
  SCROLLSet(s, "x", nullptr, t.image.get());
  SCROLLSet(s, "x", t.font.get(), nullptr);
  SCROLLSet(nullptr, "x", t.font.get(), t.image.get());
  EXPECT_EQ(s->cursor, cursor);
  // This compares addresses: the scroll refers to the caller's text, which must therefore outlive
  // it.
  EXPECT_EQ(s->text, TEXT);
  EXPECT_EQ(s->x, 7);

  Image narrow = makeImage(100, 10);
  SCROLLSet(s, "xyz", t.font.get(), narrow.get());
  EXPECT_EQ(s->width, 100);
  EXPECT_EQ(s->x, 0);
  EXPECT_EQ(s->cursor->length, 3);
  EXPECT_EQ(s->cursor->index, 0);

  t.font->width = 0;  // no glyph width to divide by
  s->offset = 2;
  SCROLLStep(s);
  SCROLLDraw(s);
  EXPECT_EQ(s->offset, 2);
  EXPECT_EQ(litPixels(narrow.get()), 0);
  SCROLL* gone = nullptr;
  SCROLLFree(&gone);
}

}  // namespace
}  // namespace praxi::test
