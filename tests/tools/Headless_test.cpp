// The headless start's device: the presentation's request reaches SDL with a
// short buffer once a headless start has begun, and unchanged before, so SDL
// keeps its 4096-value buffers wherever the device plays.
#include "Headless.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "platform/HOST.h"

namespace praxi {
namespace {

// Where the start can reach SDL's own SDL_OpenAudio (dlsym); elsewhere
// (Windows) the presentation's request stands and SDL_Quit keeps its wait.
#if __has_include(<dlfcn.h>)
constexpr int HEADLESS_BUFFER_VALUES = 256;
#else
constexpr int HEADLESS_BUFFER_VALUES = 4096;
#endif

std::atomic<int> filledBytes{0};  // the length of the last buffer the audio thread filled

void noteLength(const uint8_t*, int32_t length) { filledBytes.store(length); }

void silence(void*, uint8_t* buffer, int length) {
  std::memset(buffer, 0, static_cast<size_t>(length));
  noteLength(buffer, length);
}

// The length of the next buffer the audio thread fills (0: none within 5 s).
int nextBufferBytes() {
  filledBytes.store(0);
  for (int ms = 0; ms < 5000 && filledBytes.load() == 0; ++ms) SDL_Delay(1);
  return filledBytes.load();
}

TEST(Headless, OnlyAHeadlessStartShortensTheDeviceBuffer) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  SDL_AudioSpec request;
  std::memset(&request, 0, sizeof request);
  request.freq = 44100;
  request.format = AUDIO_S16LSB;
  request.channels = 1;
  request.samples = 4096;
  request.callback = silence;
  ASSERT_EQ(SDL_OpenAudio(&request, nullptr), 0) << SDL_GetError();
  SDL_PauseAudio(0);
  EXPECT_EQ(nextBufferBytes(), 4096 * 2);
  SDL_CloseAudio();

  HOSTInstallSoundTap(noteLength);
  ASSERT_TRUE(headless::start({}, "headless test"));
  EXPECT_EQ(nextBufferBytes(), HEADLESS_BUFFER_VALUES * 2);  // the presentation's device, still playing
  HOSTInstallSoundTap(nullptr);
}

}  // namespace
}  // namespace praxi
