/*
 * Checks the reader that turns glyph text into a list of objects with segments, colours and text
 * fields. Most checks go through read, which parses the text, flattens the resulting list into a
 * string with describe and releases the list. The reader keeps an unused minus sign from one call
 * to the next, so the order of readings matters, and clearSign has to run before a test that
 * relies on a fresh start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Owned.h"
#include "vector/OBJ2D.h"

namespace praxi {
namespace {

using Objects = ObjectList;

// Colour 0 is left out, so a point without a colour and one set to 0 look alike. Six digits is
// only the minimum width: 0x23456789 prints in full. The longest result, two eleven-character
// numbers and eight hex digits, takes 34 characters and fits the buffer.
std::string point(const VEC2D* p) {
  char out[48];
  if (p->color)
    std::snprintf(out, sizeof out, "(%d,%d)#%06x", p->x, p->y, p->color);
  else
    std::snprintf(out, sizeof out, "(%d,%d)", p->x, p->y);
  return out;
}

// One line per entry: "null", or the name in quotes (or -) and the segments.
std::string describe(const LIST* list) {
  std::string out;
  for (int32_t i = 0; i < list->count; ++i) {
    const OBJ2D* obj = static_cast<OBJ2D*>(LISTGet(list, i));
    // A null entry is a valid result, not an error: a closing brace with no open object adds one,
    // and it must stay visible in the comparison.
    if (!obj) {
      out += "null\n";
      continue;
    }
    if (obj->name) {
      out += '\'';
      out += obj->name;
      out += '\'';
    } else {
      out += '-';
    }
    for (int32_t s = 0; s < obj->segments->count; ++s) {
      const SEG2D* seg = static_cast<SEG2D*>(LISTGet(obj->segments, s));
      out += ' ';
      out += point(seg->p0);
      out += '-';
      out += point(seg->p1);
    }
    out += "\n";
  }
  return out;
}

// Keeps two outcomes apart: a null list gives "refused", while a list without entries gives an
// empty string.
std::string read(const std::string& text) {
  Objects list(OBJ2DListFromASCII(text.c_str()));
  return list ? describe(list.get()) : "refused";
}

// A reading left a dangling "-" for the next one; any number uses it up.
void clearSign() { read("0\n"); }

TEST(OBJ2DText, ReaderRules) {
  struct Case {
    const char* what;
    std::string text;
    const char* objects;
  };
  // The sign state outlives a test, so a minus left by an earlier one would negate the first
  // number read here.
  clearSign();
  // Exactly 255 bytes, so the 7 that follows it in the text falls outside the cut word and is read
  // as the first coordinate.
  const std::string longWord(255, 'a');
  // Nearly every text ends in a newline because a token touching the end of the text is lost:
  // without it the closing brace goes unread and the object is dropped. Half-read segments outlive
  // their object, so "{ s 1,2 }" followed by "{ 3,4 }" puts the whole segment in the second one. A
  // colour applies to endpoints read after it, which is why "s 1 2 c $FF 3 4" colours only the
  // second point.
  const Case cases[] = {
      {"one named glyph", "{ name A\ns 6, 6, 3, 0\n}\n", "'A' (6,6)-(3,0)\n"},
      {"colour before the objects", "color $AACCEE\n{ s 1,2,3,4 }\n{ s 5,6,7,8 }\n",
       "- (1,2)#aaccee-(3,4)#aaccee\n- (5,6)#aaccee-(7,8)#aaccee\n"},
      {"negative numbers", "{ s -1, 2, 3, -4 }\n", "- (-1,2)-(3,-4)\n"},
      {"last token touches the end", "{ s 1 2 3 4 }", ""},
      {"empty objects", "{ }\n{ }\n", "-\n-\n"},
      {"closing brace without an object", "}\n", "null\n"},
      {"nested brace ignored", "{ { s 1 1 2 2 }\n}\n", "- (1,1)-(2,2)\nnull\n"},
      {"unterminated object dropped", "{ }\n{ s 1 2 3 4\n", "-\n"},
      {"name of one comma", "{ name ,\n}\n", "','\n"},
      {"name on the next line keeps trailing space", "{ name\nfoo bar \n}\n", "'foo bar '\n"},
      {"name byte above 127 is blank", "{ name \x92\ns 1, 0, 1, 2\n}\n", "'s 1, 0, 1, 2'\n"},
      {"second name replaces the first", "{ name A\nname B\n}\n", "'B'\n"},
      {"library name is dropped", "name library\n{ }\n", "-\n"},
      {"keywords in upper case", "{ NAME X\nSEGMENT 0 0 1 1 }\n", "'X' (0,0)-(1,1)\n"},
      {"segment completed in the next object", "{ s 1,2 }\n{ 3,4 }\n", "-\n- (1,2)-(3,4)\n"},
      {"segment outside objects discarded", "s 1 2 3 4\n{ 5 6 }\n", "-\n"},
      {"numbers outside segments ignored", "{ 1 2 s 3 4 5 6 7 }\n", "- (3,4)-(5,6)\n"},
      {"label word turns the colour flag on", "{ cube1 s 0 0 1 1 $FF0000 }\n{ s 0 0 1 1 }\n",
       "- (0,0)-(1,1)\n- (0,0)#ff0000-(1,1)#ff0000\n"},
      {"hex without the flag is dropped", "$FF0000\n{ s 0 0 1 1 }\n", "- (0,0)-(1,1)\n"},
      {"dollar then blank gives 0", "c $FF\ncolor $ FF\n{ s 0 0 1 1 }\n", "- (0,0)-(1,1)\n"},
      {"equals sign and quotes ignored", "color = \"$00FF00\"\n{ s 0 0 1 1 }\n", "- (0,0)#00ff00-(1,1)#00ff00\n"},
      {"only the last eight hex digits count", "c $123456789\n{ s 0 0 1 1 }\n", "- (0,0)#23456789-(1,1)#23456789\n"},
      {"decimals keep the flag on", "c 5 xFF\n{ s 0 0 1 1 }\n", "- (0,0)#0000ff-(1,1)#0000ff\n"},
      {"h form of hex", "COLOR H12ab\n{ s 0 0 1 1 }\n", "- (0,0)#0012ab-(1,1)#0012ab\n"},
      {"colour applies per endpoint as read", "{ s 1 2 c $FF 3 4 }\n", "- (1,2)-(3,4)#0000ff\n"},
      {"comment to the end of the line", "# { s 1 2 3 4 }\n{ }\n", "-\n"},
      {"hash inside a word is no comment", "{ s 1 2 3 4#x\n}\n", "- (1,2)-(3,4)\n"},
      {"digits then letters", "{ s 8x8 1 2 3 }\n", "- (8,1)-(2,3)\n"},
      {"long word is cut after 255 bytes", "{ s " + longWord + "7 8 9 10 }\n", "- (7,8)-(9,10)\n"},
      {"semicolons separate", "{;s;1;2;3;4;};\n", "- (1,2)-(3,4)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.text), c.objects) << c.what;
}

TEST(OBJ2DText, TextFieldsAndPlacementOfReadObjects) {
  // The version line before the brace belongs to no object. Inside, the comma after the keyword is
  // skipped and the value runs to the end of the line, trailing space included.
  Objects list(OBJ2DListFromASCII("version 1\n{ version , 2.0 \nauthor someone\ntype 2D\n}\n"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->count, 1);
  const OBJ2D* obj = static_cast<OBJ2D*>(LISTGet(list.get(), 0));
  EXPECT_STREQ(obj->version, "2.0 ");
  EXPECT_STREQ(obj->author, "someone");
  EXPECT_STREQ(obj->type, "2D");
  EXPECT_EQ(obj->color, 0u);
  EXPECT_EQ(obj->scale->x, 1);
  EXPECT_EQ(obj->position->x, 0);
}

TEST(OBJ2DText, SignCarriesOverToTheNextReading) {
  clearSign();
  // The minus has no number after it, so it stays pending. The next reading turns its first
  // number, 5, into -5, and the one after that shows the sign is spent.
  EXPECT_EQ(read("{ }\n-\n"), "-\n");
  EXPECT_EQ(read("{ s 5 6 7 8 }\n"), "- (-5,6)-(7,8)\n");
  EXPECT_EQ(read("{ s 5 6 7 8 }\n"), "- (5,6)-(7,8)\n");
  EXPECT_EQ(read("- 9\n{ s 5 6 7 8 }\n"), "- (5,6)-(7,8)\n");  // an ignored number still uses the sign up
}

TEST(OBJ2DText, NullTextIsRefused) {
  EXPECT_EQ(OBJ2DListFromASCII(nullptr), nullptr);
  // Empty or blank text is accepted and gives a list with no entries, unlike null text, which
  // gives no list.
  EXPECT_EQ(read(""), "");
  EXPECT_EQ(read("   \n"), "");
}

}  // namespace
}  // namespace praxi
