// The group-name letters and the frame-rate read-out, drawn into the canvas
// of a headless presentation.
#include <gtest/gtest.h>

#include "base/SINE.h"
#include "imaging/IMG.h"
#include "platform/FPS.h"
#include "presentation/PRAXI912.h"
#include "presentation/RoutineHarness.h"
#include "vector/LFONT.h"

namespace praxi {
namespace {

// Whether any pixel of the 16 x 16 cell at (x, y) has the colour.
bool cellHas(int32_t x, int32_t y, uint32_t colour) {
  for (int32_t dy = 0; dy < 16; ++dy)
    for (int32_t dx = 0; dx < 16; ++dx)
      if (IMGGetPixel(canvas, x + dx, y + dy) == colour) return true;
  return false;
}

class Letters : public testing::Test {
 protected:
  void SetUp() override {
    harness::start();
    IMGClear(canvas);
  }
  void TearDown() override {
    FPSCount = savedCount;
    showRate = false;
  }
  int32_t savedCount = FPSCount;
};

TEST_F(Letters, EachLetterOnItsOwnWobbleAndColour) {
  struct Letter {
    int32_t c, px, dx, py;
  };
  const Letter letters[] = {{192, 500, -72, 800}, {128, 450, -56, 600}, {64, 400, -40, 400}, {0, 350, -24, 200}};
  for (int32_t f : {0, 77, 1000}) {
    IMGClear(canvas);
    FPSCount = f;
    PRAXI912Letters();
    for (const Letter& l : letters) {
      const int32_t x = W + (sine(f * 23 + l.px) >> 12) + l.dx;
      const int32_t y = H + (sine(f * 17 + l.py) >> 12) - 24;
      EXPECT_TRUE(cellHas(x, y, PRAXI912Colour(f + l.c))) << "frame " << f << " letter with offset " << l.c;
    }
    EXPECT_EQ(font16->scale->x, 1);
    EXPECT_EQ(font16->angle, 0);
  }
}

TEST_F(Letters, ReadOutOnlyWithShowRateInTheFourthLettersColour) {
  FPSCount = 500;
  PRAXI912Letters();
  const uint32_t fourth = PRAXI912Colour(500);
  IMGClear(canvas);
  showRate = false;
  PRAXI912Pace();
  EXPECT_FALSE(cellHas(0, 0, fourth));
  showRate = true;
  PRAXI912Pace();
  EXPECT_TRUE(cellHas(0, 0, fourth));     // the rate's two digits
  EXPECT_TRUE(cellHas(0, 16, fourth));    // the first of the count's eight
  EXPECT_TRUE(cellHas(112, 16, fourth));  // the last of them
  EXPECT_EQ(font16->pen->x, 128);
  EXPECT_EQ(font16->pen->y, 16);
}

}  // namespace
}  // namespace praxi
