// Raster bars: scrolling, the order the rows and columns take the table,
// blending against the per-pixel definition, smoothing, and empty tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "Owned.h"
#include "RandDraws.h"
#include "base/RAND.h"
#include "imaging/IMG.h"
#include "imaging/IMGReference.h"
#include "imaging/RASTER.h"

#include "TestImage.h"

namespace praxi {
namespace {

using Raster = Owned<RASTER, RASTERFree>;
// Cuts the table of a new RASTER to the number of colours given and fills it in order. The
// position stays 0 and the speed is whatever RASTERNew drew, so a test that scrolls has to set the
// speed itself. Each call also takes one number from the shared generator.
Raster makeRaster(std::vector<uint32_t> colours) {
  Raster r(RASTERNew());
  RASTERSetSize(r.get(), static_cast<int32_t>(colours.size()));
  for (size_t i = 0; i < colours.size(); ++i) r->colours[i] = colours[i];
  return r;
}

using reference::blendWord;

// Comparing the generator state before and after the call shows how many numbers it took. Speed
// and position are 16.16 fixed point, counted in table entries: 0x10029 is 0x10000 + 41, one entry
// and 41/65536 per advance.
TEST(RASTER, NewDrawsOneNumberForItsSpeed) {
  srand(1);
  const uint32_t before = randState();
  Raster r(RASTERNew());
  ASSERT_TRUE(r);
  EXPECT_EQ(test::drawsBetween(before, randState()), 1);
  EXPECT_EQ(r->speed, 0x10029);  // 41 is the first value after seed 1
  EXPECT_EQ(r->count, 256);
  EXPECT_EQ(r->position, 0);
  for (int32_t i = 0; i < r->count; ++i) ASSERT_EQ(r->colours[i], 0u);
}

// Four entries make a table 0x40000 long. Forwards, 0x30000 + 0x18000 = 0x48000 leaves 0x8000;
// backwards, -0x8000 gains one length and gives 0x38000. A negative sum gains the length after its
// remainder is taken, so -0x40000 ends on 0x40000 and not on 0. In the last case 0x7FFE0000 +
// 0x20000 wraps to INT32_MIN; its remainder by 0x7FFF0000 is -0x10000, and adding the length gives
// 0x7FFE0000 again.
TEST(RASTER, AdvanceWrapsForwardsAndBackwards) {
  struct Case {
    const char* what;
    int32_t count, position, speed, expected;
  } cases[] = {
      {"forward past the end", 4, 0x30000, 0x18000, 0x8000},
      {"backward past the start", 4, 0, -0x8000, 0x38000},
      {"exactly one table back lands on its length", 4, 0, -0x40000, 0x40000},
      {"from the length, on to entry 0", 4, 0x40000, 0, 0},
      {"several tables forward", 4, 0x10000, 0x7FFFFFFF - 0x10000, 0x3FFFF},
      {"the 32-bit sum wraps first", 32767, 0x7FFE0000, 0x20000, 0x7FFE0000},
  };
  for (const auto& c : cases) {
    Raster r(RASTERNew());
    RASTERSetSize(r.get(), c.count);
    r->position = c.position;
    r->speed = c.speed;
    RASTERAdvance(r.get());
    EXPECT_EQ(r->position, c.expected) << c.what;
  }
}

TEST(RASTER, RowsAndColumnsTakeConsecutiveEntries) {
  const uint32_t P = 0x112233, Q = 0x445566, R = 0x778899;
  Raster r = makeRaster({P, Q, R});
  // Position 0x10000 starts at entry 1, so the first row or column is Q, then R, then P, and the
  // fourth is Q again.
  const uint32_t order[3] = {Q, R, P};
  // The fill colour is not in the table, so a pixel that RASTERDrawRows left out would show.
  Image img = makeImage(256, 256, 0xABCDEF);

  r->position = 0x10000;
  RASTERDrawRows(r.get(), img.get());
  for (int32_t y = 0; y < 256; ++y)
    for (int32_t x = 0; x < 256; ++x) ASSERT_EQ(IMGGetPixel(img.get(), x, y), order[y % 3]) << x << "," << y;

  // Drawing does not move the position: the columns start at entry 1 again without it being set
  // anew.
  RASTERDrawColumns(r.get(), img.get());
  for (int32_t y = 0; y < 256; ++y)
    for (int32_t x = 0; x < 256; ++x) ASSERT_EQ(IMGGetPixel(img.get(), x, y), order[x % 3]) << x << "," << y;

  // A position written by hand outside the table still reads inside it.
  r->position = -0x10000;
  // Position -0x10000 is entry -1, which wraps to entry 2, so the rows begin with R and go on with
  // P.
  RASTERDrawRows(r.get(), img.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 0, 0), R);
  EXPECT_EQ(IMGGetPixel(img.get(), 0, 1), P);
  r->position = 0x7FFFFFFF;  // entry 32767 mod 3 = 1
  RASTERDrawColumns(r.get(), img.get());
  EXPECT_EQ(IMGGetPixel(img.get(), 0, 5), Q);
}

TEST(RASTER, BlendRowsMatchesThePerPixelBlend) {
  // Starting at entry 2 of five, the nine rows take entries 2, 3, 4, 0, 1, 2, 3, 4, 0, so the
  // table wraps twice within one image.
  Raster r = makeRaster({0xFF8040, 0x00FFFF, 0x123456, 0xFFFFFF, 0});
  r->position = 0x20000;
  Image background = makeImage(7, 9);
  // The step changes all three colour channels from pixel to pixel. From pixel 51 on the product
  // exceeds 0xFFFFFF, so the last pixels carry bits in their top byte too.
  for (int32_t i = 0; i < 7 * 9; ++i) background->pixels[i] = static_cast<uint32_t>(i) * 0x050B13u;
  // Outside 0 ... 256 the products wrap as 32-bit values and blue may spill
  // into the bytes above it, as the per-pixel blend does.
  for (int32_t alpha : {0, 1, 128, 255, 256, -1, 257, 1000, -300, INT32_MIN, INT32_MAX}) {
    // The blend writes into its own image, so each alpha needs a fresh copy, and the background
    // stays as it was for working out the expected words.
    Image img(IMGCopy(background.get()));
    RASTERBlendRows(r.get(), img.get(), alpha);
    for (int32_t y = 0; y < 9; ++y)
      for (int32_t x = 0; x < 7; ++x)
        ASSERT_EQ(IMGGetPixel(img.get(), x, y),
                  blendWord(IMGGetPixel(background.get(), x, y), r->colours[(2 + y) % 5], static_cast<uint32_t>(alpha)))
            << "alpha " << alpha << " at " << x << "," << y;
  }
}

// Random images of every width from 1 to 37 (whole four-pixel blocks and
// every remainder), pixels with their top byte set, random colours and
// alphas including both ends and one of any 32-bit value.
TEST(RASTER, BlendRowsMatchesThePerPixelBlendOnRandomImages) {
  // The fixed seed gives the same images on each run. Adding, dropping or reordering a gen() call
  // changes all the cases after it.
  std::mt19937 gen(1451);
  for (int32_t width = 1; width <= 37; ++width) {
    for (int32_t alpha : {0, 1, static_cast<int32_t>(gen() % 257), 255, 256, static_cast<int32_t>(gen())}) {
      const int32_t height = 1 + static_cast<int32_t>(gen() % 6);
      const uint32_t a = gen(), b = gen(), c = gen();
      Raster r = makeRaster({a, b, c, 0xFFFFFFFFu, 0});
      // The start is a whole entry from 0 to 4. With up to six rows, some images run past the end
      // of the five-entry table.
      r->position = static_cast<int32_t>(gen() % 5) << 16;
      Image background = makeImage(width, height);
      for (int32_t i = 0; i < width * height; ++i) background->pixels[i] = gen();
      Image img(IMGCopy(background.get()));
      RASTERBlendRows(r.get(), img.get(), alpha);
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
          ASSERT_EQ(img->pixels[y * width + x],
                    blendWord(background->pixels[y * width + x], r->colours[((r->position >> 16) + y) % 5],
                              static_cast<uint32_t>(alpha)))
              << "width " << width << " alpha " << alpha << " at " << x << "," << y;
    }
  }
}

// Each pass gives an entry (2 * itself + left + right) / 4, reading the colours as they were
// before the pass. Entry 2 becomes (128 + 0 + 0) / 4 = 32 and entry 3 becomes (0 + 64 + 0) / 4 =
// 16; working from values already smoothed would give 36 for entry 2.
TEST(RASTER, SmoothAveragesWithWrappedAndReflectedNeighbours) {
  Raster r = makeRaster({0, 0, 64, 0});
  RASTERSmooth(r.get(), 1);
  EXPECT_EQ(std::vector<uint32_t>(r->colours, r->colours + 4), (std::vector<uint32_t>{0, 16, 32, 16}));

  // Channels are averaged separately; a single entry is its own neighbour.
  Raster single = makeRaster({0xFF8001});
  // With one entry the sum is four times the colour, so dividing by 4 returns each channel
  // exactly, however many passes run.
  RASTERSmooth(single.get(), 5);
  EXPECT_EQ(single->colours[0], 0xFF8001u);

  Raster channels = makeRaster({0xFF0000, 0x00FF00, 0x0000FF});
  RASTERSmooth(channels.get(), 1);
  // entry 0: 2 * red + entry 1 + entry 1 (reflected); entry 2: 2 * blue + entry 0 (wrapped) + entry 1
  EXPECT_EQ(channels->colours[0], (510u / 4) << 16 | (510u / 4) << 8);
  // Each channel is divided with truncation: 255 / 4 = 63 for red and green, 510 / 4 = 127 for
  // blue.
  EXPECT_EQ(channels->colours[2], (255u / 4) << 16 | (255u / 4) << 8 | 510u / 4);

  RASTERSmooth(r.get(), 0);
  EXPECT_EQ(r->colours[1], 16u) << "n = 0 is refused";
}

// Position and speed are made to differ while the tables match, so equality must rest on the count
// and colours alone.
TEST(RASTER, EqualComparesTablesOnly) {
  Raster a = makeRaster({1, 2, 3});
  Raster b = makeRaster({1, 2, 3});
  a->position = 0x20000;
  b->speed = -5;
  EXPECT_TRUE(RASTEREqual(a.get(), b.get()));
  b->colours[2] = 4;
  EXPECT_FALSE(RASTEREqual(a.get(), b.get()));
  // The entries both tables have are the same, so only the count can tell them apart.
  Raster shorter = makeRaster({1, 2});
  EXPECT_FALSE(RASTEREqual(a.get(), shorter.get()));
  EXPECT_FALSE(RASTEREqual(a.get(), nullptr));
}

TEST(RASTER, CopiesTakeTableScrollAndSpeed) {
  Raster src = makeRaster({5, 6, 7});
  src->position = 0x18000;
  src->speed = 0x23456;
  const uint32_t before = randState();
  // Copying takes one number from the generator, as RASTERNew does, although the copy ends with
  // the speed of its source. Code that depends on the random sequence has to count copies as well.
  Raster copy(RASTERCopy(src.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(test::drawsBetween(before, randState()), 1);
  EXPECT_TRUE(RASTEREqual(src.get(), copy.get()));
  EXPECT_EQ(copy->position, src->position);
  EXPECT_EQ(copy->speed, src->speed);

  Raster other(RASTERNew());  // 256 entries: counts differ, nothing copied
  const int32_t speed = other->speed;
  // A copy into an existing record needs equal counts. With 3 against 256 it is refused as a
  // whole, and even the speed keeps its old value.
  RASTERCopyTo(src.get(), other.get());
  EXPECT_EQ(other->speed, speed);
  EXPECT_EQ(other->count, 256);
  EXPECT_EQ(RASTERCopy(nullptr), nullptr);
  EXPECT_EQ(RASTERToASCII(src.get()), nullptr);
  EXPECT_EQ(RASTERFromASCII("x"), nullptr);
}

// A table of no entries is a valid state to hold, but there is no length to wrap by and no colour
// to read. Each operation must therefore return early and leave the position, the image and the
// disk untouched.
TEST(RASTER, EmptyTableIsRefusedEverywhere) {
  Raster r(RASTERNew());
  RASTERSetSize(r.get(), 0);
  EXPECT_EQ(r->count, 0);
  r->position = 0x1234;
  RASTERAdvance(r.get());
  RASTERSmooth(r.get(), 2);
  RASTERClear(r.get());
  EXPECT_EQ(r->position, 0x1234);
  Image img = makeImage(4, 4, 0x555555);
  Image before(IMGCopy(img.get()));
  RASTERDrawRows(r.get(), img.get());
  RASTERBlendRows(r.get(), img.get(), 128);
  RASTERDrawColumns(r.get(), img.get());
  EXPECT_TRUE(IMGEqual(img.get(), before.get()));
  const std::string path = (std::filesystem::temp_directory_path() / "raster_empty_test.bin").string();
  // The refusal has to come before the file is opened, or an empty file would be left at the path.
  EXPECT_FALSE(RASTERSave(r.get(), path.c_str()));
  EXPECT_FALSE(std::filesystem::exists(path));

  RASTERSetSize(r.get(), -1);  // refused: the record keeps its empty table
  EXPECT_EQ(r->count, 0);
  RASTERDrawRows(nullptr, img.get());
  RASTERDrawRows(r.get(), nullptr);
  RASTERFree(nullptr);
}

// Saving a table that has entries empties the file and writes no colours. The old contents are put
// there first so that a size of 0 proves the truncation. Loading therefore cannot bring the two
// colours back.
TEST(RASTER, SaveTouchesAFileAndLoadGivesAnEmptyTable) {
  const std::string path = (std::filesystem::temp_directory_path() / "raster_save_test.bin").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("old contents", f);
    std::fclose(f);
  }
  Raster r = makeRaster({1, 2});
  EXPECT_TRUE(RASTERSave(r.get(), path.c_str()));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);

  const uint32_t before = randState();
  Raster loaded(RASTERLoad(path.c_str()));
  ASSERT_TRUE(loaded);
  // A load takes one number from the generator, just like RASTERNew, even though the result has no
  // entries.
  EXPECT_EQ(test::drawsBetween(before, randState()), 1);
  EXPECT_EQ(loaded->count, 0);
  std::filesystem::remove(path);
  // Once the file is removed, loading answers null, which a caller can tell apart from the record
  // with an empty table.
  EXPECT_EQ(RASTERLoad(path.c_str()), nullptr);
  EXPECT_EQ(RASTERLoad(nullptr), nullptr);
  EXPECT_FALSE(RASTERSave(r.get(), "/nonexistent-dir/raster.bin"));
}

}  // namespace
}  // namespace praxi
