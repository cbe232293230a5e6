// IMG: storage, pixel access, lines, shapes and whole-image colour.
#include "imaging/IMG.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Owned.h"
#include "imaging/IMGReference.h"

#include "TestImage.h"

namespace praxi {
namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

// The non-black pixels of an image, row by row.
Points litPixels(const IMG* img) {
  // A pixel counts as lit when its whole word is non-zero, so one with nothing but its top byte
  // set is listed too. The scan goes by y and then x, the order that sorted() produces, which lets
  // the two lists be compared directly.
  Points lit;
  for (int32_t y = 0; y < img->height; ++y)
    for (int32_t x = 0; x < img->width; ++x)
      if (IMGGetPixel(img, x, y) != 0) lit.emplace_back(x, y);
  return lit;
}

Points sorted(Points p) {
  // Both pairs are swapped so that y is compared before x. (5, 0) thus comes before (0, 1), as in
  // litPixels. Duplicates stay in the list, so a caller whose points may repeat has to remove them
  // first.
  std::sort(p.begin(), p.end(),
            [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
  return p;
}

// Runs f with the reporter switched on and returns what it printed.
template <class F>
std::string reported(F f) {
  // The flag and the capture bracket f, and the flag is back at 0 before the text is collected.
  // Googletest allows one stdout capture at a time, so f must not call reported itself.
  IMGDebug = 1;
  testing::internal::CaptureStdout();
  f();
  IMGDebug = 0;
  return testing::internal::GetCapturedStdout();
}

bool bothEndsInside(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // The upper bounds are exclusive: in an image 7 wide, x = 6 is inside and x = 7 is not.
  return x0 >= 0 && x0 < w && y0 >= 0 && y0 < h && x1 >= 0 && x1 < w && y1 >= 0 && y1 < h;
}

// ---- Storage

TEST(IMGStorage, NewIsBlack16x16) {
  Image img(IMGNew());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width, 16);
  EXPECT_EQ(img->height, 16);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(img->pixels[i], 0u);
}

TEST(IMGStorage, SetSizeReplacesPixelsWithBlack) {
  Image img = makeImage(3, 2);
  // One lit pixel in the old 3x2 image makes the later emptiness check meaningful: had its words
  // been carried over, litPixels would find them.
  IMGSetPixel(img.get(), 1, 1, 0x123456);
  IMGSetSize(img.get(), 5, 4);
  EXPECT_EQ(img->width, 5);
  EXPECT_EQ(img->height, 4);
  EXPECT_TRUE(litPixels(img.get()).empty());
}

TEST(IMGStorage, NegativeSizeIsRefusedAndChangesNothing) {
  Image img = makeImage(3, 2);
  IMGSetPixel(img.get(), 1, 1, 7);
  // Each dimension is negative in turn with the other valid, so a check of just one of them would
  // be caught.
  EXPECT_EQ(reported([&] { IMGSetSize(img.get(), -1, 4); }), "IMG error\n");
  EXPECT_EQ(reported([&] { IMGSetSize(img.get(), 4, -1); }), "IMG error\n");
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  EXPECT_EQ(IMGGetPixel(img.get(), 1, 1), 7u);
}

TEST(IMGStorage, EmptyImagesAreEqualAndCopyNothing) {
  Image a = makeImage(0, 0), b = makeImage(0, 0);
  EXPECT_TRUE(IMGEqual(a.get(), b.get()));
  // An empty report matters here: a size of zero is valid and must not be mistaken for a missing
  // image or a refused size.
  EXPECT_EQ(reported([&] { IMGCopyTo(a.get(), b.get()); }), "");
  EXPECT_EQ(reported([&] { IMGClear(a.get()); }), "");
  Image c(IMGCopy(a.get()));
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(IMGEqual(a.get(), c.get()));
}

TEST(IMGStorage, CopyToRefusesSizeMismatchAndKeepsDestination) {
  // The widths agree and the heights differ by one row, so comparing widths alone would let this
  // copy through and write 256 words past the end of dst.
  Image src = makeImage(256, 256), dst = makeImage(256, 255);
  IMGSetPixel(src.get(), 0, 0, 1);
  IMGSetPixel(dst.get(), 0, 0, 2);
  EXPECT_EQ(reported([&] { IMGCopyTo(src.get(), dst.get()); }), "IMG error\n");
  EXPECT_EQ(IMGGetPixel(dst.get(), 0, 0), 2u);
  EXPECT_EQ(reported([&] { IMGCopyTo(nullptr, dst.get()); }), "IMG error\n");
}

TEST(IMGStorage, CopyAndCopyToReproduceEveryWord) {
  Image src = makeImage(7, 5);
  // Word i is i times 0x01010203, so the 35 words are all different, and from i = 1 on the top
  // byte is non-zero. A copy that misplaced words or dropped the top byte would fail the
  // comparison.
  for (int i = 0; i < 35; ++i) src->pixels[i] = 0x01000000u * i + 0x010203u * i;
  Image copy(IMGCopy(src.get()));
  ASSERT_NE(copy, nullptr);
  // The copy must have its own pixel array; a shared one would pass the equality check below while
  // later writes to one image showed in the other.
  EXPECT_NE(copy->pixels, src->pixels);
  EXPECT_TRUE(IMGEqual(src.get(), copy.get()));
  Image dst = makeImage(7, 5);
  IMGCopyTo(src.get(), dst.get());
  EXPECT_TRUE(IMGEqual(src.get(), dst.get()));
  EXPECT_EQ(IMGCopy(nullptr), nullptr);
}

TEST(IMGStorage, EqualComparesSizeAndWholeWords) {
  Image a = makeImage(2, 3), b = makeImage(3, 2);
  EXPECT_FALSE(IMGEqual(a.get(), b.get()));  // same six words, other shape
  Image black = makeImage(1, 1), topByte = makeImage(1, 1);
  // The two pixels have the same colour channels and differ in the top byte alone, which still has
  // to make the images unequal.
  topByte->pixels[0] = 0x01000000u;
  EXPECT_FALSE(IMGEqual(black.get(), topByte.get()));
  EXPECT_EQ(reported([&] { EXPECT_FALSE(IMGEqual(a.get(), nullptr)); }), "IMG error\n");
}

TEST(IMGStorage, FreeNullsThePointerAndRefusesTwice) {
  // A bare pointer is used because the test calls IMGFree itself and then reads the variable.
  // IMGFree takes the variable's address, and the null it leaves there is what makes the second
  // call a reported refusal.
  IMG* img = IMGNew();
  IMGFree(&img);
  EXPECT_EQ(img, nullptr);
  EXPECT_EQ(reported([&] { IMGFree(&img); }), "IMG error\n");
  EXPECT_EQ(reported([&] { IMGFree(nullptr); }), "IMG error\n");
}

TEST(IMGStorage, ClearTouchesExactlyWidthTimesHeightWords) {
  // Twelve words belong to the 3x4 image and one guard word lies on each side. The image points at
  // words[1], so words[0] and words[13] show a clear that starts too early or runs too long. The
  // vector keeps ownership of the memory.
  std::vector<uint32_t> words(3 * 4 + 2, 0xABCDEFu);
  IMG img{3, 4, words.data() + 1};
  IMGClear(&img);
  EXPECT_EQ(words.front(), 0xABCDEFu);
  EXPECT_EQ(words.back(), 0xABCDEFu);
  for (size_t i = 1; i + 1 < words.size(); ++i) EXPECT_EQ(words[i], 0u) << i;
}

TEST(IMGStorage, MissingPixelArrayIsRefusedNotTouched) {
  IMG img{4, 4, nullptr};  // as left by a failed allocation
  EXPECT_EQ(reported([&] { IMGClear(&img); }), "IMG error\n");
  EXPECT_EQ(reported([&] { IMGSetPixel(&img, 1, 1, 5); }), "IMG error\n");
  EXPECT_EQ(reported([&] { EXPECT_EQ(IMGGetPixel(&img, 1, 1), 0u); }), "IMG error\n");
  EXPECT_EQ(reported([&] { IMGFade(&img, 0x101010); }), "IMG error\n");
  EXPECT_EQ(reported([&] { EXPECT_EQ(IMGCopy(&img), nullptr); }), "IMG error\n");
  // This image has a valid array, so each of the two copies below has exactly one bad side: first
  // the destination, then the source.
  Image other = makeImage(4, 4);
  EXPECT_EQ(reported([&] { IMGCopyTo(other.get(), &img); }), "IMG error\n");
  EXPECT_EQ(reported([&] { IMGCopyTo(&img, other.get()); }), "IMG error\n");
}

// ---- Pixel access

TEST(IMGPixels, OutsideReadsZeroAndWritesAreDroppedSilently) {
  Image img = makeImage(4, 3);
  // The first four points lie just past each edge in turn. The last pairs the extreme values, for
  // which an index computed as x + y * width before the range check would overflow.
  const std::pair<int32_t, int32_t> outside[] = {{4, 0}, {0, 3}, {-1, 0}, {0, -1}, {INT32_MIN, INT32_MAX}};
  for (const auto& at : outside) {
    EXPECT_EQ(reported([&] { IMGSetPixel(img.get(), at.first, at.second, 0xFFFFFF); }), "");
    EXPECT_EQ(IMGGetPixel(img.get(), at.first, at.second), 0u);
  }
  EXPECT_TRUE(litPixels(img.get()).empty());
  // (3, 2) is the last pixel, at index 3 + 2 * 4 = 11. The top byte set here has to survive both
  // the store and the read.
  IMGSetPixel(img.get(), 3, 2, 0x01FFFFFFu);
  EXPECT_EQ(img->pixels[3 + 2 * 4], 0x01FFFFFFu);
  EXPECT_EQ(IMGGetPixel(img.get(), 3, 2), 0x01FFFFFFu);
  EXPECT_EQ(reported([] { EXPECT_EQ(IMGGetPixel(nullptr, 0, 0), 0u); }), "IMG error\n");
}

// ---- Lines

struct LineCase {
  int32_t x0, y0, x1, y1;
  Points expected;  // in drawing order
};

// The expected points follow from an error term that starts at half the longer extent. For 0,0 to
// 4,1 it starts at 2 and falls by 1 per column; it reaches 0 after the second step, so y moves to
// 1 at x = 2. Walked from the other end, the same rule changes y at x = 2 as well, which gives
// that column y = 0 instead.
const LineCase LINE_CASES[] = {
    {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
    {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},  // backwards picks other middle pixels
    {0, 0, 1, 3, {{0, 0}, {1, 1}, {1, 2}, {1, 3}}},
    {0, 0, 5, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {3, 3, 3, 3, {{3, 3}}},
    {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
    {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
    {0, 0, 1, 0, {{0, 0}, {1, 0}}},
};

TEST(IMGLines, BresenhamPixelListsAgreeAcrossAllThreeForms) {
  for (const LineCase& c : LINE_CASES) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    // The array holds a count followed by x, y pairs. The count is of coordinate values, not
    // points, and the caller releases the array with std::free.
    int32_t* values = IMGLinePoints(c.x0, c.y0, c.x1, c.y1);
    ASSERT_NE(values, nullptr);
    // This must stop the test on a mismatch, because the loop below relies on values[0] for how
    // far to read.
    ASSERT_EQ(values[0], static_cast<int32_t>(2 * c.expected.size()));
    Points listed;
    for (int32_t i = 0; i < values[0]; i += 2) listed.emplace_back(values[1 + i], values[2 + i]);
    std::free(values);
    EXPECT_EQ(listed, c.expected);

    // The largest coordinate in the table is 5, so every case fits an 8x8 image and the unclipped
    // and clipped forms must draw the same pixels.
    Image fast = makeImage(8, 8), clipped = makeImage(8, 8);
    IMGLine(fast.get(), c.x0, c.y0, c.x1, c.y1, 0xFFFFFF);
    IMGClipLine(clipped.get(), c.x0, c.y0, c.x1, c.y1, 0xFFFFFF);
    // An image does not record drawing order, so the expected points are put into row order first.
    // The list check above has already covered the order itself.
    EXPECT_EQ(litPixels(fast.get()), sorted(c.expected));
    EXPECT_EQ(litPixels(clipped.get()), sorted(c.expected));
  }
}

TEST(IMGLines, LinePointsValueLayout) {
  int32_t* v = IMGLinePoints(0, 0, 3, 0);
  ASSERT_NE(v, nullptr);
  // Four points make eight values, and with the count in front that is nine entries to read.
  EXPECT_EQ(std::vector<int32_t>(v, v + 9), (std::vector<int32_t>{8, 0, 0, 1, 0, 2, 0, 3, 0}));
  std::free(v);
  v = IMGLinePoints(0, 0, 1, 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(std::vector<int32_t>(v, v + 5), (std::vector<int32_t>{4, 0, 0, 1, 0}));
  std::free(v);
}

TEST(IMGLines, LinePointsRefusesAListWhoseCountCannotBeStored) {
  // This line has 2^32 points and so 2^33 values, far more than the int32_t count in the first
  // entry can hold.
  EXPECT_EQ(reported([] { EXPECT_EQ(IMGLinePoints(INT32_MIN, 0, INT32_MAX, 0), nullptr); }), "IMG error\n");
}

TEST(IMGLines, UncheckedLineNeedsBothEndsInside) {
  Image img = makeImage(8, 8);
  // Every line here has one end inside the 8x8 image and the other just past an edge. IMGLine must
  // drop the whole line without a report, not draw the part that would be visible.
  const int32_t outside[][4] = {{0, 0, 8, 3}, {-1, 0, 5, 5}, {2, 2, 2, 8}, {3, -1, 3, 4}};
  for (const auto& l : outside) {
    EXPECT_EQ(reported([&] { IMGLine(img.get(), l[0], l[1], l[2], l[3], 0xFFFFFF); }), "");
    EXPECT_TRUE(litPixels(img.get()).empty());
  }
  IMGLine(nullptr, 0, 0, 1, 1, 1);  // no image: nothing drawn, nothing reported
  // The end at x = 8 is outside as well, but the clipping form draws the eight pixels that fall in
  // the image.
  IMGClipLine(img.get(), 0, 0, 8, 0, 0xFFFFFF);
  EXPECT_EQ(litPixels(img.get()), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));
}

TEST(IMGLines, ClipLineWithoutImageReportsOncePerPoint) {
  // The line covers four columns and so has four points, each reported separately, as when every
  // point goes through IMGSetPixel.
  std::string printed = reported([] { IMGClipLine(nullptr, 0, 0, 3, 1, 1); });
  EXPECT_EQ(printed, "IMG error\nIMG error\nIMG error\nIMG error\n");
}

// Lines whose ends lie far apart: the visible part is that of the true line.
TEST(IMGLines, FarOutsideEndsClipToTheTrueLine) {
  // The value fits in int32_t, but the distance from -big to big is 4000000000 and does not, so
  // 32-bit differences would overflow.
  const int32_t big = 2000000000;
  Image img = makeImage(16, 16);
  IMGClipLine(img.get(), -big, 5, big, 5, 0xFFFFFF);  // row 5, whole width
  IMGClipLine(img.get(), 9, big, 9, -big, 0xFFFFFF);  // column 9, whole height
  Points expected;
  for (int32_t i = 0; i < 16; ++i) expected.emplace_back(i, 5), expected.emplace_back(9, i);
  // Row 5 and column 9 cross at (9, 5), which is therefore listed twice, while litPixels lists it
  // once. std::unique removes only adjacent equals, hence the sort before it; 31 points remain.
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  EXPECT_EQ(litPixels(img.get()), sorted(expected));

  // x-major over 2e9 columns stepping twice: at -5e8 and 5e8, so y = 1 here.
  Image shallow = makeImage(16, 16);
  IMGClipLine(shallow.get(), -1000000000, 0, 1000000000, 2, 0xFFFFFF);
  Points row1;
  for (int32_t x = 0; x < 16; ++x) row1.emplace_back(x, 1);
  EXPECT_EQ(litPixels(shallow.get()), row1);

  Image diagonal = makeImage(16, 16);
  // Both coordinates start equal and cover the same distance, so x equals y at each point although
  // neither end is near the image.
  IMGClipLine(diagonal.get(), INT32_MAX, INT32_MAX, -big, -big, 0xFFFFFF);
  Points main;
  for (int32_t i = 0; i < 16; ++i) main.emplace_back(i, i);
  EXPECT_EQ(litPixels(diagonal.get()), main);
}

// The clipped walk against the plain per-point walk, on random sizes and lines
// that start and end inside, near or far outside.
TEST(IMGLines, ClipLineMatchesPerPointWalkOnRandomLines) {
  std::mt19937 gen(912);
  const int32_t sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {7, 5}, {16, 16}, {33, 17}, {256, 256}};
  for (const auto& s : sizes) {
    Image fast = makeImage(s[0], s[1]), slow = makeImage(s[0], s[1]);
    for (int i = 0; i < 3000; ++i) {
      // The reach cycles with i: ends close to the image, at a moderate distance, and far away.
      // For the 7x5 image a reach of 3 gives coordinates from -3 to 10.
      const int32_t reach = (i % 3 == 0) ? 3 : (i % 3 == 1) ? 40 : 5000;
      std::uniform_int_distribution<int32_t> coord(-reach, std::max(s[0], s[1]) + reach);
      const int32_t x0 = coord(gen), y0 = coord(gen), x1 = coord(gen), y1 = coord(gen);
      // Colours run from 1 to 3000, so no line is drawn in black and each differs from those
      // before it; a pixel wrongly drawn or left alone shows up even where lines overlap.
      const uint32_t colour = static_cast<uint32_t>(i + 1);
      IMGClipLine(fast.get(), x0, y0, x1, y1, colour);
      reference::clipLine(slow.get(), x0, y0, x1, y1, colour);
      // Both images accumulate lines and are compared after each one, so the failure message names
      // the line that first made them differ.
      ASSERT_TRUE(IMGEqual(fast.get(), slow.get()))
          << s[0] << "x" << s[1] << ": " << x0 << "," << y0 << " -> " << x1 << "," << y1;
      // IMGLine draws nothing when an end is outside, so it can be held to the reference only
      // here. Fresh images keep earlier lines from hiding a difference.
      if (bothEndsInside(s[0], s[1], x0, y0, x1, y1)) {
        Image direct = makeImage(s[0], s[1]), walked = makeImage(s[0], s[1]);
        IMGLine(direct.get(), x0, y0, x1, y1, colour);
        reference::clipLine(walked.get(), x0, y0, x1, y1, colour);
        ASSERT_TRUE(IMGEqual(direct.get(), walked.get()));
      }
    }
  }
}

// ---- Shapes

TEST(IMGShapes, FillRectIsAllOrNothing) {
  Image img = makeImage(8, 6);
  // The first two overrun the right and bottom edges: 5 + 4 = 9 in a width of 8, and 3 + 4 = 7 in
  // a height of 6. In the last, x + w exceeds INT32_MAX, so a 32-bit sum could wrap negative and
  // pass a simple bounds test.
  const int32_t refused[][4] = {{5, 1, 4, 2}, {1, 3, 2, 4}, {-1, 0, 2, 2}, {0, -1, 2, 2},
                                {8, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 1, 0},  {2, 2, INT32_MAX, 1}};
  for (const auto& r : refused) {
    EXPECT_EQ(reported([&] { IMGFillRect(img.get(), r[0], r[1], r[2], r[3], 0xFFFFFF); }), "IMG error\n");
    EXPECT_EQ(reported([&] { IMGRect(img.get(), r[0], r[1], r[2], r[3], 0xFFFFFF); }), "IMG error\n");
  }
  EXPECT_TRUE(litPixels(img.get()).empty());
  // 5 + 3 = 8 and 4 + 2 = 6 meet the edges exactly, the largest rectangle that still fits from
  // this corner.
  IMGFillRect(img.get(), 5, 4, 3, 2, 0xFFFFFF);
  EXPECT_EQ(litPixels(img.get()), (Points{{5, 4}, {6, 4}, {7, 4}, {5, 5}, {6, 5}, {7, 5}}));
}

TEST(IMGShapes, RectOutline) {
  Image img = makeImage(8, 8);
  IMGRect(img.get(), 3, 3, 1, 1, 0xFFFFFF);
  EXPECT_EQ(litPixels(img.get()), (Points{{3, 3}}));
  IMGClear(img.get());
  IMGRect(img.get(), 1, 2, 4, 3, 0xFFFFFF);
  EXPECT_EQ(litPixels(img.get()),
            (Points{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST(IMGShapes, CircleSpansOneColumnLessOnTheRight) {
  Image img = makeImage(40, 40);
  IMGCircle(img.get(), 20, 20, 10, 0xFFFFFF);
  // The starting values lie outside the 40x40 image, so the first lit pixel replaces them all, and
  // a circle that drew nothing would fail the checks.
  int32_t minX = 99, maxX = -1, minY = 99, maxY = -1;
  for (auto [x, y] : litPixels(img.get()))
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  // The table's peak is 32766, so the reach is r - 1 both ways; the right half is offset by one.
  EXPECT_EQ(minX, 11);
  EXPECT_EQ(maxX, 28);
  EXPECT_EQ(minY, 11);
  EXPECT_EQ(maxY, 29);
}

TEST(IMGShapes, CircleClipsAtTheEdgesAndRefusesAnOutsideCentre) {
  Image big = makeImage(100, 100), small = makeImage(16, 16);
  IMGCircle(big.get(), 50, 50, 10, 0xFFFFFF);
  // The same circle is drawn with its centre moved by 48 both ways, so pixel (x, y) here must
  // match (x + 48, y + 48) in the large image, where nothing is clipped.
  IMGCircle(small.get(), 2, 2, 10, 0xFFFFFF);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(IMGGetPixel(small.get(), x, y), IMGGetPixel(big.get(), x + 48, y + 48));
  // Two blank images would also have matched, so this confirms that part of the circle was drawn.
  EXPECT_FALSE(litPixels(small.get()).empty());

  Image img = makeImage(16, 16);
  // The first two centres are outside the image; the other two are inside, but their radius is
  // zero or negative.
  const int32_t refused[][3] = {{16, 4, 3}, {4, -1, 3}, {4, 4, 0}, {4, 4, -2}};
  for (const auto& c : refused) {
    EXPECT_EQ(reported([&] { IMGCircle(img.get(), c[0], c[1], c[2], 0xFFFFFF); }), "IMG error\n");
  }
}

// ---- Whole-image colour

TEST(IMGColour, InvertKeepsTheTopByteZeroInvertRectDoesNot) {
  Image img = makeImage(2, 1);
  IMGInvert(img.get());
  EXPECT_EQ(img->pixels[0], 0xFFFFFFu);
  IMGClear(img.get());
  // The rectangle covers the first pixel alone, so the second must stay 0. Unlike IMGInvert above,
  // all 32 bits of the word are flipped.
  IMGInvertRect(img.get(), 0, 0, 1, 1);
  EXPECT_EQ(img->pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(img->pixels[1], 0u);
}

TEST(IMGColour, InvertRectClipsToTheImage) {
  struct Case {
    int32_t x, y, w, h;
    Points inverted;
  };
  // A rectangle that starts outside keeps its far edge: x = -2 with w = 4 ends at 2, leaving
  // columns 0 and 1. In the last case x + w is -1, so nothing is visible.
  const Case cases[] = {
      {-2, -1, 4, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {3, 2, 10, 10, {{3, 2}}},
      {4, 0, 1, 1, {}},
      {-5, 0, 5, 1, {}},  // x + w = 0: nothing left
      {0, 3, 1, 1, {}},
      {1, 1, -3, 2, {}},
      {INT32_MIN, 0, INT32_MAX, 1, {}},
  };
  for (const Case& c : cases) {
    Image img = makeImage(4, 3);
    IMGInvertRect(img.get(), c.x, c.y, c.w, c.h);
    EXPECT_EQ(litPixels(img.get()), c.inverted) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

TEST(IMGColour, FadeClampsEachChannelAndClearsTheTopByte) {
  // In the first case each channel is reduced by 8: 10, 20, 30 become 08, 18, 28 in hex. In the
  // fourth, the colour's top byte plays no part, and blue, 80 less 81, stops at 0.
  const uint32_t cases[][3] = {
      // pixel, colour, result
      {0x102030, 0x080808, 0x081828},   {0x102030, 0xFFFFFF, 0},
      {0xFF102030, 0x000000, 0x102030}, {0x00FF0080, 0x01FF0081, 0},
      {0x7F80FF, 0x808080, 0x00007F},   {0x010000, 0x000001, 0x010000},  // no borrow between channels
      {0x000100, 0x000001, 0x000100},
  };
  for (const auto& c : cases) {
    Image img = makeImage(1, 1);
    img->pixels[0] = c[0];
    IMGFade(img.get(), c[1]);
    EXPECT_EQ(img->pixels[0], c[2]) << std::hex << c[0] << " - " << c[1];
  }
}

TEST(IMGColour, FadeMatchesPerChannelDefinitionOnRandomWords) {
  std::mt19937 gen(5);
  const int32_t sizes[][2] = {{1, 1}, {1, 3}, {3, 1}, {5, 1}, {61, 7}, {256, 256}};
  for (const auto& size : sizes) {
    const int32_t n = size[0] * size[1];
    Image fast = makeImage(size[0], size[1]), slow = makeImage(size[0], size[1]);
    for (int round = 0; round < 20; ++round) {
      // Both images get the same full 32-bit word, top byte included, so the clearing of that byte
      // is tested along with the channels.
      for (int32_t i = 0; i < n; ++i) fast->pixels[i] = slow->pixels[i] = gen();
      const uint32_t colour = gen();
      IMGFade(fast.get(), colour);
      reference::fade(slow.get(), colour);
      ASSERT_TRUE(IMGEqual(fast.get(), slow.get())) << size[0] << "x" << size[1] << " by " << std::hex << colour;
    }
  }
}

}  // namespace
}  // namespace praxi
