// The frame pipeline's own steps in process: the palette, what PRAXI912Present
// shows and leaves in the canvas, the blank pause, and the key commands that
// do not end the process.
#include "presentation/PRAXI912.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "RoutineHarness.h"
#include "imaging/IMG.h"
#include "platform/FPS.h"
#include "sound/SAMPLE.h"

namespace praxi {
namespace {

// Drives the frame pipeline one call at a time, without running a whole routine. The pipeline
// works on globals: flags choose the effects and the fade, and canvas holds the picture. The
// fixture therefore sets a known state before each test and puts the flags and frame target back
// afterwards. A test sets flags or pixels, calls one step, then reads back the canvas, the flags
// or the image handed to harness::onPresent.
class PRAXI912Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::start();
    harness::reset();
    glow = glare = showRate = nextPart = false;
    fade = true;
    IMGClear(canvas);
  }
  // The hooks installed by the tests capture locals by reference, so reset must drop them before
  // another present could call them. FPSTarget is put back because keys 5 and 6 write it.
  void TearDown() override {
    harness::reset();
    glow = glare = showRate = nextPart = false;
    fade = true;
    FPSTarget = 25;
  }
};

TEST_F(PRAXI912Pipeline, PaletteIsTheSixRampHueWheel) {
  ASSERT_EQ(palette->size, 1536);
  const std::vector<std::pair<int32_t, uint32_t>> entries = {
      {0, 0x00FF00},    {100, 0x00FF64},  {255, 0x00FFFF},  {256, 0x00FFFF},  {511, 0x0000FF},
      {512, 0x0000FF},  {767, 0xFF00FF},  {768, 0xFF00FF},  {1023, 0xFF0000}, {1024, 0xFF0000},
      {1279, 0xFFFF00}, {1280, 0xFFFF00}, {1400, 0x87FF00}, {1535, 0x00FF00},
  };
  for (const auto& [index, colour] : entries)
    EXPECT_EQ(static_cast<uint32_t>(SAMPLEGet(palette, index)), colour) << index;
  // Six ramps of 256 entries meet in equal colours: 255 and 256 are both 0x00FFFF, and 1535 equals
  // entry 0 across the wrap. Each of the six joints repeats one colour, so 1536 - 6 = 1530.
  std::set<int32_t> distinct(palette->data, palette->data + palette->size);
  EXPECT_EQ(distinct.size(), 1530u);
  EXPECT_EQ(PRAXI912Colour(1536 + 100), 0x00FF64u);  // indexed modulo the size
}

TEST_F(PRAXI912Pipeline, PresentShowsTheCanvasUnlessAnEffectIsOn) {
  struct Case {
    bool glow, glare;
    IMG* shown;
  };
  for (const Case& c : {Case{false, false, canvas}, Case{true, false, glareImage}, Case{false, true, glareImage},
                        Case{true, true, glareImage}}) {
    glow = c.glow;
    glare = c.glare;
    std::vector<const IMG*> shown;
    harness::onPresent = [&](const IMG* image) { shown.push_back(image); };
    PRAXI912Present();
    EXPECT_EQ(shown, (std::vector<const IMG*>{c.shown})) << c.glow << c.glare;
  }
}

TEST_F(PRAXI912Pipeline, PresentFadesTheCanvasOrClearsIt) {
  fadeStep = 0x080808;
  IMGSetPixel(canvas, 10, 20, 0x102030);
  PRAXI912Present();
  // The fade works on each channel apart: in hex, 10 - 08 = 08, 20 - 08 = 18 and 30 - 08 = 28.
  EXPECT_EQ(IMGGetPixel(canvas, 10, 20), 0x081828u);
  fade = false;
  PRAXI912Present();
  EXPECT_EQ(IMGGetPixel(canvas, 10, 20), 0u);
}

TEST_F(PRAXI912Pipeline, BlankPresentsTheCanvasThirtyTwoTimesFadingToBlack) {
  IMGSetPixel(canvas, 0, 0, 0xC0FF40);
  IMGSetPixel(canvas, 255, 255, 0x7F7F7F);
  std::vector<uint32_t> corner, far;
  harness::onPresent = [&](const IMG* image) {
    EXPECT_EQ(image, canvas);
    corner.push_back(IMGGetPixel(image, 0, 0));
    far.push_back(IMGGetPixel(image, 255, 255));
  };
  glow = true;  // the pause goes past the effects
  PRAXI912Blank();
  ASSERT_EQ(corner.size(), 32u);
  // The hook first sees the canvas one step down, 0x80 per channel with a floor at zero: C0 gives
  // 40, FF gives 7F, 40 gives 00. The second step takes what remains to black.
  EXPECT_EQ(corner[0], 0x407F00u);
  EXPECT_EQ(far[0], 0u);
  for (size_t i = 1; i < 32; ++i) EXPECT_EQ(corner[i], 0u) << i;
  EXPECT_EQ(harness::frames, 0);  // no frame tail: no pacing, keys or music
}

TEST_F(PRAXI912Pipeline, KeysSetTheirFlagsAndOthersDoNothing) {
  struct Case {
    uint8_t key;
    bool* flag;  // toggled, or set for space
  };
  // Pressing each key twice tells a toggle from a plain set, and leaves the flags at their
  // defaults for the last loop.
  for (const Case& c : {Case{'8', &showRate}, Case{'b', &glare}, Case{'g', &glow}, Case{'m', &fade}}) {
    const bool before = *c.flag;
    PRAXI912Key(c.key);
    EXPECT_EQ(*c.flag, !before) << c.key;
    PRAXI912Key(c.key);
    EXPECT_EQ(*c.flag, before) << c.key;
  }
  PRAXI912Key(' ');
  EXPECT_TRUE(nextPart);
  nextPart = false;
  PRAXI912Key('6');
  EXPECT_EQ(FPSTarget, 50);
  PRAXI912Key('5');
  EXPECT_EQ(FPSTarget, 25);
  for (int key : {0, int{'A'}, int{'Q'}, int{'x'}, int{'7'}, 200, 255}) {
    PRAXI912Key(static_cast<uint8_t>(key));
    EXPECT_FALSE(nextPart || showRate || glow || glare || !fade) << key;
    EXPECT_EQ(FPSTarget, 25) << key;
  }
}

}  // namespace
}  // namespace praxi
