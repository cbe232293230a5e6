// The built-in scroll text: its length and line structure, the lines it
// carries word for word, web and mail addresses only under example.org, and
// a glyph in the 8 x 8 font for every character it shows.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Owned.h"
#include "presentation/PRAXI912Interlude.h"
#include "presentation/PRAXI912Scroller.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"
#include "vector/TEXTS.h"

namespace praxi {
namespace {

// Checks the scroll text as data, without drawing it. textLines cuts the string at its newlines,
// and the small character helpers then test single lines: some must match exactly, others only
// follow a pattern, such as a date or a greeting. Further tests compare the text with the
// interludes' word list, look at each word that contains a domain ending, and look up glyphs in
// the font. Line numbers in the code count from 0, while the failure messages count from 1.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Every character of s from `from` to `to` (exclusive) passes the test.
template <class Test>
bool all(const std::string& s, size_t from, size_t to, Test test) {
  // A range past the end fails instead of reading outside the string, so callers may pass fixed
  // positions for a line that turns out too short. An empty range passes.
  if (to > s.size() || from > to) return false;
  for (size_t i = from; i < to; ++i)
    if (!test(s[i])) return false;
  return true;
}

// The size test comes first because the unsigned subtraction would wrap for a string shorter than
// the tail.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Splits scrollText at each newline, without keeping the newline itself. A line is stored only
// when its newline is met, so text after the last one would be missing from the result; the check
// at the end reports that case.
std::vector<std::string> textLines() {
  std::vector<std::string> lines;
  std::string line;
  for (const char* c = scrollText; *c; ++c) {
    if (*c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(*c);
    }
  }
  EXPECT_EQ(line, "") << "the last line ends with a newline";
  return lines;
}

TEST(ScrollText, SixtySevenLinesOf1262Characters) {
  EXPECT_EQ(std::strlen(scrollText), 1262u);
  const std::vector<std::string> lines = textLines();
  // Stops the test here on a wrong count, since the checks below index lines up to 66 directly.
  ASSERT_EQ(lines.size(), 67u);
  const std::string s20(20, ' ');
  struct Fixed {
    size_t line;
    std::string text;
  } fixed[] = {
      {0, ""},
      {1, ""},
      {16, s20},
      {19, s20},
      {20, "PLEASE, DON'T USE DRUGS. "},
      {21, "DRUGS ARE BAD FOR THE HEALTH. "},
      {22, "THANKS! "},
      {23, s20},
      {24, "PRESS KEYS: "},
      {25, "5: 25 F.P.S.  "},
      {26, "6: FASTEST F.P.S.  "},
      {27, "8: FRAMES PER SECOND (F.P.S.)  "},
      {28, "U,I: SCROLL SPEED  "},
      {29, "ESC,Q: EXIT  "},
      {30, "SPACE: NEXT PART  "},
      {31, "M: FADE ON/OFF  "},
      {32, "B: GLARE ON/OFF  "},
      {33, s20},
      {34, "SAY NO TO DRUGS. "},
      {35, s20},
      {36, "GREETINGS TO:    "},
      {45, "... "},
      {46, std::string(14, ' ')},
      {47, "UNIVERSAL DECLARATION OF"},
      {48, "HUMAN RIGHTS, 1948-12-10,"},
      {49, "UNITED NATIONS OF EARTH:"},
      {50, "ARTICLE 04 - "},
      {51, "NO ONE SHALL BE HELD IN SLAVERY "},
      {52, "NOR SERVITUDE; "},
      {53, "SLAVERY AND THE SLAVE TRADE "},
      {54, "SHALL BE PROHIBITED "},
      {55, "IN ALL THEIR FORMS. "},
      {56, s20},
      {58, "  "},
      {60, "  "},
      {64, std::string(22, ' ')},
      {65, "!\"#$%&'()*+,-./0123456789 "},
      {66, std::string(22, ' ')},
  };
  for (const Fixed& f : fixed) EXPECT_EQ(lines[f.line], f.text) << "line " << f.line + 1;
  for (size_t i = 2; i < 14; ++i) EXPECT_EQ(lines[i], s20) << "line " << i + 1;
  // The lines written to their kind.
  EXPECT_EQ(lines[14].size(), 15u);
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(lines[14].rfind("PRAXI912", 0), 0u);
  const std::string& date = lines[15];
  // The line is 21 characters: "DATE: " takes 0 to 5, eight digits take 6 to 13, and seven spaces
  // fill 14 to 20.
  EXPECT_TRUE(date.rfind("DATE: ", 0) == 0 && all(date, 6, 14, isDigit) &&
              all(date, 14, date.size(), [](char c) { return c == ' '; }) && date.size() == 21)
      << date;
  const std::string& event = lines[17];
  EXPECT_EQ(event.size(), 20u);
  const size_t party = event.find(" PARTY ");
  // Must hold before the position is used: npos + 7 would wrap round to a small index.
  ASSERT_NE(party, std::string::npos) << event;
  EXPECT_TRUE(all(event, 0, party, isUpper)) << event;
  // " PARTY " is seven characters long, so the four-digit year starts at party + 7.
  EXPECT_TRUE(all(event, party + 7, party + 11, isDigit)) << event;
  EXPECT_TRUE(endsWith(lines[18], ", EUROPE. ")) << lines[18];
  for (size_t i = 37; i < 45; ++i) {
    const std::string& g = lines[i];
    // endsWith is evaluated first, so the line has at least two characters and size() - 2 cannot
    // wrap.
    EXPECT_TRUE(endsWith(g, ", ") &&
                all(g, 0, g.size() - 2, [](char c) { return isUpper(c) || isDigit(c) || c == '.' || c == ' '; }))
        << "greeting line " << i + 1 << ": " << g;
  }
  EXPECT_EQ(lines[57].rfind("VISIT: ", 0), 0u);
  EXPECT_EQ(lines[59].rfind("CONTACT: ", 0), 0u);
}

// The interludes and the scroller announce the same release: the event's
// one-word name and year, the date and the country.
TEST(ScrollText, NamesTheReleaseOfTheWordList) {
  // The word list holds one entry per line, and the test picks its entries by position. Inserting
  // or moving an entry shifts these indices, so they must change with the list.
  std::vector<std::string> words;
  std::istringstream list(wordList);
  for (std::string word; std::getline(list, word);) words.push_back(word);
  ASSERT_EQ(words.size(), 23u);
  const std::string &event = words[4], &date = words[6], &country = words[7], &year = words[8];
  const std::vector<std::string> lines = textLines();
  ASSERT_EQ(lines.size(), 67u);
  EXPECT_EQ(lines[15], "DATE: " + date + "       ");
  // With the 20 characters required of this line above, the event's name must be 8 letters long: 8
  // + 7 + 4 + 1 = 20.
  EXPECT_EQ(lines[17], event + " PARTY " + year + " ");
  EXPECT_EQ(lines[18], country + ", EUROPE. ");
  EXPECT_NE(lines[62].find(date), std::string::npos) << "the rights notice carries the release date: " << lines[62];
}

TEST(ScrollText, AddressesAreUnderExampleOrg) {
  // Every word that names a domain ends it in EXAMPLE.ORG.
  std::istringstream words(scrollText);
  int found = 0;
  for (std::string word; words >> word;) {
    for (const char* tld : {".ORG", ".COM", ".NET"}) {
      const size_t at = word.find(tld);
      if (at == std::string::npos) continue;
      ++found;
      EXPECT_TRUE(at >= 7 && word.compare(at - 7, 11, "EXAMPLE.ORG") == 0 &&
                  (at == 7 || word[at - 8] == '.' || word[at - 8] == '@'))
          << word;
    }
  }
  EXPECT_GE(found, 3) << "a greeted site, a web address and a mail address";
}

TEST(ScrollText, EveryShownCharacterHasAGlyph) {
  ObjectList glyphs(OBJ2DListFromASCII(font8_TEXT));
  ASSERT_TRUE(glyphs);
  for (const char* c = scrollText; *c; ++c) {
    // The character code is the index into the glyph list, so it goes through unsigned char to
    // keep codes above 127 from turning negative.
    const unsigned char code = static_cast<unsigned char>(*c);
    if (code == '\n' || code == ' ' || code == '\'') continue;  // blank cells; the apostrophe's glyph is empty
    const auto* glyph = static_cast<const OBJ2D*>(LISTGet(glyphs.get(), code));
    ASSERT_NE(glyph, nullptr) << "'" << *c << "'";
    EXPECT_GT(glyph->segments->count, 0) << "'" << *c << "' draws nothing";
  }
}

}  // namespace
}  // namespace praxi
