// IMGFX: filters, spans and the IMGFX-reporting copies of the IMG drawing.
#include "imaging/IMGFX.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Owned.h"
#include "imaging/IMGFXPixels.h"
#include "imaging/IMGReference.h"
#include "imaging/RowKernelsHere.h"

#include "TestImage.h"

namespace praxi {
namespace {

// Draws come from the caller's generator, so a fixed seed gives the same image on each run and a
// failing size can be reproduced. One pixel in eight is white and one in eight black on average;
// the others take a second draw for their word, so the number of draws depends on the values
// drawn.
Image randomImage(std::mt19937& gen, int32_t w, int32_t h) {
  Image img = makeImage(w, h);
  for (int32_t i = 0; i < w * h; ++i) {
    // Mostly full words (top byte included), some saturated or black pixels.
    const uint32_t pick = gen() % 8;
    img->pixels[i] = pick == 0 ? 0xFFFFFFu : pick == 1 ? 0u : static_cast<uint32_t>(gen());
  }
  return img;
}

// Every pixel that differs from `background`, as (x, y) -> word.
std::map<std::pair<int32_t, int32_t>, uint32_t> changed(const IMG* img, uint32_t background = 0) {
  // Only differing pixels are stored, so comparing this map with an expected one checks two things
  // at once: that the listed pixels have their values and that no other pixel left the background.
  // A pixel written with the background value itself doesn't show.
  std::map<std::pair<int32_t, int32_t>, uint32_t> out;
  for (int32_t y = 0; y < img->height; ++y)
    for (int32_t x = 0; x < img->width; ++x)
      if (IMGGetPixel(img, x, y) != background) out[{x, y}] = IMGGetPixel(img, x, y);
  return out;
}

// The product copies a value of 0 to 255 into the three colour bytes and leaves the top byte 0,
// for instance 31 gives 0x1F1F1F. A larger value would carry into the next channel.
uint32_t grey(uint32_t v) { return v * 0x010101u; }

// Runs f with both debug flags on and returns what it printed, so callers can compare the exact
// text and the number of messages. The flags end at 0 whatever they were before. Calls can't be
// nested, as googletest allows one stdout capture at a time.
template <class F>
std::string reported(F f) {
  IMGDebug = 1;
  IMGFXDebug = 1;
  testing::internal::CaptureStdout();
  f();
  IMGDebug = 0;
  IMGFXDebug = 0;
  return testing::internal::GetCapturedStdout();
}

// ---- The per-frame pair on the documented pictures

class IMGFXOneWhitePixel : public testing::Test {
 protected:
  Image src = makeImage(32, 32), dst = makeImage(32, 32);
  // googletest builds a new fixture for each test, so both images start black here and this one
  // white pixel is the sole input. It lies far enough from the borders for the whole response to
  // fit.
  void SetUp() override { IMGSetPixel(src.get(), 10, 10, 0xFFFFFF); }
};

TEST_F(IMGFXOneWhitePixel, GlowSpreadsAnEighthTwoPixelsEachWay) {
  IMGFXGlow(src.get(), dst.get(), 3);
  // Each neighbour gets 255 >> 3 = 31 = 0x1F. The centre keeps its full 255, since its own
  // neighbours are black. Rows 9 and 11 are absent from the map, which pins the filter to one row.
  const std::map<std::pair<int32_t, int32_t>, uint32_t> expected = {
      {{8, 10}, 0x1F1F1F}, {{9, 10}, 0x1F1F1F}, {{10, 10}, 0xFFFFFF}, {{11, 10}, 0x1F1F1F}, {{12, 10}, 0x1F1F1F}};
  EXPECT_EQ(changed(dst.get()), expected);
}

TEST_F(IMGFXOneWhitePixel, GlareKeepsHalfInTheCentre) {
  IMGFXGlare(src.get(), dst.get());
  // The centre has weight 4 of 8 and each of the four neighbours 1 of 8: 255 * 4 >> 3 = 127 =
  // 0x7F, and 255 >> 3 = 31 = 0x1F.
  const std::map<std::pair<int32_t, int32_t>, uint32_t> expected = {
      {{8, 10}, 0x1F1F1F}, {{9, 10}, 0x1F1F1F}, {{10, 10}, 0x7F7F7F}, {{11, 10}, 0x1F1F1F}, {{12, 10}, 0x1F1F1F}};
  EXPECT_EQ(changed(dst.get()), expected);
}

TEST(IMGFXGlare, WhiteImageDarkensTwoColumnsAtEachSide) {
  Image src = makeImage(16, 5, 0xFFFFFF), dst = makeImage(16, 5);
  IMGFXGlare(src.get(), dst.get());
  // Taps outside the image count as black and the divisor stays 8. Column 0 lacks both left
  // neighbours, leaving weights 4 + 1 + 1 = 6; column 1 lacks one, leaving 7. From column 2 to 13
  // all eight eighths are there and white stays white.
  for (int32_t y = 0; y < 5; ++y) {
    EXPECT_EQ(IMGGetPixel(dst.get(), 0, y), grey(191));  // 255 * 6 >> 3
    EXPECT_EQ(IMGGetPixel(dst.get(), 1, y), grey(223));  // 255 * 7 >> 3
    for (int32_t x = 2; x < 14; ++x) EXPECT_EQ(IMGGetPixel(dst.get(), x, y), 0xFFFFFFu);
    EXPECT_EQ(IMGGetPixel(dst.get(), 14, y), grey(223));
    EXPECT_EQ(IMGGetPixel(dst.get(), 15, y), grey(191));
  }
}

TEST(IMGFXGlow, ChannelsClampIndependently) {
  struct Case {
    uint32_t centre, neighbour;
    int32_t shift;
    uint32_t expected;
  };
  // Each channel is the centre plus the neighbour shifted right, capped at 255. In the first row
  // red is 0xF0 + 0xFF, capped to 0xFF, while green and blue add 0. In the last, 0x80 >> 7 = 1 is
  // added to each channel.
  const Case cases[] = {
      {0x00F0F0F0, 0x00FF0000, 0, 0x00FFF0F0},  // only red saturates
      {0x000000F0, 0x000000FF, 0, 0x000000FF},  // blue saturates without carrying into green
      {0x0000F000, 0x0000FF00, 0, 0x0000FF00},
      {0xFF102030, 0xFF000000, 0, 0x00102030},  // top bytes add nothing and are cleared
      {0x00102030, 0x00FFFFFF, 8, 0x00102030},  // a shift of 8 or more adds nothing
      {0x00102030, 0x00FFFFFF, 31, 0x00102030},
      {0x00102030, 0x00808080, 7, 0x00112131},
  };
  for (const Case& c : cases) {
    Image src = makeImage(3, 1), dst = makeImage(3, 1);
    // The neighbour stands directly left of the centre and the pixel on the right stays black, so
    // exactly one tap contributes to the checked value.
    src->pixels[0] = c.neighbour;
    src->pixels[1] = c.centre;
    IMGFXGlow(src.get(), dst.get(), c.shift);
    EXPECT_EQ(dst->pixels[1], c.expected)
        << std::hex << c.centre << " + " << c.neighbour << " >> " << std::dec << c.shift;
  }
}

// ---- The other filters, on one pixel in the middle of a black 9 x 9 image

struct FilterCase {
  const char* name;
  std::function<void(const IMG*, IMG*)> run;
  uint32_t centreGrey;
  // Offsets left out of this map are expected to be black, so a case states the filter's complete
  // response and not a selection of it.
  std::map<std::pair<int32_t, int32_t>, uint32_t> greys;  // offset from the centre -> channel value
};

TEST(IMGFXFilters, OnePixelResponses) {
  // Values round down. Glare3 weighs 1 2 1 over 4: 63, 127, 63. Glare7 gives the centre 2 of 8:
  // 510 >> 3 = 63. Box blurs divide by the window: 255 / 5 = 51, 255 / 9 = 28. Smooth weighs 1 2
  // 1, 2 4 2, 1 2 1 over 16: 15, 31, 63. GlowSpan adds the centre to itself: 64 + 32 = 96. Its
  // INT32_MAX radius must end at the row's borders, and a negative BoxBlurH radius must give a
  // black image.
  const FilterCase cases[] = {
      {"Glare3", IMGFXGlare3, 255, {{{-1, 0}, 63}, {{0, 0}, 127}, {{1, 0}, 63}}},
      {"Glare7",
       IMGFXGlare7,
       255,
       {{{-3, 0}, 31}, {{-2, 0}, 31}, {{-1, 0}, 31}, {{0, 0}, 63}, {{1, 0}, 31}, {{2, 0}, 31}, {{3, 0}, 31}}},
      {"Mean3", IMGFXMean3, 255, {{{-1, 0}, 85}, {{0, 0}, 85}, {{1, 0}, 85}}},
      {"BoxBlurH 2",
       [](const IMG* s, IMG* d) { IMGFXBoxBlurH(s, d, 2); },
       255,
       {{{-2, 0}, 51}, {{-1, 0}, 51}, {{0, 0}, 51}, {{1, 0}, 51}, {{2, 0}, 51}}},
      {"BoxBlurH 0", [](const IMG* s, IMG* d) { IMGFXBoxBlurH(s, d, 0); }, 200, {{{0, 0}, 200}}},
      {"BoxBlur 1",
       [](const IMG* s, IMG* d) { IMGFXBoxBlur(s, d, 1); },
       255,
       {{{-1, -1}, 28},
        {{0, -1}, 28},
        {{1, -1}, 28},
        {{-1, 0}, 28},
        {{0, 0}, 28},
        {{1, 0}, 28},
        {{-1, 1}, 28},
        {{0, 1}, 28},
        {{1, 1}, 28}}},
      {"Smooth",
       IMGFXSmooth,
       255,
       {{{-1, -1}, 15},
        {{0, -1}, 31},
        {{1, -1}, 15},
        {{-1, 0}, 31},
        {{0, 0}, 63},
        {{1, 0}, 31},
        {{-1, 1}, 15},
        {{0, 1}, 31},
        {{1, 1}, 15}}},
      {"Glow7",
       [](const IMG* s, IMG* d) { IMGFXGlow7(s, d, 1); },
       64,
       {{{-3, 0}, 32}, {{-2, 0}, 32}, {{-1, 0}, 32}, {{0, 0}, 64}, {{1, 0}, 32}, {{2, 0}, 32}, {{3, 0}, 32}}},
      {"GlowSquare",
       [](const IMG* s, IMG* d) { IMGFXGlowSquare(s, d, 2); },
       64,
       {{{-1, -1}, 16},
        {{0, -1}, 16},
        {{1, -1}, 16},
        {{-1, 0}, 16},
        {{0, 0}, 64},
        {{1, 0}, 16},
        {{-1, 1}, 16},
        {{0, 1}, 16},
        {{1, 1}, 16}}},
      {"GlowSpan",
       [](const IMG* s, IMG* d) { IMGFXGlowSpan(s, d, 2, 1); },
       64,  // the centre once more, shifted
       {{{-2, 0}, 32}, {{-1, 0}, 32}, {{0, 0}, 96}, {{1, 0}, 32}, {{2, 0}, 32}}},
      {"GlowSpan wide",
       [](const IMG* s, IMG* d) { IMGFXGlowSpan(s, d, INT32_MAX, 2); },
       64,
       {{{-4, 0}, 16},
        {{-3, 0}, 16},
        {{-2, 0}, 16},
        {{-1, 0}, 16},
        {{0, 0}, 80},
        {{1, 0}, 16},
        {{2, 0}, 16},
        {{3, 0}, 16},
        {{4, 0}, 16}}},
      {"BoxBlurH negative", [](const IMG* s, IMG* d) { IMGFXBoxBlurH(s, d, -1); }, 255, {}},
  };
  for (const FilterCase& c : cases) {
    // The destination starts as neither black nor an expected grey, so a pixel the filter fails to
    // write shows up as a difference, even where the right answer is black.
    Image src = makeImage(9, 9), dst = makeImage(9, 9, 0x123456);
    // The middle of a 9 x 9 image has four pixels on each side, so the widest response in the
    // table, offsets -4 to 4, fills the row exactly.
    IMGSetPixel(src.get(), 4, 4, grey(c.centreGrey));
    c.run(src.get(), dst.get());
    std::map<std::pair<int32_t, int32_t>, uint32_t> expected;
    for (const auto& [offset, value] : c.greys) expected[{4 + offset.first, 4 + offset.second}] = grey(value);
    EXPECT_EQ(changed(dst.get()), expected) << c.name;
  }
}

TEST(IMGFXFilters, SmoothOfAWhite3x3KeepsTheCentreWhite) {
  Image src = makeImage(3, 3, 0xFFFFFF), dst = makeImage(3, 3);
  IMGFXSmooth(src.get(), dst.get());
  // All sixteen sixteenths lie inside the image only here: 16 * 255 >> 4 = 255. At the border the
  // missing taps count as black and the divisor is not reduced.
  EXPECT_EQ(IMGGetPixel(dst.get(), 1, 1), 0xFFFFFFu);
  EXPECT_EQ(IMGGetPixel(dst.get(), 0, 0), grey(143));  // (4 + 2 + 2 + 1) * 255 >> 4
  EXPECT_EQ(IMGGetPixel(dst.get(), 1, 0), grey(191));  // 12 * 255 >> 4
}

TEST(IMGFXFilters, OutputHasTheSourceSize) {
  // The fill of 7 marks what the filters leave alone. It is neither white nor any grey these calls
  // produce.
  Image src = makeImage(4, 3, 0xFFFFFF), small = makeImage(2, 2, 7), large = makeImage(6, 5, 7);
  IMGFXGlow(src.get(), small.get(), 3);
  EXPECT_TRUE(changed(small.get(), 0xFFFFFF).empty());  // the part of src it holds, the rest dropped
  IMGFXGlare(src.get(), large.get());
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 6; ++x)
      if (x >= 4 || y >= 3) {
        EXPECT_EQ(IMGGetPixel(large.get(), x, y), 7u) << x << "," << y;
      }
  // Column 0 still sees its two right neighbours in the source and nothing on its left, hence 6 *
  // 255 >> 3. The larger destination does not change how the source's borders are treated.
  EXPECT_EQ(IMGGetPixel(large.get(), 0, 0), grey(191));
}

TEST(IMGFXFilters, RefusalsReportToIMGFX) {
  Image img = makeImage(4, 4, 0x808080), out = makeImage(4, 4, 5);
  // Covers a null source, a null destination and a negative shift or radius. The calls with a
  // destination share `out`, so one check after the loop shows that no refused call wrote to it.
  const std::function<void()> refused[] = {
      [&] { IMGFXGlow(nullptr, out.get(), 3); },
      [&] { IMGFXGlow(img.get(), nullptr, 3); },
      [&] { IMGFXGlow(img.get(), out.get(), -1); },
      [&] { IMGFXGlare(nullptr, out.get()); },
      [&] { IMGFXGlare3(img.get(), nullptr); },
      [&] { IMGFXGlare7(nullptr, out.get()); },
      [&] { IMGFXMean3(nullptr, out.get()); },
      [&] { IMGFXSmooth(img.get(), nullptr); },
      [&] { IMGFXBoxBlurH(nullptr, out.get(), 1); },
      [&] { IMGFXBoxBlur(img.get(), out.get(), -1); },
      [&] { IMGFXGlow7(img.get(), out.get(), -2); },
      [&] { IMGFXGlowSquare(nullptr, out.get(), 1); },
      [&] { IMGFXGlowSpan(img.get(), out.get(), 1, -1); },
  };
  for (const auto& call : refused) EXPECT_EQ(reported(call), "IMGFX error\n");
  EXPECT_EQ(changed(out.get(), 5).size(), 0u);
}

// ---- Fast paths against the per-pixel definitions

struct Size {
  int32_t w, h;
};
// Widths below 5 are narrower than the five-pixel window, so the left and right border handling
// meet in the same pixels. The longer rows leave room for whole blocks as well as a remainder.
const Size SIZES[] = {{1, 1},  {1, 7},  {7, 1},  {2, 3},  {3, 2},  {4, 4},  {5, 5},  {6, 1},   {9, 2},
                      {10, 3}, {11, 2}, {12, 1}, {13, 2}, {16, 2}, {17, 3}, {20, 1}, {31, 17}, {256, 256}};

// Glow at each shift and glare through one row kernel, against the definition.
void expectRowsMatchTheDefinition(const IMG* src, imgk::RowKernels kernels, const std::string& what) {
  const int32_t w = src->width, h = src->height;
  // Shift 0 adds the neighbours whole, 7 leaves just their top bit, and 8 or more must add
  // nothing. With 40 the count exceeds the word's 32 bits, where a plain C++ shift is undefined,
  // so a kernel has to treat it apart.
  for (int32_t s : {0, 1, 3, 7, 8, 9, 40}) {
    // Both outputs start from the same fill, so a pixel skipped by the row kernel but written by
    // the definition makes the comparison fail.
    Image fast = makeImage(w, h, 0xDEADBEEF), slow = makeImage(w, h, 0xDEADBEEF);
    imgk::glowRows(src, fast.get(), s, kernels);
    imgk::glowPixels(src, slow.get(), s);
    EXPECT_TRUE(IMGEqual(fast.get(), slow.get())) << what << ": glow, shift " << s;
  }
  Image fast = makeImage(w, h, 0xDEADBEEF), slow = makeImage(w, h, 0xDEADBEEF);
  imgk::glareRows(src, fast.get(), kernels);
  imgk::glarePixels(src, slow.get());
  EXPECT_TRUE(IMGEqual(fast.get(), slow.get())) << what << ": glare";
}

TEST(IMGFXFastPath, EveryRowKernelMatchesTheDefinitionOnRandomImages) {
  std::mt19937 gen(1912);
  std::vector<Size> sizes(std::begin(SIZES), std::end(SIZES));
  for (int32_t w = 1; w <= 40; ++w) sizes.push_back({w, 3});  // every way a row ends in a block
  for (const Size& size : sizes) {
    // The image is drawn once for each size, outside the kernel loop, so the kernels are all
    // judged on identical input.
    Image src = randomImage(gen, size.w, size.h);
    for (const auto& [kernels, name] : rowKernelsHere())
      expectRowsMatchTheDefinition(src.get(), kernels,
                                   std::string(name) + " " + std::to_string(size.w) + "x" + std::to_string(size.h));
  }
}

// Glare's byte blocks round four averages up and take one back when any of
// them had an odd sum; channels next to 0, 128 and 255 and small odd and even
// ones meet every way they can carry. Windows of five pixels side by side (16
// to a row of 80) each give their centre one (a, b, c, d, e) of the set in
// every channel, and every five of the set appear.
TEST(IMGFXFastPath, EveryRowKernelMatchesTheDefinitionOnEveryMixOfCarryingChannels) {
  const uint32_t values[] = {0, 1, 2, 3, 126, 127, 128, 129, 253, 254, 255};
  // N must equal the number of entries in `values`. There are 161051 tuples, placed 48 to a row,
  // so the height is rounded up to 3356; the last row holds 11 windows and is black after them.
  constexpr int32_t N = 11, TUPLES = N * N * N * N * N, WINDOWS = 16 * 3;  // windows of a row, by channel
  Image src = makeImage(16 * 5, (TUPLES + WINDOWS - 1) / WINDOWS);
  for (int32_t t = 0; t < TUPLES; ++t) {
    // Windows 0 to 15 use the lowest byte, 16 to 31 the next and 32 to 47 the third. Tuple 70 goes
    // to row 1, window 22, channel 1, from x = 30. Its base-11 digits, lowest first, are 4, 6, 0,
    // 0, 0, giving 126, 128, 0, 0, 0.
    const int32_t window = t % WINDOWS, channel = window / 16;
    uint32_t* taps = src->pixels + static_cast<size_t>(t / WINDOWS) * 80 + (window % 16) * 5;
    // Three tuples share each group of five pixels, one for each channel, so the value is merged
    // with |=. An assignment would erase the channels placed earlier.
    for (int32_t i = 0, digits = t; i < 5; ++i, digits /= N) taps[i] |= values[digits % N] << (8 * channel);
  }
  for (const auto& [kernels, name] : rowKernelsHere()) expectRowsMatchTheDefinition(src.get(), kernels, name);
}

TEST(IMGFXFastPath, DestinationOfAnotherSizeMatchesTheDefinition) {
  std::mt19937 gen(77);
  // The destination is narrower but taller, wider but shorter, or smaller or larger both ways, so
  // columns and rows are clipped independently.
  const Size pairs[][2] = {{{9, 6}, {5, 8}}, {{5, 8}, {9, 6}}, {{3, 3}, {1, 1}}, {{1, 1}, {4, 4}}, {{40, 3}, {39, 4}}};
  for (const auto& pair : pairs) {
    Image src = randomImage(gen, pair[0].w, pair[0].h);
    Image fast = randomImage(gen, pair[1].w, pair[1].h);
    // The copy has to come before the first filter: both destinations then hold the same random
    // pixels, and those beyond the source must still agree afterwards.
    Image slow(IMGCopy(fast.get()));
    IMGFXGlow(src.get(), fast.get(), 2);
    imgk::glowPixels(src.get(), slow.get(), 2);
    ASSERT_TRUE(IMGEqual(fast.get(), slow.get()));
    IMGFXGlare(src.get(), fast.get());
    imgk::glarePixels(src.get(), slow.get());
    ASSERT_TRUE(IMGEqual(fast.get(), slow.get()));
  }
}

// In place, each pixel already sees the new values of the two to its right
// (rows run right to left) and the old ones to its left. One blue row
// 0 0 0 0 64; apart, glow 1 gives 0 0 32 32 64 and glare 0 0 8 8 32.
TEST(IMGFXFastPath, InPlaceFilteringFollowsTheVisitingOrder) {
  struct Case {
    const char* name;
    std::function<void(IMG*)> filter;
    std::vector<uint32_t> expected;
  };
  // Glow, from the right: 64; 64 >> 1 = 32; 16 + 32 = 48; 24 + 16 = 40; 20 + 24 = 44. Glare: 64 *
  // 4 >> 3 = 32; 32 >> 3 = 4; (4 + 32) >> 3 = 4; (4 + 4) >> 3 = 1; (1 + 4) >> 3 = 0. A kernel that
  // loads a block before storing its neighbours would give other numbers.
  const Case cases[] = {
      {"glow", [](IMG* img) { IMGFXGlow(img, img, 1); }, {44, 40, 48, 32, 64}},
      {"glare", [](IMG* img) { IMGFXGlare(img, img); }, {0, 1, 4, 4, 32}},
  };
  for (const Case& c : cases) {
    Image img = makeImage(5, 1);
    img->pixels[4] = 64;
    c.filter(img.get());
    EXPECT_EQ(std::vector<uint32_t>(img->pixels, img->pixels + 5), c.expected) << c.name;
  }
}

// ---- Spans

TEST(IMGFXSpans, ClipToTheImage) {
  struct Case {
    bool row;
    // For a row, `at` is y and a0 to a1 are x positions; for a column the roles swap. Both ends
    // are included: 5 to 5 sets one pixel, and 9 to 12 on a width of 10 sets only x = 9. The
    // INT32_MIN to INT32_MAX case has a length beyond int32_t, so the ends must be clipped before
    // a length is taken.
    int32_t at, a0, a1;
    size_t expected;  // pixels set
  };
  const Case cases[] = {
      {true, 6, 0, 9, 0},                                // y = height
      {true, -1, 0, 9, 0},     {true, 2, -5, 1000, 10},  // the whole row
      {true, 2, 3, 2, 0},                                // start beyond the end
      {true, 2, 9, 12, 1},     {true, 2, 10, 12, 0},
      {false, 10, 0, 5, 0},  // x = width
      {false, 3, -5, 1000, 6}, {false, 3, INT32_MIN, INT32_MAX, 6},
      {false, 0, 5, 5, 1},
  };
  for (const Case& c : cases) {
    Image img = makeImage(10, 6);
    if (c.row) {
      IMGFXHLine(img.get(), c.at, c.a0, c.a1, 0xABCDEF);
    } else {
      IMGFXVLine(img.get(), c.at, c.a0, c.a1, 0xABCDEF);
    }
    const auto set = changed(img.get());
    EXPECT_EQ(set.size(), c.expected) << c.row << " " << c.at << " " << c.a0 << ".." << c.a1;
    for (const auto& [pos, value] : set) {
      EXPECT_EQ(value, 0xABCDEFu);
      // The count alone would accept a span in the wrong place; this ties each set pixel to the
      // requested row or column.
      EXPECT_EQ(c.row ? pos.second : pos.first, c.at);
    }
  }
  EXPECT_EQ(reported([] { IMGFXHLine(nullptr, 0, 0, 1, 1); }), "IMGFX error\n");
  EXPECT_EQ(reported([] { IMGFXVLineBlend(nullptr, 0, 0, 1, 1, 128); }), "IMGFX error\n");
}

TEST(IMGFXSpans, BlendWeights) {
  struct Case {
    uint32_t pixel, colour;
    int32_t alpha;
    uint32_t expected;
  };
  // The colour weighs alpha / 256 and the pixel the rest, so 256, not 255, gives the pure colour.
  // At 128, 0xFF becomes 0x7F and 3 becomes 1. Alpha 0 still stores the pixel, which is how its
  // top byte gets cleared.
  const Case cases[] = {
      {0x123456, 0xFFFFFF, 0, 0x123456},                                         // keeps the pixel
      {0x123456, 0xA1B2C3, 256, 0xA1B2C3},                                       // gives the colour
      {0x000000, 0xFF7F03, 128, 0x7F3F01},                                       // halves each channel, rounding down
      {0xFFFFFF, 0x000000, 128, 0x7F7F7F}, {0xFF000000, 0x000000, 0, 0x000000},  // the top byte is not kept
  };
  for (const Case& c : cases) {
    Image img = makeImage(3, 4, c.pixel);
    // The column covers x = 1 in all four rows and the row span just (2, 0). They don't overlap,
    // so no pixel is blended twice, and (0, 0) and (2, 1) next to them must stay as they were.
    IMGFXVLineBlend(img.get(), 1, 0, 3, c.colour, c.alpha);
    IMGFXHLineBlend(img.get(), 0, 2, 2, c.colour, c.alpha);
    for (int32_t y = 0; y < 4; ++y) EXPECT_EQ(IMGGetPixel(img.get(), 1, y), c.expected) << std::hex << c.pixel;
    EXPECT_EQ(IMGGetPixel(img.get(), 2, 0), c.expected);
    EXPECT_EQ(IMGGetPixel(img.get(), 0, 0), c.pixel);
    EXPECT_EQ(IMGGetPixel(img.get(), 2, 1), c.pixel);
  }
}

// ---- Copies of the IMG drawing

TEST(IMGFXCopies, DrawLikeIMGAndReportToIMGFX) {
  // Both images go through the same calls in the same order, and each step draws over the earlier
  // ones. The single comparison at the end therefore covers the whole sequence, but doesn't tell
  // which call differed.
  Image a = makeImage(20, 20, 0x404040), b = makeImage(20, 20, 0x404040);
  IMGFade(a.get(), 0x101010), IMGFXFade(b.get(), 0x101010);
  IMGFillRect(a.get(), 1, 2, 5, 3, 0xFF), IMGFXFillRect(b.get(), 1, 2, 5, 3, 0xFF);
  IMGRect(a.get(), 3, 3, 9, 6, 0xFF00), IMGFXRect(b.get(), 3, 3, 9, 6, 0xFF00);
  IMGCircle(a.get(), 10, 10, 12, 0xFF0000), IMGFXCircle(b.get(), 10, 10, 12, 0xFF0000);
  // This rectangle and the line below reach outside the 20 x 20 image, so the copies must also
  // agree on clipping.
  IMGInvertRect(a.get(), -3, 5, 9, 40), IMGFXInvertRect(b.get(), -3, 5, 9, 40);
  IMGClipLine(a.get(), -30, 7, 41, 2, 0x123), IMGFXClipLine(b.get(), -30, 7, 41, 2, 0x123);
  IMGInvert(a.get()), IMGFXInvert(b.get());
  EXPECT_TRUE(IMGEqual(a.get(), b.get()));

  int32_t* fromIMG = IMGLinePoints(-3, 4, 9, -1);
  int32_t* fromFX = IMGFXLinePoints(-3, 4, 9, -1);
  ASSERT_NE(fromIMG, nullptr);
  ASSERT_NE(fromFX, nullptr);
  // Element 0 holds the number of values after it, so the array is 1 + that many long. The null
  // checks must come first, because the count is read through the pointer. Both arrays belong to
  // the caller and are released with std::free.
  EXPECT_EQ(std::vector<int32_t>(fromIMG, fromIMG + fromIMG[0] + 1),
            std::vector<int32_t>(fromFX, fromFX + fromFX[0] + 1));
  std::free(fromIMG);
  std::free(fromFX);

  // Each call must print its message exactly once. The last one asks for a line across 2^32 x
  // positions, more than an int32_t count can express, and must return null.
  const std::function<void()> refused[] = {
      [] { IMGFXFade(nullptr, 1); },
      [&] { IMGFXFillRect(a.get(), 18, 0, 5, 1, 1); },
      [&] { IMGFXRect(a.get(), 0, 0, 0, 1, 1); },
      [&] { IMGFXCircle(a.get(), 20, 0, 5, 1); },
      [] { IMGFXInvert(nullptr); },
      [] { IMGFXInvertRect(nullptr, 0, 0, 1, 1); },
      [] { IMGFXClipLine(nullptr, 0, 0, 0, 0, 1); },  // one point, one refused store
      [] { EXPECT_EQ(IMGFXLinePoints(INT32_MIN, 0, INT32_MAX, 1), nullptr); },
  };
  for (const auto& call : refused) EXPECT_EQ(reported(call), "IMGFX error\n");
}

}  // namespace
}  // namespace praxi
