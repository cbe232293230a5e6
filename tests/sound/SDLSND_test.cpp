/*
 * Checks playback of queued samples by calling the audio callback by hand, with no device open.
 * The fixture holds one playback record; a test queues samples on it, asks for a number of bytes
 * and compares them with the little-endian values expected, then looks at the queue count and the
 * position left for the next call. Buffers start out filled with a marker byte, so bytes the
 * callback leaves alone show up. The last tests open and close a device through SDL, and one
 * changes the driver's environment variable and sets it again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Owned.h"
#include "System.h"
#include "platform/HOST.h"
#include "sound/SDLSND.h"

namespace praxi {
namespace {

using Sample = Owned<SAMPLE, SAMPLEFree>;

constexpr uint8_t SILENCE = 0xAA;  // stands for what SDL put in the buffer

// Consecutive values make each output position recognisable: a skipped, repeated or misplaced
// value changes the expected bytes.
Sample ramp(int32_t n, int32_t first) {
  Sample s(SAMPLENew());
  SAMPLESetSize(s.get(), n);
  for (int32_t i = 0; i < n; ++i) SAMPLESet(s.get(), i, first + i);
  return s;
}

// A record as SDLSNDNew leaves it, without a device: the callback is driven
// by hand, as SDL's audio thread would.
struct SDLSNDPlayback : ::testing::Test {
  SDLSND snd{44100, 16, 0, LISTNew(), 's', 'l', 0};
  // A test's samples are destroyed before this runs, while entries for them may still be queued,
  // so freeing the queue must not reach into the samples.
  ~SDLSNDPlayback() override { LISTFree(&snd.queue); }

  std::vector<uint8_t> play(int length) {
    std::vector<uint8_t> buffer(static_cast<size_t>(length), SILENCE);
    SDLSNDCallback(&snd, buffer.data(), length);
    return buffer;
  }
};

// Little-endian 16-bit device bytes of the given values.
std::vector<uint8_t> bytesOf(const std::vector<int32_t>& values) {
  // The low byte goes first: 101 becomes 0x65, 0x00.
  std::vector<uint8_t> out;
  for (int32_t v : values) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return out;
}

TEST_F(SDLSNDPlayback, EntriesPlayBackToBackThenSilence) {
  Sample ten = ramp(10, 1), five = ramp(5, 101);
  SDLSNDPlaySAMPLE(&snd, ten.get());
  SDLSNDPlaySAMPLE(&snd, five.get());
  // Fifteen values fill 30 of the 32 bytes asked for, so the last two keep the marker.
  std::vector<uint8_t> expected = bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 102, 103, 104, 105});
  expected.push_back(SILENCE);
  expected.push_back(SILENCE);
  EXPECT_EQ(play(32), expected);
  EXPECT_EQ(snd.queue->count, 0);
  EXPECT_EQ(snd.position, 0);
}

TEST_F(SDLSNDPlayback, ValuesWrapToSixteenBits) {
  Sample s(SAMPLENew());
  for (int32_t v : {40000, -1, 70000, -32768, 32767, INT32_MIN}) SAMPLEInsertValue(s.get(), v, s->size);
  SDLSNDPlaySAMPLE(&snd, s.get());
  // Only the low 16 bits survive, without clamping: 40000 is 0x9C40 and gives 40 9C, 70000 is
  // 0x11170 and gives 70 11, and INT32_MIN gives two zero bytes.
  const std::vector<uint8_t> expected = {0x40, 0x9C, 0xFF, 0xFF, 0x70, 0x11, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00};
  EXPECT_EQ(play(12), expected);
}

TEST_F(SDLSNDPlayback, OddLengthLeavesTheLastByteAndKeepsThePosition) {
  Sample s = ramp(10, 1);
  SDLSNDPlaySAMPLE(&snd, s.get());
  // Seven bytes hold three whole values; the seventh byte is half a value and is not written.
  std::vector<uint8_t> expected = bytesOf({1, 2, 3});
  expected.push_back(SILENCE);
  EXPECT_EQ(play(7), expected);
  EXPECT_EQ(snd.position, 3);
  EXPECT_EQ(play(4), bytesOf({4, 5}));  // the next buffer carries on
  EXPECT_EQ(snd.queue->count, 1);
}

TEST_F(SDLSNDPlayback, NothingToPlayLeavesTheBuffer) {
  EXPECT_EQ(play(16), std::vector<uint8_t>(16, SILENCE));
  LISTFree(&snd.queue);
  EXPECT_EQ(play(16), std::vector<uint8_t>(16, SILENCE));

  Sample s = ramp(4, 1);
  SDLSNDPlaySAMPLE(&snd, s.get());  // makes the missing queue
  ASSERT_NE(snd.queue, nullptr);
  // None of these four refused calls may consume anything: the entry stays queued at position 0.
  EXPECT_EQ(play(0), std::vector<uint8_t>());
  std::vector<uint8_t> buffer(4, SILENCE);
  SDLSNDCallback(nullptr, buffer.data(), 4);
  SDLSNDCallback(&snd, nullptr, 4);
  SDLSNDCallback(&snd, buffer.data(), -2);
  EXPECT_EQ(buffer, std::vector<uint8_t>(4, SILENCE));
  EXPECT_EQ(snd.queue->count, 1);
  EXPECT_EQ(snd.position, 0);
}

TEST_F(SDLSNDPlayback, MutedWritesZerosAndKeepsTheQueue) {
  Sample s = ramp(4, 1);
  SDLSNDPlaySAMPLE(&snd, s.get());
  snd.muted = 1;
  // Muting clears all seven bytes, even the odd last one that normal playback leaves alone.
  EXPECT_EQ(play(7), std::vector<uint8_t>(7, 0));
  EXPECT_EQ(snd.queue->count, 1);
  snd.muted = 0;
  // Hearing the value 1 shows that the position stood still while muted.
  EXPECT_EQ(play(2), bytesOf({1}));
}

TEST_F(SDLSNDPlayback, SameSampleQueuedThreeTimesPlaysThreeTimes) {
  Sample s = ramp(4, 1);
  for (int i = 0; i < 3; ++i) SDLSNDPlaySAMPLE(&snd, s.get());
  EXPECT_EQ(play(24), bytesOf({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_EQ(snd.queue->count, 0);
}

TEST_F(SDLSNDPlayback, AfterRunningDryTheNextSampleStartsAtItsFirstValue) {
  Sample first = ramp(3, 1), second = ramp(5, 50);
  SDLSNDPlaySAMPLE(&snd, first.get());
  std::vector<uint8_t> expected = bytesOf({1, 2, 3});
  expected.resize(16, SILENCE);
  EXPECT_EQ(play(16), expected);
  SDLSNDPlaySAMPLE(&snd, second.get());
  EXPECT_EQ(play(6), bytesOf({50, 51, 52}));
}

TEST_F(SDLSNDPlayback, SampleShrunkWhileQueuedIsDroppedSafely) {
  Sample s = ramp(8, 1);
  SDLSNDPlaySAMPLE(&snd, s.get());
  // Ten bytes are five values, so the position is 5 when the size drops to 2. The queue refers to
  // the caller's sample, so the change reaches it.
  EXPECT_EQ(play(10), bytesOf({1, 2, 3, 4, 5}));
  SAMPLESetSize(s.get(), 2);  // its position now lies past its end
  // One zero value is written for the entry that ran out; then it is dropped and the other six
  // bytes stay untouched.
  std::vector<uint8_t> expected = bytesOf({0});
  expected.resize(8, SILENCE);
  EXPECT_EQ(play(8), expected);
  EXPECT_EQ(snd.queue->count, 0);
}

// The sound tap sees each buffer as the device will play it, and nothing of
// a refused call.
std::vector<std::vector<uint8_t>> tapped;
// Copies the bytes, because the buffer belongs to whoever called the callback. The tap gets no
// context argument, so the copies go to a variable outside the test.
void tap(const uint8_t* buffer, int32_t length) { tapped.emplace_back(buffer, buffer + length); }

TEST_F(SDLSNDPlayback, SoundTapSeesEveryFilledBuffer) {
  tapped.clear();
  HOSTInstallSoundTap(tap);
  Sample s = ramp(3, 7);
  SDLSNDPlaySAMPLE(&snd, s.get());
  const std::vector<uint8_t> first = play(8), second = play(4);
  SDLSNDCallback(&snd, nullptr, 4);
  std::vector<uint8_t> buffer(4, SILENCE);
  SDLSNDCallback(&snd, buffer.data(), 0);
  // The tap is removed before the last play, so that buffer must not be recorded and the count
  // stays at two.
  HOSTInstallSoundTap(nullptr);
  play(4);
  ASSERT_EQ(tapped.size(), 2u);
  EXPECT_EQ(tapped[0], first);
  EXPECT_EQ(tapped[0], (std::vector<uint8_t>{7, 0, 8, 0, 9, 0, SILENCE, SILENCE}));
  EXPECT_EQ(tapped[1], second);  // an empty queue: what SDL put there
}

TEST(SDLSND, FamilyAndNullArguments) {
  SDLSND a{}, b{};
  EXPECT_STREQ(SDLSNDToASCII(&a), "");
  EXPECT_EQ(SDLSNDToASCII(nullptr), nullptr);
  EXPECT_EQ(SDLSNDFromASCII("x"), nullptr);
  EXPECT_EQ(SDLSNDCopy(&a), nullptr);
  EXPECT_TRUE(SDLSNDEqual(&a, &b));
  EXPECT_FALSE(SDLSNDEqual(&a, nullptr));
  SDLSNDPlay(&a);
  SDLSNDPlaySAMPLE(nullptr, nullptr);
  SDLSNDPlaySAMPLE(&a, nullptr);
  EXPECT_EQ(a.queue, nullptr);
  SDLSNDFree(nullptr);
  SDLSND* none = nullptr;
  SDLSNDFree(&none);
}

TEST(SDLSND, OpensTheDeviceAsRequested) {
  Owned<SDLSND, SDLSNDFree> snd(SDLSNDNew());
  ASSERT_NE(snd, nullptr) << SDL_GetError();
  EXPECT_EQ(snd->rate, 44100);
  EXPECT_EQ(snd->width, 16);
  EXPECT_EQ(snd->sign, 's');
  EXPECT_EQ(snd->order, 'l');
  EXPECT_EQ(snd->muted, 0);
  EXPECT_EQ(snd->position, 0);
  ASSERT_NE(snd->queue, nullptr);
  EXPECT_EQ(snd->queue->count, 0);
  EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
  // The holder gives up ownership first, because the test frees the record itself to see its
  // pointer set to null; otherwise the holder would free it again.
  SDLSND* raw = snd.release();
  SDLSNDFree(&raw);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
  SDL_Quit();
}

TEST(SDLSND, NoDeviceMeansNoRecord) {
  system::setEnvironment("SDL_AUDIODRIVER", "no-such-driver");
  SDLSND* snd = SDLSNDNew();
  EXPECT_EQ(snd, nullptr);
  SDLSNDFree(&snd);
  SDL_Quit();
  // The setting outlives this test, so the dummy driver is named again for whatever opens audio
  // later in the process.
  system::setEnvironment("SDL_AUDIODRIVER", "dummy");
}

}  // namespace
}  // namespace praxi
