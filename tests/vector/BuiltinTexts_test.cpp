// The three built-in object texts, read through the program's own reader:
// the 8 x 8 font, the 16 x 16 wire font and the clip-art library.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Owned.h"
#include "imaging/IMG.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"
#include "vector/SEG2D.h"
#include "vector/TEXTS.h"

namespace {

using namespace praxi;

using Objects = ObjectList;
using Image = Owned<IMG, IMGFree>;
using Segment = std::array<int32_t, 4>;

// The list holds untyped items, so the cast is right only for lists of OBJ2D. The object stays the
// list's own.
const OBJ2D* objectAt(const LIST* list, int32_t index) { return static_cast<const OBJ2D*>(LISTGet(list, index)); }

// Follows the endpoint pointers and returns the numbers as x0, y0, x1, y1, so shapes compare by
// value and not by address. Segment order and direction count: the same line drawn backwards is a
// different entry. The object must not be null.
std::vector<Segment> segmentsOf(const OBJ2D* obj) {
  std::vector<Segment> out;
  for (int32_t i = 0; i < obj->segments->count; ++i) {
    const SEG2D* s = static_cast<const SEG2D*>(LISTGet(obj->segments, i));
    out.push_back({s->p0->x, s->p0->y, s->p1->x, s->p1->y});
  }
  return out;
}

std::string nameOf(const OBJ2D* obj) { return obj && obj->name ? obj->name : "<none>"; }

// Every endpoint of every object has the colour and lies within 0..limit.
void expectColourAndGrid(const LIST* list, uint32_t colour, int32_t limit) {
  for (int32_t i = 0; i < list->count; ++i) {
    const OBJ2D* obj = objectAt(list, i);
    // Goes through the object's point list and not its segments, so a point that no segment uses
    // is checked too. The limit itself is allowed.
    for (int32_t k = 0; k < obj->points->count; ++k) {
      const VEC2D* p = static_cast<const VEC2D*>(LISTGet(obj->points, k));
      EXPECT_EQ(p->color, colour) << "object " << i;
      EXPECT_TRUE(p->x >= 0 && p->x <= limit && p->y >= 0 && p->y <= limit)
          << "object " << i << " point (" << p->x << ", " << p->y << ")";
    }
  }
}

// A font drawing from a glyph list it does not own: the fixture releases the list.
struct BorrowedFont {
  // The font may be null if it could not be made; the test that uses it asserts on that before
  // drawing.
  explicit BorrowedFont(LIST* glyphs) : font(LFONTNew()) {
    if (font) font->glyphs = glyphs;
  }
  ~BorrowedFont() {
    if (!font) return;
    // The list is taken away before the font is freed, because the fixture still holds it and
    // releases it itself.
    font->glyphs = nullptr;
    LFONTFree(&font);
  }
  // A copy would hold the same font, and both destructors would free it.
  BorrowedFont(const BorrowedFont&) = delete;
  BorrowedFont& operator=(const BorrowedFont&) = delete;
  LFONT* font;
};

// Googletest builds a new fixture for each test, so the three texts are read afresh and one test
// cannot disturb another's objects. The lists are released with the fixture. A text that cannot be
// read would leave a null list, which is why tests check the list or its count before going
// through it.
class BuiltinTexts : public ::testing::Test {
 protected:
  Objects font8{OBJ2DListFromASCII(font8_TEXT)};
  Objects font16{OBJ2DListFromASCII(font16_TEXT)};
  Objects clipart{OBJ2DListFromASCII(clipart_TEXT)};
};

TEST_F(BuiltinTexts, EachReadsIntoItsObjectCountWithNoNullEntries) {
  const struct {
    const char* label;
    const LIST* list;
    int32_t count;
  } cases[] = {{"font8", font8.get(), 256}, {"font16", font16.get(), 256}, {"clipart", clipart.get(), 87}};
  for (const auto& c : cases) {
    // This and the count check stop the test at once, since the loop below reads through the list
    // up to that count.
    ASSERT_NE(c.list, nullptr) << c.label;
    ASSERT_EQ(c.list->count, c.count) << c.label;
    for (int32_t i = 0; i < c.list->count; ++i) EXPECT_NE(objectAt(c.list, i), nullptr) << c.label << " " << i;
  }
}

TEST_F(BuiltinTexts, FontLayoutBlankCodesSpaceAndEscape) {
  for (const LIST* list : {font8.get(), font16.get()}) {
    ASSERT_EQ(list->count, 256);
    for (int32_t code = 0; code < 256; ++code) {
      const OBJ2D* obj = objectAt(list, code);
      // The index in a font list is the character code. Codes without a glyph therefore still need
      // an entry, nameless and without segments, or the later glyphs would shift.
      if (code < 32 || code >= 128) {
        EXPECT_EQ(obj->name, nullptr) << code;
        EXPECT_EQ(obj->segments->count, 0) << code;
      }
    }
    EXPECT_EQ(nameOf(objectAt(list, 32)), "space");
    EXPECT_EQ(objectAt(list, 32)->segments->count, 0);
    // Code 127 holds a drawn escape glyph, so it counts as filled and lies outside the blank range
    // tested above.
    EXPECT_EQ(nameOf(objectAt(list, 127)), "esc");
    EXPECT_EQ(objectAt(list, 127)->segments->count, 6);
  }
}

TEST_F(BuiltinTexts, Font8ColoursGridAndPeculiarities) {
  ASSERT_EQ(font8->count, 256);
  // The limit is 15 and not 7 because the escape glyph is in this list too; the printable glyphs
  // get the tighter check below.
  expectColourAndGrid(font8.get(), 0xAACCEE, 15);

  // Printable glyphs keep to the 8 x 8 cell; the escape glyph uses the 16 x 16 grid.
  for (int32_t code = 33; code < 127; ++code)
    for (const Segment& s : segmentsOf(objectAt(font8.get(), code)))
      for (int32_t v : s) EXPECT_TRUE(v >= 0 && v <= 7) << "code " << code;
  int32_t escMax = 0;
  for (const Segment& s : segmentsOf(objectAt(font8.get(), 127)))
    for (int32_t v : s) escMax = std::max(escMax, v);
  // Exactly 14 shows that the escape glyph really goes beyond the 8 x 8 cell.
  EXPECT_EQ(escMax, 14);

  // The apostrophe's name is one byte above 127, so its one segment line is
  // taken as the name and the glyph reads empty.
  const OBJ2D* apostrophe = objectAt(font8.get(), 39);
  EXPECT_EQ(apostrophe->segments->count, 0);
  // Searching backwards from position 0 can match only at the start, so this asks whether the name
  // begins with "s ", as a segment line does.
  EXPECT_EQ(nameOf(apostrophe).rfind("s ", 0), 0u) << nameOf(apostrophe);
  // Looks in the raw text for the single byte B4. Saving the text as UTF-8 would turn it into the
  // two bytes C2 B4, and this search would then fail.
  EXPECT_NE(std::strstr(font8_TEXT, "{\nname \xB4\ns "), nullptr) << "the name byte above 127 did not survive";

  // "?" carries the "!" glyph under the name "!".
  EXPECT_EQ(nameOf(objectAt(font8.get(), 63)), "!");
  EXPECT_EQ(segmentsOf(objectAt(font8.get(), 63)), segmentsOf(objectAt(font8.get(), 33)));

  // Lower case carries the capitals' glyphs and names.
  for (int32_t code = 'a'; code <= 'z'; ++code) {
    // Capitals lie 32 below the small letters: 'a' is 97 and 'A' is 65.
    EXPECT_EQ(nameOf(objectAt(font8.get(), code)), std::string(1, char(code - 32)));
    EXPECT_EQ(segmentsOf(objectAt(font8.get(), code)), segmentsOf(objectAt(font8.get(), code - 32))) << code;
  }
}

TEST_F(BuiltinTexts, Font16ColoursGridAndLowerCase) {
  ASSERT_EQ(font16->count, 256);
  expectColourAndGrid(font16.get(), 0xFFFFFF, 15);
  // The two loops leave out 32 and 127, whose names are the words "space" and "esc", and the small
  // letters, which are checked on their own below.
  for (int32_t code = 33; code < 'a'; ++code)
    EXPECT_EQ(nameOf(objectAt(font16.get(), code)), std::string(1, char(code))) << code;
  for (int32_t code = 'z' + 1; code < 127; ++code)
    EXPECT_EQ(nameOf(objectAt(font16.get(), code)), std::string(1, char(code))) << code;
  for (int32_t code = 'a'; code <= 'z'; ++code) {
    // Unlike in the 8 x 8 font, a small letter keeps its own name here and shares only the
    // capital's segments.
    EXPECT_EQ(nameOf(objectAt(font16.get(), code)), std::string(1, char(code)));
    EXPECT_EQ(segmentsOf(objectAt(font16.get(), code)), segmentsOf(objectAt(font16.get(), code - 32))) << code;
  }
}

// Every printable character draws something at scale 1 inside its cell, and
// no two characters look alike, except where the font means them to.
TEST_F(BuiltinTexts, PrintableGlyphsDrawDistinctlyInsideTheirCells) {
  const struct {
    const char* label;
    LIST* list;
    int32_t cell;
    bool font8;
  } cases[] = {{"font8", font8.get(), 8, true}, {"font16", font16.get(), 16, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(c.list->count, 256);
    BorrowedFont borrowed(c.list);
    LFONT* font = borrowed.font;
    ASSERT_NE(font, nullptr);
    // A size equal to the cell draws the glyph at scale 1, one pixel to a grid step.
    font->size->x = font->size->y = c.cell;
    Image img(IMGNew());
    const int32_t margin = 4;
    // The margin gives stray pixels a place to land where the test can see them. The images are 16
    // pixels wide for the 8-pixel cell and 24 for the 16-pixel one.
    IMGSetSize(img.get(), c.cell + 2 * margin, c.cell + 2 * margin);
    font->target = img.get();

    // Maps each pixel pattern to the character it stands for, as first seen.
    std::map<std::vector<bool>, int32_t> seen;
    for (int32_t code = 33; code < 127; ++code) {
      IMGClear(img.get());
      // Drawing moves the pen on by one cell, from 4 to 12 in the 8 x 8 font, so it has to be set
      // back for each character. The image is cleared for the same reason: old pixels would mix
      // into the next pattern.
      font->pen->x = font->pen->y = margin;
      font->code = code;
      LFONTDrawChar(font);
      EXPECT_EQ(font->pen->x, margin + c.cell) << code;
      std::vector<bool> pattern;
      int32_t lit = 0;
      for (int32_t y = 0; y < img->height; ++y)
        for (int32_t x = 0; x < img->width; ++x) {
          const bool on = IMGGetPixel(img.get(), x, y) != 0;
          const bool inside = x >= margin && x < margin + c.cell && y >= margin && y < margin + c.cell;
          EXPECT_TRUE(inside || !on) << "code " << code << " outside its cell at (" << x << ", " << y << ")";
          lit += on;
          pattern.push_back(on);
        }
      // The 8 x 8 apostrophe draws nothing. It is left out before its blank pattern reaches the
      // map and before the check that something is lit.
      if (c.font8 && code == 39) {
        EXPECT_EQ(lit, 0);
        continue;
      }
      EXPECT_GT(lit, 0) << "code " << code;
      // The character this glyph is allowed to look like: itself, the capital for a small letter,
      // and "!" for the 8 x 8 question mark.
      int32_t meant = code;
      if (code >= 'a' && code <= 'z') meant = code - 32;
      if (c.font8 && code == '?') meant = '!';
      // A pattern already in the map keeps its first entry. 'A' enters with 65; 'a' then finds the
      // same pattern and also means 65, so it passes. A 'B' that drew like 'A' would mean 66 and
      // fail.
      auto [it, fresh] = seen.emplace(pattern, meant);
      EXPECT_TRUE(fresh || it->second == meant) << "code " << code << " draws like code " << it->second;
    }
  }
}

TEST_F(BuiltinTexts, ClipArtNamesOrderSegmentCountsAndGrid) {
  // The names stand in list order, and a null marks a picture without a name that still takes up
  // an index. Adding or removing an entry shifts the ones after it, including square1 at 70 and
  // triangle1 at 83, which another test finds by index.
  const char* const names[87] = {
      "apple1",   "apple2",      "ball1",       "ball2",      "ball3",      "ball4",      "bird1",     "bird2",
      "birds1",   "birds2",      "brick1",      "brick2",     "cadeau1",    "candle1",    "candle2",   "candle3",
      nullptr,    "car1",        "car2",        "car3",       "circle1",    "circle2",    "circle3",   "clobber",
      "cloud1",   "cloud2",      "clouds1",     "clouds2",    nullptr,      "cubeClear1", "droplet1",  "droplet2",
      "droplet3", nullptr,       "female1",     "flower1",    "flower2",    "flower3",    "flower4",   "fruit1",
      "fruit2",   "heart",       "house1",      "house2",     "kiss1",      nullptr,      "lips2",     nullptr,
      "lolipop2", "lolipopBig1", "lolipopBig2", "male1",      "maple",      "maple2",     "mug1",      "mug2",
      "mug3",     "paquet1",     "paquet2",     "pear1",      "pentagon",   "polo1",      "polo2",     "smile1",
      "smile2",   "smileFace1",  "smileFace2",  "smileFace3", "smileFace4", "smileFace5", "square1",   "star2",
      "star",     "star3",       "star4",       "star5",      "sun1",       "sun2",       "sunSmile1", "sweet1",
      "sweet2",   "sweet3",      "tree1",       "triangle1",  "wheel1",     "wheel2",     "wheel3"};
  ASSERT_EQ(clipart->count, 87);
  expectColourAndGrid(clipart.get(), 0xFFFFFF, 15);
  for (int32_t i = 0; i < 87; ++i) {
    const OBJ2D* obj = objectAt(clipart.get(), i);
    EXPECT_EQ(nameOf(obj), names[i] ? names[i] : "<none>") << "index " << i;
    EXPECT_GE(obj->segments->count, 3) << nameOf(obj);
    EXPECT_LE(obj->segments->count, 28) << nameOf(obj);
  }
}

TEST_F(BuiltinTexts, ClipArtHas1273SegmentsFrom3To28APicture) {
  ASSERT_EQ(clipart->count, 87);
  // The starting values give way to the first picture's count, so the results come from the data
  // alone.
  int32_t total = 0, fewest = INT32_MAX, most = 0;
  for (int32_t i = 0; i < 87; ++i) {
    const int32_t n = objectAt(clipart.get(), i)->segments->count;
    total += n;
    fewest = std::min(fewest, n);
    most = std::max(most, n);
  }
  // The total catches what a range check cannot: a picture that loses one segment may still lie
  // between 3 and 28.
  EXPECT_EQ(total, 1273);
  EXPECT_EQ(fewest, 3);
  EXPECT_EQ(most, 28);
}

// The shapes known by their segments, as written.
TEST_F(BuiltinTexts, ExampleShapesExactly) {
  // Each segment is x0, y0, x1, y1, with y growing downwards: the bar of the T lies at y 0. The
  // square is a closed path in which each side starts where the one before ended.
  const struct {
    const char* label;
    const LIST* list;
    int32_t index;
    std::vector<Segment> segments;
  } cases[] = {
      {"clip-art square1", clipart.get(), 70, {{0, 0, 0, 14}, {0, 14, 14, 14}, {14, 14, 14, 0}, {14, 0, 0, 0}}},
      {"clip-art triangle1", clipart.get(), 83, {{7, 1, 0, 12}, {0, 12, 14, 12}, {14, 12, 7, 1}}},
      {"8 x 8 A", font8.get(), 'A', {{6, 6, 3, 0}, {0, 6, 3, 0}, {1, 4, 5, 4}}},
      {"wire 1", font16.get(), '1', {{3, 4, 7, 0}, {7, 0, 7, 14}, {2, 14, 12, 14}}},
      {"wire T", font16.get(), 'T', {{1, 0, 14, 0}, {8, 0, 8, 14}}},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.list, nullptr) << c.label;
    EXPECT_EQ(segmentsOf(objectAt(c.list, c.index)), c.segments) << c.label;
  }
}

// The wire glyphs between them reach every edge of the 16 x 16 grid.
TEST_F(BuiltinTexts, WireGlyphsSpanTheWholeGrid) {
  ASSERT_EQ(font16->count, 256);
  // Index 0 is for x and 1 for y. The extremes start reversed, so the first coordinate replaces
  // them.
  int32_t low[2] = {INT32_MAX, INT32_MAX}, high[2] = {INT32_MIN, INT32_MIN};
  for (int32_t code = 33; code < 127; ++code)
    for (const Segment& s : segmentsOf(objectAt(font16.get(), code)))
      for (int32_t k = 0; k < 4; ++k) {
        // An even k is an x and an odd k a y, since a segment alternates the two: s[0] and s[2] go
        // to low[0], s[1] and s[3] to low[1].
        low[k % 2] = std::min(low[k % 2], s[k]);
        high[k % 2] = std::max(high[k % 2], s[k]);
      }
  EXPECT_EQ(low[0], 0) << "x";
  EXPECT_EQ(high[0], 15) << "x";
  EXPECT_EQ(low[1], 0) << "y";
  EXPECT_EQ(high[1], 15) << "y";
}

// Sizes near the known ones, and the way each text writes its segments: the
// wire font compactly ("s 3,4,7,0"), the other two with ", " between numbers.
TEST(BuiltinTextForms, SizesAndSegmentLines) {
  const struct {
    const char* label;
    const char* text;
    size_t size;
    bool compact;
  } cases[] = {
      {"font8", font8_TEXT, 7200, false}, {"font16", font16_TEXT, 8200, true}, {"clipart", clipart_TEXT, 25900, false}};
  for (const auto& c : cases) {
    const size_t size = std::strlen(c.text);
    // The tolerance is 2 percent of the expected size, for example 144 bytes either way for 7200.
    EXPECT_NEAR(static_cast<double>(size), static_cast<double>(c.size), c.size * 0.02) << c.label;
    int32_t lines = 0;
    // The leading newline makes the search match only at the start of a line. Stepping on by one
    // character keeps it from finding the same line again.
    for (const char* at = c.text; (at = std::strstr(at, "\ns ")) != nullptr; ++at) {
      // Starts after the newline and stops before the next one, or at the end of the text if no
      // newline follows.
      const std::string line(at + 1, std::strcspn(at + 1, "\n"));
      EXPECT_EQ(line.find(", ") == std::string::npos, c.compact) << c.label << ": " << line;
      ++lines;
    }
    // Without this, a text with no segment lines at all would pass, because the loop would check
    // nothing.
    EXPECT_GT(lines, 0) << c.label;
  }
}

}  // namespace
