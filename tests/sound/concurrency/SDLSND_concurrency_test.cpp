// The audio thread and the frame pipeline's sound step together, for more
// than a minute of sound: SDL's audio thread drains the queue and reads the
// music loop while the main thread ticks the sequencer and tops the queue up,
// exactly as every frame does. Built under ThreadSanitizer by the tsan script.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "base/RAND.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"
#include "sound/MUSIC.h"
#include "sound/SDLSND.h"

namespace praxi {
namespace {

constexpr int32_t LOOPS_TO_PLAY = 34;       // 34 x 80000 values: 61.7 s at 44100 Hz
constexpr uint32_t WALL_LIMIT_MS = 150000;  // the dummy device plays in real time
constexpr int32_t PERIODS[] = {16, 96, 160, 224, 256, 1, 2};

// The number of queued loops, read under the lock as the pipeline does.
int32_t queued() {
  SDL_LockAudio();
  const int32_t count = audio->queue->count;
  SDL_UnlockAudio();
  return count;
}

TEST(SDLSNDConcurrency, AudioThreadAndFramePipelineShareTheLoop) {
  praxi::srand(274286129);
  music = PRAXI912NewMusicBank();
  ASSERT_NE(music, nullptr);
  audio = SDLSNDNew();
  ASSERT_NE(audio, nullptr) << SDL_GetError();

  // Every frame queues at most one loop, so the loops played so far are the
  // frames that queued one minus what still waits.
  int32_t pushed = 0, frame = 0;
  const uint32_t start = SDL_GetTicks();
  while (pushed - queued() < LOOPS_TO_PLAY && SDL_GetTicks() - start < WALL_LIMIT_MS) {
    if (frame % 500 == 0) music->period = PERIODS[(frame / 500) % 7];  // each routine's pace, and faster
    // Only this thread adds, so a count below 4 here means the step queues
    // one (a rare push right after a drain is missed, which only runs longer).
    pushed += queued() < 4 ? 1 : 0;
    PRAXI912Sound();
    ++frame;
    SDL_Delay(10);
  }
  const int32_t played = pushed - queued();

  SDLSNDFree(&audio);  // stops the device before the loop goes
  EXPECT_GE(played, LOOPS_TO_PLAY) << "in " << SDL_GetTicks() - start << " ms";
  EXPECT_GT(SAMPLEMax(music->output), 0);
  MUSICFree(&music);
  SDL_Quit();
}

}  // namespace
}  // namespace praxi
