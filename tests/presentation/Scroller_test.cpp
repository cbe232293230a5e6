// The vector-scroller part inside the real presentation, on a virtual clock
// as the headless runner drives it: the numbers its set-up draws and their
// order, the speed keys before and after its first run, and the text
// carrying on from run to run. The runs follow each other in one test, since
// the part keeps its scroller for the rest of the process.
#include <gtest/gtest.h>

#include "RandDraws.h"
#include "base/RAND.h"
#include "effects/LSCROLL.h"
#include "imaging/RASTER.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Scroller.h"
#include "presentation/RoutineRun.h"
#include "sound/SAMPLE.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"

namespace praxi {
namespace {

uint32_t runScroller(int32_t frames) { return harness::runRoutine(PRAXI912Scroller, frames); }

int32_t replay(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

// The six set-up draws, in order: font colour, mode, the two bar sets'
// creation, the back speed, the front speed.
void expectSetUpDraws(uint32_t before, uint32_t afterSetUp) {
  uint32_t s = before;
  int32_t v[6];
  for (int32_t& x : v) x = replay(s);
  EXPECT_EQ(test::drawsBetween(before, afterSetUp), 6);
  const auto* glyph = static_cast<const OBJ2D*>(LISTGet(font8->glyphs, 'A'));
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->color, static_cast<uint32_t>(SAMPLEGet(palette, v[0] % palette->size)));
  EXPECT_EQ(mode, v[1] & 3);
  ASSERT_NE(backBars, nullptr);
  ASSERT_NE(frontBars, nullptr);
  EXPECT_EQ(backBars->speed, (v[4] & 0xFFFFF) + 0x40000);
  EXPECT_EQ(frontBars->speed, (v[5] & 0xFFFFF) + 0x40000);
}

// The text position in pixels: first visible character and offset in its cell.
int64_t textPosition() { return int64_t{scroller->cursor->index} * 8 + scroller->offset; }

TEST(Scroller, SetUpDrawsKeysAndTextAcrossRuns) {
  harness::start();
  ASSERT_NE(font8, nullptr);
  ASSERT_NE(palette, nullptr);

  // Before its first run the speed keys have nothing to act on.
  uint32_t before = randState();
  PRAXI912Key('u');
  PRAXI912Key('i');
  EXPECT_EQ(scroller, nullptr);
  EXPECT_EQ(randState(), before);

  {
    SCOPED_TRACE("first run");
    expectSetUpDraws(before, runScroller(1));
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->text, scrollText);
    EXPECT_EQ(scroller->cursor->length, 1262);
    EXPECT_EQ(scroller->speed, 1);
    EXPECT_EQ(textPosition(), 1);
    // Both layers share one table: six bands, the first three dimmed.
    EXPECT_TRUE(RASTEREqual(backBars, frontBars));
    ASSERT_EQ(backBars->count, 3072);
    EXPECT_EQ(backBars->colours[255], 0x3F0000u);
    EXPECT_EQ(backBars->colours[512 + 255], 0x3F3F00u);
    EXPECT_EQ(backBars->colours[1536 + 255], 0x00FFFFu);
    EXPECT_EQ(backBars->colours[2560 + 255], 0xFF00FFu);
    EXPECT_EQ(backBars->colours[2048 + 300], 0x0000FFu - 44u);
    EXPECT_EQ(backBars->colours[3071], 0u);
    EXPECT_EQ(backBars->position, backBars->speed) << "one advance from 0";
  }

  // "i" from the start value stops the text, even between runs.
  PRAXI912Key('i');
  EXPECT_EQ(scroller->speed, 0);
  {
    SCOPED_TRACE("second run, stopped");
    before = randState();
    const int64_t at = textPosition();
    expectSetUpDraws(before, runScroller(20));
    EXPECT_EQ(textPosition(), at);
  }

  // Negative speeds run it backwards, wrapping past the start of the text.
  PRAXI912Key('i');
  PRAXI912Key('i');
  EXPECT_EQ(scroller->speed, -2);
  {
    SCOPED_TRACE("third run, backwards");
    const int64_t at = textPosition();
    runScroller(20);
    EXPECT_EQ(textPosition(), ((at - 40) % (1262 * 8) + 1262 * 8) % (1262 * 8));
  }

  PRAXI912Key('u');
  PRAXI912Key('u');
  PRAXI912Key('u');
  {
    SCOPED_TRACE("fourth run, forwards again");
    const int64_t at = textPosition();
    runScroller(16);
    EXPECT_EQ(textPosition(), (at + 16) % (1262 * 8));
  }
}

}  // namespace
}  // namespace praxi
