// The vector-scroller part inside the real presentation, on a virtual clock
// as the headless runner drives it: the numbers its set-up draws and their
// order, the speed keys before and after its first run, and the text
// carrying on from run to run. One presentation per process, so the runs
// follow each other in a single test.
#include <gtest/gtest.h>

#include <SDL.h>

#include "RandDraws.h"
#include "effects/LSCROLL.h"
#include "imaging/RASTER.h"
#include "platform/HOST.h"
#include "platform/RAND.h"
#include "presentation/PRAXI912.h"
#include "sound/SAMPLE.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"

namespace praxi {
namespace {

struct VirtualRun {
  uint32_t ms = 0;
  int64_t frames = 0, stopAfter = -1;
  bool paused = false;        // the routine's blank pause has begun: its set-up is over
  uint32_t stateAtPause = 0;  // the generator then
} run;

uint32_t ticks() { return run.ms; }
void delay(uint32_t ms) { run.ms += ms; }
void presented(const IMG*) {
  if (run.paused) return;
  run.paused = true;
  run.stateAtPause = randState();
}
void frameDone() {
  if (++run.frames == run.stopAfter) nextPart = true;
}

// One run of the part, its set-up and pause included, cut after `frames` frames.
void runScroller(int64_t frames) {
  run.frames = 0;
  run.stopAfter = frames;
  run.paused = false;
  PRAXI912Scroller();
  ASSERT_EQ(run.frames, frames);
}

int32_t replay(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

// The six set-up draws, in order: font colour, mode, the two bar sets'
// creation, the back speed, the front speed.
void expectSetUpDraws(uint32_t before) {
  uint32_t s = before;
  int32_t v[6];
  for (int32_t& x : v) x = replay(s);
  EXPECT_EQ(test::drawsBetween(before, run.stateAtPause), 6);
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
  ASSERT_EQ(SDL_Init(SDL_INIT_NOPARACHUTE), 0);
  const HOSTHooks hooks = {ticks, delay, presented, frameDone, nullptr};
  HOSTInstall(&hooks);
  PRAXI912Init();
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
    runScroller(1);
    expectSetUpDraws(before);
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
    runScroller(20);
    expectSetUpDraws(before);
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
  HOSTInstall(nullptr);
  SDL_Quit();
}

}  // namespace
}  // namespace praxi
