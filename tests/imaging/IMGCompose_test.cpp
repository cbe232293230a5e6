// IMG compositing and resampling: rectangle copies, rows and columns, AND,
// scaling, rotation and the run tables.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Owned.h"
#include "imaging/IMG.h"
#include "imaging/IMGFX.h"

#include "TestImage.h"

namespace praxi {
namespace {

// Every pixel distinct and non-zero: 0x00YYXX + 1 style words.
Image numbered(int32_t w, int32_t h, uint32_t base = 0x010000) {
  // A pixel's value tells where it came from, so a copy that reads the wrong place shows up as a
  // wrong word. The + 1 keeps pixel (0, 0) from being black even with a base of 0, and the words
  // stay distinct up to a width of 256.
  Image img = makeImage(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) IMGSetPixel(img.get(), x, y, base + static_cast<uint32_t>(y * 256 + x + 1));
  return img;
}

// Takes the raw words, so comparisons include the top byte as well as the three colour channels.
std::vector<uint32_t> words(const IMG* img) {
  return std::vector<uint32_t>(img->pixels, img->pixels + img->width * img->height);
}

// Takes over the table and frees it, so it must be a malloc block of at least n entries and not
// null. Calls that are expected to be refused are therefore compared with nullptr directly.
std::vector<int32_t> counts(int32_t* table, int32_t n) {
  std::vector<int32_t> out(table, table + n);
  std::free(table);
  return out;
}

// ---- Rectangle copies

using RectCopy = void (*)(const IMG*, IMG*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);

// Adds each channel on its own and stops it at 255, so 0x80 + 0x80 gives 0xFF and nothing carries
// into the next channel. The loop ends at bit 16, which leaves the top byte of the result 0.
uint32_t saturated(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= std::min<uint32_t>(((s >> shift) & 0xFF) + ((d >> shift) & 0xFF), 0xFF) << shift;
  return out;
}

// The per-pixel definition of a rectangle copy: every pixel whose source and
// destination both lie inside their images, nothing else.
void referenceRect(const IMG* src, IMG* dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h,
                   uint32_t (*op)(uint32_t, uint32_t)) {
  // Clips by testing each pixel rather than by adjusting the rectangle, so it shares no clipping
  // arithmetic with the copies it checks. The 64-bit counters keep the coordinate sums from
  // overflowing, and a zero or negative size runs no iterations.
  for (int64_t j = 0; j < h; ++j)
    for (int64_t i = 0; i < w; ++i) {
      const int64_t x = sx + i, y = sy + j, tx = dx + i, ty = dy + j;
      if (x < 0 || y < 0 || x >= src->width || y >= src->height) continue;
      if (tx < 0 || ty < 0 || tx >= dst->width || ty >= dst->height) continue;
      uint32_t& d = dst->pixels[ty * dst->width + tx];
      d = op(src->pixels[y * src->width + x], d);
    }
}

struct RectKind {
  const char* name;
  RectCopy copy;
  uint32_t (*op)(uint32_t, uint32_t);
};

// The order matters: the effects test further down pairs its own table with this one by index.
// "add" is a plain 32-bit sum of whole words, so channels carry into each other there, unlike in
// "addSat".
const RectKind RECT_KINDS[] = {
    {"copy", IMGCopyRect, [](uint32_t s, uint32_t) { return s; }},
    {"keyed", IMGCopyRectKeyed, [](uint32_t s, uint32_t d) { return s ? s : d; }},
    {"add", IMGAddRect, [](uint32_t s, uint32_t d) { return d + s; }},
    {"addSat", IMGAddRectSat, saturated},
};

TEST(IMGCompose, RectCopiesTouchExactlyThePixelsInsideBothImages) {
  std::mt19937 rng(912);
  // Offsets reach past the 7x5 source and the 6x8 destination on both sides, and sizes go down to
  // -2, so the trials include partly visible, wholly outside and empty rectangles. The colour draw
  // makes about one source pixel in four black, for the keyed copy.
  std::uniform_int_distribution<int32_t> pos(-12, 12), size(-2, 14), colour(0, 3);
  for (const RectKind& kind : RECT_KINDS) {
    for (int trial = 0; trial < 400; ++trial) {
      Image src = makeImage(7, 5), dst = makeImage(6, 8);
      // From k = 6 on the red channel runs over into the top byte (0xF0 + 6 * 3 = 0x102), so the
      // trials also cover source words whose top byte is not zero.
      for (int32_t k = 0; k < 35; ++k) src->pixels[k] = colour(rng) ? 0x00F0E0D0u + k * 0x030201u : 0;
      for (int32_t k = 0; k < 48; ++k) dst->pixels[k] = 0x00203040u + k * 0x010101u;
      // The expected image is taken before the copy runs, because the keyed and adding rules
      // depend on what the destination held.
      Image expected(IMGCopy(dst.get()));
      const int32_t sx = pos(rng), sy = pos(rng), dx = pos(rng), dy = pos(rng), w = size(rng), h = size(rng);
      kind.copy(src.get(), dst.get(), sx, sy, dx, dy, w, h);
      referenceRect(src.get(), expected.get(), sx, sy, dx, dy, w, h, kind.op);
      ASSERT_EQ(words(dst.get()), words(expected.get()))
          << kind.name << " sx " << sx << " sy " << sy << " dx " << dx << " dy " << dy << " w " << w << " h " << h;
    }
  }
}

TEST(IMGCompose, KeyedCopyUpAndLeftOfTheDestination) {
  Image block = numbered(4, 4), dst = makeImage(6, 6);
  IMGSetPixel(block.get(), 3, 2, 0);  // a black pixel of the visible quarter is skipped
  IMGFillRect(dst.get(), 0, 0, 6, 6, 0x777777);
  IMGCopyRectKeyed(block.get(), dst.get(), 0, 0, -2, -2, 4, 4);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x) {
      uint32_t want = 0x777777;
      // Shifted by -2, only the lower right quarter of the block is visible, so destination (x, y)
      // shows block (x + 2, y + 2). The black pixel at block (3, 2) would land on (1, 0), which
      // keeps its background.
      if (x < 2 && y < 2 && !(x == 1 && y == 0)) want = IMGGetPixel(block.get(), x + 2, y + 2);
      EXPECT_EQ(IMGGetPixel(dst.get(), x, y), want) << x << "," << y;
    }
}

TEST(IMGCompose, NegativeSourceXNarrowsAndShiftsTheCopy) {
  Image src = numbered(4, 2), dst = makeImage(8, 2);
  // Destination column 2 would need source column -1 and stays black. Columns 3 to 5 take source
  // columns 0 to 2, so the clipped edge moves the start on both sides instead of sliding the
  // source to the left.
  IMGCopyRect(src.get(), dst.get(), -1, 0, 2, 0, 4, 2);
  for (int32_t y = 0; y < 2; ++y) {
    EXPECT_EQ(IMGGetPixel(dst.get(), 2, y), 0u);
    for (int32_t x = 3; x < 6; ++x) EXPECT_EQ(IMGGetPixel(dst.get(), x, y), IMGGetPixel(src.get(), x - 3, y));
    EXPECT_EQ(IMGGetPixel(dst.get(), 6, y), 0u);
  }
}

TEST(IMGCompose, AddCarriesBetweenChannelsWhileSaturatingAddClamps) {
  struct Case {
    uint32_t s, d, add, sat;
  };
  // In the third case blue gives 0x80 + 0x80 = 0x100, so it becomes 0 and carries 1 into green.
  // Green and red then each give 0x101, which leaves 01 in both and 1 in the top byte: 0x01010100.
  const Case cases[] = {
      {0x0000FF, 0x000001, 0x000100, 0x0000FF},       {0xFF0000, 0x010000, 0x01000000, 0xFF0000},
      {0x808080, 0x808080, 0x01010100, 0xFFFFFF},     {0x102030, 0x010203, 0x112233, 0x112233},
      {0xFF123456, 0x00000001, 0xFF123457, 0x123457},  // a top byte is dropped by the saturating add only
  };
  for (const Case& c : cases) {
    Image s = makeImage(1, 1), a = makeImage(1, 1), b = makeImage(1, 1);
    s->pixels[0] = c.s;
    a->pixels[0] = b->pixels[0] = c.d;
    IMGAddRect(s.get(), a.get(), 0, 0, 0, 0, 1, 1);
    IMGAddRectSat(s.get(), b.get(), 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(a->pixels[0], c.add) << std::hex << c.s << " + " << c.d;
    EXPECT_EQ(b->pixels[0], c.sat) << std::hex << c.s << " + " << c.d;
  }
}

TEST(IMGCompose, SpacedCopySpreadsPixelsAndSkipsThoseOutside) {
  Image block = numbered(3, 3);
  {
    Image dst = makeImage(6, 6);
    IMGCopyRectSpaced(block.get(), dst.get(), 0, 0, 0, 0, 3, 3, 2, 2);
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 6; ++x) {
        const bool placed = x % 2 == 0 && y % 2 == 0;
        EXPECT_EQ(IMGGetPixel(dst.get(), x, y), placed ? IMGGetPixel(block.get(), x / 2, y / 2) : 0u) << x << "," << y;
      }
  }
  {
    Image dst = makeImage(4, 1);
    IMGCopyRectSpaced(block.get(), dst.get(), 0, 0, -3, 0, 3, 1, 2, 1);  // columns land on -3, -1, 1
    // Only the last column is visible: it lands on -3 + 2 * 2 = 1. The two before it fall on
    // negative positions and must not appear at the end of a row.
    EXPECT_EQ(words(dst.get()), (std::vector<uint32_t>{0, IMGGetPixel(block.get(), 2, 0), 0, 0}));
  }
  {
    Image dst = makeImage(4, 4);
    IMGSetPixel(block.get(), 1, 1, 0);  // keyed: black is skipped
    IMGFillRect(dst.get(), 0, 0, 4, 4, 0x55);
    IMGCopyRectSpaced(block.get(), dst.get(), 1, 1, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(IMGGetPixel(dst.get(), 0, 0), 0x55u);
    const std::vector<uint32_t> before = words(dst.get());
    IMGCopyRectSpaced(block.get(), dst.get(), 0, 0, 0, 0, 3, 3, 0, 1);  // a step below 1 is refused
    EXPECT_EQ(words(dst.get()), before);
  }
}

TEST(IMGCompose, BlendHalfAveragesNonBlackPixelsInside) {
  Image src = makeImage(2, 2), dst = makeImage(3, 3);
  src->pixels[0] = 0xFFFFFF;
  src->pixels[1] = 0x030507;
  src->pixels[2] = 0;  // transparent
  src->pixels[3] = 0xFF000000;
  IMGFillRect(dst.get(), 0, 0, 3, 3, 0x102030);
  IMGBlendHalf(src.get(), dst.get(), 1, 1);
  // Both sides are halved channel by channel before they are added, so odd bits are lost and no
  // channel can overflow: 0xFF becomes 0x7F, 0x102030 becomes 0x081018, and the sum is 0x878F97.
  EXPECT_EQ(IMGGetPixel(dst.get(), 1, 1), 0x7F7F7Fu + 0x081018u);
  EXPECT_EQ(IMGGetPixel(dst.get(), 2, 1), 0x010203u + 0x081018u);
  EXPECT_EQ(IMGGetPixel(dst.get(), 1, 2), 0x102030u);
  EXPECT_EQ(IMGGetPixel(dst.get(), 2, 2),
            0x081018u);  // non-zero through its top byte only: halves to black, top byte 0
  EXPECT_EQ(IMGGetPixel(dst.get(), 0, 0), 0x102030u);
  IMGBlendHalf(src.get(), dst.get(), -2, 0);  // wholly outside: nothing
  EXPECT_EQ(IMGGetPixel(dst.get(), 0, 0), 0x102030u);
}

// ---- Rows and columns

TEST(IMGCompose, RowWrapPlacesFromTheOffsetAndWraps) {
  struct Case {
    int32_t srcWidth, offset;
    // Entry i is the destination column that source pixel i lands on.
    std::vector<int32_t> columnOfSource;
  };  // -1: not copied
  // The offset is reduced modulo the destination width of 8 to a non-negative column: -1 becomes 7
  // and 17 becomes 1. A source wider than the destination stops after 8 pixels, so the last two of
  // ten never overwrite the first ones.
  const Case cases[] = {
      {4, -1, {7, 0, 1, 2}},
      {4, 6, {6, 7, 0, 1}},
      {4, 17, {1, 2, 3, 4}},
      {4, INT32_MIN, {0, 1, 2, 3}},  // -2^31 is a multiple of 8
      {10, 0, {0, 1, 2, 3, 4, 5, 6, 7, -1, -1}},
      {10, 3, {3, 4, 5, 6, 7, 0, 1, 2, -1, -1}},
  };
  for (const Case& c : cases) {
    Image src = numbered(c.srcWidth, 1), dst = makeImage(8, 2);
    IMGCopyRowWrap(src.get(), dst.get(), 0, 1, c.offset);
    // The copy goes to row 1, so the wanted pixels start at word 8 and the first eight words must
    // remain black.
    std::vector<uint32_t> want(16, 0);
    for (int32_t i = 0; i < c.srcWidth; ++i)
      if (c.columnOfSource[i] >= 0) want[8 + c.columnOfSource[i]] = src->pixels[i];
    EXPECT_EQ(words(dst.get()), want) << "width " << c.srcWidth << " offset " << c.offset;
  }
}

TEST(IMGCompose, RowAndColumnVariants) {
  Image src = numbered(4, 4);
  src->pixels[1] = 0;  // black: keyed copies skip it
  {
    Image dst = makeImage(4, 1);
    IMGFillRect(dst.get(), 0, 0, 4, 1, 0x0F0000);
    IMGCopyRowWrap(src.get(), dst.get(), 0, 0, 0);
    EXPECT_EQ(words(dst.get()), (std::vector<uint32_t>{src->pixels[0], 0x0F0000, src->pixels[2], src->pixels[3]}));
  }
  {
    Image dst = makeImage(4, 1);
    IMGFillRect(dst.get(), 0, 0, 4, 1, 0x0F0000);
    IMGOrRowWrap(src.get(), dst.get(), 0, 0, 1);
    // With offset 1, source pixel i goes to column i + 1 and pixel 3 wraps round to column 0.
    // Pixel 1 is black, so column 2 keeps its background.
    EXPECT_EQ(words(dst.get()), (std::vector<uint32_t>{src->pixels[3] | 0x0F0000, src->pixels[0] | 0x0F0000, 0x0F0000,
                                                       src->pixels[2] | 0x0F0000}));
  }
  {
    Image dst = makeImage(2, 3);
    // The source has four rows but the destination column holds three, so the fourth row is left
    // out rather than wrapped on to the first.
    IMGCopyColumnWrap(src.get(), dst.get(), 2, 1, -1);  // source rows 0 ... 2 go to rows 2, 0, 1
    EXPECT_EQ(words(dst.get()), (std::vector<uint32_t>{0, IMGGetPixel(src.get(), 2, 1), 0, IMGGetPixel(src.get(), 2, 2),
                                                       0, IMGGetPixel(src.get(), 2, 0)}));
  }
  {
    Image dst = makeImage(6, 2);
    IMGCopyRow(src.get(), dst.get(), 2, 1);  // opaque, four pixels
    EXPECT_EQ(words(dst.get()), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, src->pixels[8], src->pixels[9],
                                                       src->pixels[10], src->pixels[11], 0, 0}));
  }
}

TEST(IMGCompose, RowAndColumnIndicesOutsideAreRefused) {
  Image src = numbered(4, 4), dst = makeImage(4, 4);
  IMGCopyRowWrap(src.get(), dst.get(), 4, 0, 0);
  IMGOrRowWrap(src.get(), dst.get(), 0, -1, 0);
  IMGCopyColumnWrap(src.get(), dst.get(), 0, 4, 0);
  IMGCopyRow(src.get(), dst.get(), -1, 0);
  IMGCopyRow(src.get(), nullptr, 0, 0);
  EXPECT_EQ(words(dst.get()), std::vector<uint32_t>(16, 0));
  Image empty = makeImage(0, 4);  // no columns: nothing to place, no division by zero
  IMGCopyRowWrap(src.get(), empty.get(), 0, 0, 5);
  // The unnamed image lives until the end of the full expression, so its pointer is valid
  // throughout the call.
  IMGCopyColumnWrap(src.get(), makeImage(4, 0).get(), 0, 0, 5);
}

TEST(IMGCompose, AndStaysInsideBothImages) {
  struct Case {
    int32_t maskW, maskH, imgW, imgH;
    int32_t anded;
  };
  // Words are paired by their index in the arrays, not by row and column, and the shorter array
  // ends the work. A 2x2 mask on a 4x4 image therefore changes the first four words, which are the
  // whole top row and not a 2x2 corner.
  const Case cases[] = {
      {4, 4, 4, 4, 16},
      {8, 8, 4, 4, 16},  // a larger mask stops at the end of img
      {2, 2, 4, 4, 4},
      {4, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Image mask = makeImage(c.maskW, c.maskH), img = makeImage(c.imgW, c.imgH);
    for (int32_t k = 0; k < c.maskW * c.maskH; ++k) mask->pixels[k] = 0x00F0F0F0;
    for (int32_t k = 0; k < c.imgW * c.imgH; ++k) img->pixels[k] = 0x00FFFFFF;
    IMGAnd(mask.get(), img.get());
    for (int32_t k = 0; k < c.imgW * c.imgH; ++k)
      EXPECT_EQ(img->pixels[k], k < c.anded ? 0x00F0F0F0u : 0x00FFFFFFu) << k;
  }
}

TEST(IMGCompose, RefusedOnMissingImagesOrPixels) {
  Image dst = numbered(4, 4);
  const std::vector<uint32_t> before = words(dst.get());
  // The record lives on the stack and owns nothing, so it is passed by address and never given to
  // an owning wrapper.
  IMG bare{4, 4, nullptr};  // a record whose pixel array is missing
  for (const RectKind& kind : RECT_KINDS) {
    kind.copy(nullptr, dst.get(), 0, 0, 0, 0, 4, 4);
    kind.copy(&bare, dst.get(), 0, 0, 0, 0, 4, 4);
    kind.copy(dst.get(), &bare, 0, 0, 0, 0, 4, 4);
  }
  IMGCopyRectSpaced(&bare, dst.get(), 0, 0, 0, 0, 4, 4, 1, 1);
  IMGBlendHalf(&bare, dst.get(), 0, 0);
  IMGBlendHalf(dst.get(), &bare, 0, 0);
  IMGCopyRowWrap(&bare, dst.get(), 0, 0, 0);
  IMGOrRowWrap(dst.get(), &bare, 0, 0, 0);
  IMGCopyColumnWrap(&bare, dst.get(), 0, 0, 0);
  IMGCopyRow(&bare, dst.get(), 0, 0);
  IMGAnd(&bare, dst.get());
  IMGAnd(dst.get(), &bare);
  IMGScale(&bare, dst.get());
  IMGScale(dst.get(), &bare);
  EXPECT_EQ(IMGRotate(&bare, 0), nullptr);
  EXPECT_EQ(IMGRotate(nullptr, 0), nullptr);
  EXPECT_EQ(words(dst.get()), before);
}

// ---- Run tables

// counts[k] = how many s in 0 ... b' step from run k: with the error term
// starting at e0 >= 1, run floor((s * a' - e0) / b') + 1 once s * a' reaches
// e0 (so floor(s * a' / b') for e0 = b'), never past the last run.
std::vector<int32_t> referenceRuns(int32_t a, int32_t b, bool halfStart = false) {
  // Widened before abs so that INT32_MIN would have a positive value. The order and the signs of
  // the arguments do not matter, as only the smaller and larger magnitudes are used. For (3, 7)
  // the products 0, 3, 6, ... 21 divided by 7 give runs 0 0 0 1 1 2 2 3, hence counts {3, 2, 2,
  // 1}.
  int64_t lo = std::abs(int64_t{a}), hi = std::abs(int64_t{b});
  if (lo > hi) std::swap(lo, hi);
  const int64_t e0 = halfStart ? hi / 2 : hi;
  std::vector<int32_t> c(lo + 1, 0);
  for (int64_t s = 0; s <= hi; ++s) {
    // Products below e0 are handled apart because C++ division rounds towards zero: (3 - 7) / 7 +
    // 1 would give run 1 instead of 0. The hi == 0 test keeps (0, 0) from dividing by zero.
    const int64_t run = s * lo < e0 || hi == 0 ? 0 : (s * lo - e0) / hi + 1;
    // The limit is needed when hi is 1 and the start is halved: e0 is then 0 and the last step
    // would count in run lo + 1, one past the table.
    ++c[std::min(run, lo)];
  }
  return c;
}

TEST(IMGCompose, RunTables) {
  EXPECT_EQ(counts(IMGRunTable(3, 7), 4), (std::vector<int32_t>{3, 2, 2, 1}));
  EXPECT_EQ(counts(IMGRunTable(7, 3), 4), (std::vector<int32_t>{3, 2, 2, 1}));
  EXPECT_EQ(counts(IMGRunTable(-2, 4), 3), (std::vector<int32_t>{2, 2, 1}));
  EXPECT_EQ(counts(IMGRunTable(0, 5), 1), (std::vector<int32_t>{6}));
  EXPECT_EQ(counts(IMGRunTable(0, 0), 1), (std::vector<int32_t>{1}));
  for (int32_t a = -20; a <= 20; ++a)
    for (int32_t b = 0; b <= 20; ++b) {
      // A plain table has one entry more than the smaller magnitude, and its entries add up to the
      // larger magnitude plus one.
      const int32_t n = std::min(std::abs(a), b) + 1;
      ASSERT_EQ(counts(IMGRunTable(a, b), n), referenceRuns(a, b)) << a << ", " << b;
    }
  // INT32_MIN has no positive counterpart in 32 bits, so the request is refused with null.
  EXPECT_EQ(IMGRunTable(INT32_MIN, 3), nullptr);
}

TEST(IMGCompose, MirroredRunTables) {
  // A mirrored table has one entry fewer than the plain one and reads the same from both ends. In
  // these cases it is the front half of the plain table reflected: (2, 9) has the plain counts {5,
  // 4, 1} and gives {5, 5}. A smaller size of 0 still yields one entry, holding 0.
  EXPECT_EQ(counts(IMGRunTableMirror(3, 7), 3), (std::vector<int32_t>{3, 2, 3}));
  EXPECT_EQ(counts(IMGRunTableMirror(7, 3), 3), (std::vector<int32_t>{3, 2, 3}));
  EXPECT_EQ(counts(IMGRunTableMirror(4, 4), 4), (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(counts(IMGRunTableMirror(2, 9), 2), (std::vector<int32_t>{5, 5}));
  EXPECT_EQ(counts(IMGRunTableMirror(0, 9), 1), (std::vector<int32_t>{0}));
  EXPECT_EQ(IMGRunTableMirror(1, INT32_MIN), nullptr);
}

// ---- Scaling and rotation

int32_t ceilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

// Which source column (or row) a destination position takes, per case.
int32_t sourceOf(int32_t d, int32_t srcSize, int32_t dstSize, bool firstOfRun) {
  // When enlarging, a source position is simply repeated. When shrinking, several source positions
  // fall on one destination and either the first or the last of them is kept: from 4 to 2,
  // destination 1 covers sources 2 and 3, so the result is 2 or 3.
  if (dstSize >= srcSize) return d * srcSize / dstSize;
  return firstOfRun ? ceilDiv(d * srcSize, dstSize) : ceilDiv((d + 1) * srcSize, dstSize) - 1;
}

// A source size, a destination size and the source word index of every destination word.
struct ScaleCase {
  int32_t sw, sh, dw, dh;
  // Indices count row by row through the source, and there must be dw * dh of them, or the
  // comparison fails on length.
  std::vector<uint32_t> sourceIndex;
};

void expectScaled(void (*scale)(const IMG*, IMG*), const std::vector<ScaleCase>& cases) {
  for (const ScaleCase& c : cases) {
    Image src = numbered(c.sw, c.sh), dst = makeImage(c.dw, c.dh);
    scale(src.get(), dst.get());
    std::vector<uint32_t> want;
    for (uint32_t k : c.sourceIndex) want.push_back(src->pixels[k]);
    EXPECT_EQ(words(dst.get()), want) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
  }
}

TEST(IMGCompose, ScaleTakesTheNearestSourcePixelOfEachRun) {
  const std::vector<ScaleCase> cases = {
      {2, 2, 4, 4, {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}},
      {4, 4, 2, 2, {5, 7, 13, 15}},  // (1, 1), (3, 1), (1, 3), (3, 3)
      {4, 2, 4, 1, {0, 1, 2, 3}},    // source row 0
      {3, 1, 3, 1, {0, 1, 2}},
  };
  expectScaled(IMGScale, cases);
  for (int32_t sw = 1; sw <= 9; ++sw)
    for (int32_t sh = 1; sh <= 6; ++sh)
      for (int32_t dw = 1; dw <= 9; ++dw)
        for (int32_t dh = 1; dh <= 6; ++dh) {
          Image src = numbered(sw, sh), dst = makeImage(dw, dh);
          IMGScale(src.get(), dst.get());
          for (int32_t y = 0; y < dh; ++y)
            for (int32_t x = 0; x < dw; ++x) {
              // The choice of row depends on the width: a shrunk height keeps the first row of a
              // run unless the width shrinks too, and then the last. That is why 4x2 to 4x1 takes
              // row 0 while 4x4 to 2x2 takes rows 1 and 3.
              const int32_t u = sourceOf(x, sw, dw, false), v = sourceOf(y, sh, dh, dw >= sw);
              ASSERT_EQ(IMGGetPixel(dst.get(), x, y), IMGGetPixel(src.get(), u, v))
                  << sw << "x" << sh << " to " << dw << "x" << dh << " at " << x << "," << y;
            }
        }
}

TEST(IMGCompose, ScaleEdgeSizes) {
  Image src = numbered(3, 3), dst = numbered(2, 2);
  IMGScale(makeImage(0, 5).get(), dst.get());  // nothing to sample: black
  EXPECT_EQ(words(dst.get()), std::vector<uint32_t>(4, 0));
  Image none = makeImage(0, 0);
  IMGScale(src.get(), none.get());  // nothing to fill
  // This record borrows the pixels of src, so a write through it would show in the check of src at
  // the end. It is used both as destination and as source.
  IMG negative{-1, 2, src->pixels};
  Image untouched = numbered(2, 2);
  IMGScale(src.get(), &negative);
  IMGScale(&negative, untouched.get());
  EXPECT_EQ(words(untouched.get()), words(numbered(2, 2).get()));
  EXPECT_EQ(words(src.get()), words(numbered(3, 3).get()));
}

TEST(IMGCompose, RotationSizeAndTurn) {
  struct Case {
    int32_t w, h, rw, rh;
  };
  // Each side grows by the square root of 2, rounded down, which gives room for the diagonal of a
  // square: 10 becomes 14, 16 becomes 22 and 4 becomes 5. An image without columns still returns a
  // record, not null.
  const Case sizes[] = {{10, 10, 14, 14}, {16, 4, 22, 5}, {1, 1, 1, 1}, {0, 3, 0, 4}};
  for (const Case& c : sizes) {
    Image r(IMGRotate(makeImage(c.w, c.h).get(), 100));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, c.rw);
    EXPECT_EQ(r->height, c.rh);
  }
  Image src = numbered(10, 10);
  Image half(IMGRotate(src.get(), 0));    // angle 0 turns through half a turn
  Image none(IMGRotate(src.get(), 512));  // and 512 back to (almost) upright
  Image quarter(IMGRotate(src.get(), 256));
  // The centre (5, 5) of the source lands on the centre (7, 7) of the result.
  EXPECT_EQ(IMGGetPixel(half.get(), 7, 7), IMGGetPixel(src.get(), 5, 5));
  // Each check follows an offset from the centre. A half turn negates it, so (+2, 0) reads source
  // offset (-2, 0), which is (3, 5).
  EXPECT_EQ(IMGGetPixel(half.get(), 9, 7), IMGGetPixel(src.get(), 3, 5));
  EXPECT_EQ(IMGGetPixel(half.get(), 7, 9), IMGGetPixel(src.get(), 5, 3));
  EXPECT_EQ(IMGGetPixel(none.get(), 7, 7), IMGGetPixel(src.get(), 5, 5));
  // Here offset (2, 1) reads source offset (1, 0), one pixel short on both axes, which is why the
  // result is only almost upright.
  EXPECT_EQ(IMGGetPixel(none.get(), 9, 8), IMGGetPixel(src.get(), 6, 5));
  // A quarter turn swaps the axes: offset (+2, 0) reads source offset (0, -2), which is (5, 3).
  EXPECT_EQ(IMGGetPixel(quarter.get(), 9, 7), IMGGetPixel(src.get(), 5, 3));
  EXPECT_EQ(IMGGetPixel(half.get(), 0, 0), 0u);  // corners fall outside the source
}

// ---- The effects module's copies

TEST(IMGCompose, EffectsCopiesBehaveAsTheImageOperations) {
  // Entries line up with RECT_KINDS by index, so the null has to stay in the second place, where
  // the loop passes over it.
  const RectCopy fxCopies[] = {IMGFXCopyRect, nullptr, IMGFXAddRect, IMGFXAddRectSat};  // no keyed copy
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> pos(-6, 6), size(0, 9);
  for (size_t k = 0; k < 4; ++k) {
    if (fxCopies[k] == nullptr) continue;
    for (int trial = 0; trial < 100; ++trial) {
      // The channels start at 0x80 and 0xA0, so their sums pass 255. Carrying and clamping then
      // give different words, and swapped add functions could not go unnoticed.
      Image src = numbered(5, 4, 0x00808080), a = numbered(6, 6, 0x00A0A0A0), b = numbered(6, 6, 0x00A0A0A0);
      const int32_t sx = pos(rng), sy = pos(rng), dx = pos(rng), dy = pos(rng), w = size(rng), h = size(rng);
      RECT_KINDS[k].copy(src.get(), a.get(), sx, sy, dx, dy, w, h);
      fxCopies[k](src.get(), b.get(), sx, sy, dx, dy, w, h);
      ASSERT_EQ(words(a.get()), words(b.get())) << RECT_KINDS[k].name;
    }
  }
  Image src = numbered(5, 3);
  src->pixels[2] = 0;
  using Pair = std::pair<void (*)(IMG*, const IMG*), void (*)(IMG*, const IMG*)>;
  // The lambdas capture nothing, so they convert to plain function pointers. They also give calls
  // with different parameter lists one signature, destination first.
  const Pair pairs[] = {
      {[](IMG* d, const IMG* s) { IMGCopyRectSpaced(s, d, 0, 0, -1, 1, 5, 3, 2, 2); },
       [](IMG* d, const IMG* s) { IMGFXCopyRectSpaced(s, d, 0, 0, -1, 1, 5, 3, 2, 2); }},
      {[](IMG* d, const IMG* s) { IMGBlendHalf(s, d, 2, -1); },
       [](IMG* d, const IMG* s) { IMGFXBlendHalf(s, d, 2, -1); }},
      {[](IMG* d, const IMG* s) { IMGCopyRowWrap(s, d, 0, 3, -2); },
       [](IMG* d, const IMG* s) { IMGFXCopyRowWrap(s, d, 0, 3, -2); }},
      {[](IMG* d, const IMG* s) { IMGOrRowWrap(s, d, 1, 0, 9); },
       [](IMG* d, const IMG* s) { IMGFXOrRowWrap(s, d, 1, 0, 9); }},
      {[](IMG* d, const IMG* s) { IMGCopyColumnWrap(s, d, 2, 5, 4); },
       [](IMG* d, const IMG* s) { IMGFXCopyColumnWrap(s, d, 2, 5, 4); }},
      {[](IMG* d, const IMG* s) { IMGCopyRow(s, d, 2, 6); }, [](IMG* d, const IMG* s) { IMGFXCopyRow(s, d, 2, 6); }},
      {[](IMG* d, const IMG* s) { IMGAnd(s, d); }, [](IMG* d, const IMG* s) { IMGFXAnd(s, d); }},
  };
  for (const Pair& p : pairs) {
    Image a = numbered(7, 7, 0x00404040), b = numbered(7, 7, 0x00404040);
    p.first(a.get(), src.get());
    p.second(b.get(), src.get());
    EXPECT_EQ(words(a.get()), words(b.get()));
    // Two calls that both did nothing would agree as well, so each operation must also have
    // changed its destination.
    EXPECT_NE(words(a.get()), words(numbered(7, 7, 0x00404040).get()));
  }
  Image r1(IMGRotate(src.get(), 77)), r2(IMGFXRotate(src.get(), 77));
  EXPECT_TRUE(IMGEqual(r1.get(), r2.get()));
}

TEST(IMGCompose, EffectsCopiesReportToTheirOwnModule) {
  // Both switches are global and each governs its own module's messages. They are set back to 0
  // before the final comparison, so that later tests which provoke refusals stay quiet.
  IMGDebug = 1;
  IMGFXDebug = 1;
  testing::internal::CaptureStdout();
  IMGCopyRect(nullptr, nullptr, 0, 0, 0, 0, 1, 1);
  IMGFXCopyRect(nullptr, nullptr, 0, 0, 0, 0, 1, 1);
  EXPECT_EQ(IMGFXRunTable(INT32_MIN, 0), nullptr);
  EXPECT_EQ(IMGFXFindText(nullptr, "a"), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  IMGDebug = 0;
  IMGFXDebug = 0;
  EXPECT_EQ(out, "IMG error\nIMGFX error\nIMGFX error\nIMGFX error\n");
}

TEST(IMGCompose, EffectsRunTablesStartAtHalf) {
  // The error term starts at half the larger size, 7 / 2 = 3, so the first run ends early. The
  // products 0, 3, 6, ... 21 fall in runs 0 1 1 1 2 2 3 3, hence {1, 3, 2, 2} where the image
  // module gives {3, 2, 2, 1}.
  EXPECT_EQ(counts(IMGFXRunTable(3, 7), 4), (std::vector<int32_t>{1, 3, 2, 2}));
  EXPECT_EQ(counts(IMGFXRunTable(-4, 2), 3), (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(counts(IMGFXRunTable(0, 1), 1), (std::vector<int32_t>{2}));  // a zero start would step past the table
  EXPECT_EQ(counts(IMGFXRunTable(1, 1), 2), (std::vector<int32_t>{1, 1}));
  for (int32_t a = -20; a <= 20; ++a)
    for (int32_t b = 0; b <= 20; ++b) {
      // With a larger size of 1 the halved start is 0, and the reference would leave run 0 at
      // once: it gives {0, 2} for (1, 1), where the function gives {1, 1}.
      if (std::max(std::abs(a), b) <= 1) continue;  // a start at 0 steps at once: the cases above
      const int32_t n = std::min(std::abs(a), b) + 1;
      ASSERT_EQ(counts(IMGFXRunTable(a, b), n), referenceRuns(a, b, true)) << a << ", " << b;
    }
  EXPECT_EQ(counts(IMGFXRunTableMirror(3, 7), 3), (std::vector<int32_t>{1, 3, 1}));
  EXPECT_EQ(counts(IMGFXRunTableMirror(1, 1), 1), (std::vector<int32_t>{1}));
  EXPECT_EQ(counts(IMGFXRunTableMirror(0, 1), 1), (std::vector<int32_t>{0}));
}

TEST(IMGCompose, EffectsScaleSamplesPixelCentresAndFillsEverything) {
  // A destination pixel takes the source pixel under its centre, (2 * x + 1) * sw / (2 * dw)
  // rounded down. From 3 to 7, column 2 gives 5 * 3 / 14 = 1 and column 5 gives 11 * 3 / 14 = 2.
  const std::vector<ScaleCase> cases = {
      {2, 2, 4, 4, {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}},
      {4, 4, 2, 2, {5, 7, 13, 15}},
      {4, 2, 4, 1, {4, 5, 6, 7}},  // the centre of the one row lies in source row 1
      {3, 1, 7, 1, {0, 0, 1, 1, 1, 2, 2}},
  };
  expectScaled(IMGFXScale, cases);
  for (int32_t sw = 1; sw <= 9; ++sw)
    for (int32_t dw = 1; dw <= 17; ++dw) {
      Image src = numbered(sw, 3), dst = makeImage(dw, 5);
      // The fill is a word that numbered() does not produce at this size, so a destination pixel
      // the scaler missed cannot pass for a copied one.
      IMGFillRect(dst.get(), 0, 0, dw, 5, 0xDEAD);
      IMGFXScale(src.get(), dst.get());
      for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < dw; ++x)
          ASSERT_EQ(IMGGetPixel(dst.get(), x, y),
                    IMGGetPixel(src.get(), (2 * x + 1) * sw / (2 * dw), (2 * y + 1) * 3 / 10))
              << sw << " to " << dw << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace praxi
