// The word interlude, run headless: frame counts per word, the hand-over
// between interludes, the wrap after the last word, and the space key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/IMG.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Interlude.h"
#include "presentation/RoutineHarness.h"

namespace praxi {
namespace {

std::vector<std::string> words() {
  std::vector<std::string> out;
  std::string word;
  for (const char* c = wordList; *c; ++c) {
    if (*c == '\n') {
      out.push_back(word);
      word.clear();
    } else {
      word += *c;
    }
  }
  return out;
}

// Any lit pixel in the middle of the screen, where the letters grow; the
// group-name letters stay in the bottom-right corner.
bool letterShown(const IMG* image) {
  for (int32_t y = 64; y < 192; ++y)
    for (int32_t x = 64; x < 192; ++x)
      if (IMGGetPixel(image, x, y) != 0) return true;
  return false;
}

class Interlude : public testing::Test {
 protected:
  void SetUp() override {
    harness::start();
    harness::reset();
    wordIndex = 0;
    zoom = 0;
  }
  void TearDown() override { harness::reset(); }

  // Frame tails of one interlude.
  static int32_t run() {
    harness::frames = 0;
    PRAXI912Interlude();
    return harness::frames;
  }
};

TEST_F(Interlude, WordListHoldsItsTwentyThreeWords) {
  const std::vector<std::string> list = words();
  ASSERT_EQ(list.size(), 23u);
  // The words given word for word; the release's own words (3, 4, 5, 7, 8
  // and 9) only by kind.
  const struct {
    size_t index;
    const char* word;
  } fixed[] = {
      {0, "MOXA"},           {1, "DEMO"},     {5, "PARTY"},   {9, "JULY/AUGUST"},   {10, "COMPETITION"},
      {11, "ASSEMBLER"},     {12, "PROGRAM"}, {13, "SUMMER"}, {14, "LONDON, U.K."}, {15, "HOLYDAYS"},
      {16, "OLYMPIC GAMES"}, {17, "SPORTS"},  {18, "HEALTH"}, {19, "LOVE"},         {20, "PEACE"},
      {21, "JUSTICE"},       {22, "EARTH"},
  };
  for (const auto& f : fixed) EXPECT_EQ(list[f.index], f.word) << "word " << f.index + 1;
  const auto digits = [](const std::string& w, size_t n) {
    return w.size() == n && w.find_first_not_of("0123456789") == std::string::npos;
  };
  EXPECT_TRUE(digits(list[2], 4)) << list[2];
  EXPECT_EQ(std::count(list[3].begin(), list[3].end(), ' '), 1) << "the event's name is two words: " << list[3];
  EXPECT_EQ(list[4].find(' '), std::string::npos) << "its second name is one word: " << list[4];
  EXPECT_TRUE(digits(list[6], 8)) << list[6];
  EXPECT_TRUE(digits(list[8], 4) && list[6].rfind(list[8], 0) == 0) << "the year of the date: " << list[8];
  EXPECT_EQ(std::strlen(wordList), 189u);
  for (const std::string& word : list) {
    for (char c : word) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr(" ,./", c)) << word;
  }
}

// Back to back, as between two cycles: each interlude shows the next word,
// 20 frames a letter, the last frame of the last letter never reaching the tail.
TEST_F(Interlude, EachInterludeShowsTheNextWord) {
  int32_t start = 0;
  bool firstFrameLit = false;
  harness::onPresent = [&](const IMG* image) {
    if (harness::presents == 33) firstFrameLit = letterShown(image);  // after the pause's 32
  };
  for (const std::string& word : words()) {
    ASSERT_EQ(wordIndex, start) << word;
    harness::presents = 0;
    firstFrameLit = false;
    EXPECT_EQ(run(), 20 * static_cast<int32_t>(word.size()) - 1) << word;
    EXPECT_TRUE(firstFrameLit) << word;
    EXPECT_EQ(zoom, 0) << word;
    start += static_cast<int32_t>(word.size()) + 1;
  }
  EXPECT_EQ(wordIndex, static_cast<int32_t>(std::strlen(wordList)));  // resting on the terminating zero
}

TEST_F(Interlude, AfterTheLastWordTwentyEmptyFramesThenTheFirstWord) {
  wordIndex = static_cast<int32_t>(std::strlen(wordList));
  std::vector<bool> shown;
  harness::onPresent = [&](const IMG* image) { shown.push_back(letterShown(image)); };
  EXPECT_EQ(run(), 20 + 20 * 4 - 1);
  ASSERT_EQ(shown.size(), 32u + 99u);  // the pause's presents, then one per frame
  for (size_t i = 32; i < 52; ++i) EXPECT_FALSE(shown[i]) << "frame " << i - 32;
  for (size_t i = 52; i < shown.size(); ++i) EXPECT_TRUE(shown[i]) << "frame " << i - 32;
  EXPECT_EQ(wordIndex, 5);  // past "MOXA\n"
}

TEST_F(Interlude, SpaceStopsMidWordAndTheNextInterludeResumesIt) {
  harness::onFrame = [] {
    if (harness::frames == 30) harness::press(SDLK_SPACE);
  };
  EXPECT_EQ(run(), 30);
  EXPECT_EQ(wordIndex, 1);  // the second letter, half zoomed
  EXPECT_EQ(zoom, 20);
  EXPECT_FALSE(nextPart);
  harness::onFrame = nullptr;
  EXPECT_EQ(run(), 20 * 4 - 1 - 30);
  EXPECT_EQ(wordIndex, 5);
}

}  // namespace
}  // namespace praxi
