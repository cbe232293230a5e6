// SDLSND: audio output through SDL 1.2's callback device.
//
// Depends on SDL 1.2 audio, LIST (the queue), SAMPLE and HOST (the sound tap). Two threads meet
// here: the main thread queues samples, SDL's audio thread drains them in
// SDLSNDCallback while SDL holds its audio lock. The callback allocates
// nothing and waits for nothing.
#include "sound/SDLSND.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/IDENT.h"
#include "base/TRACE.h"
#include "platform/HOST.h"
#include "platform/TARGET.h"

namespace praxi {

namespace {

[[maybe_unused]] constexpr IDENT SDLSND_IDENT = {"SDLSND", "20261220", "MOXA", "C++20", "CODE"};

constexpr bool SDLSND_TRACE = false;  // diagnostic trace lines, off in the delivered program
constexpr int32_t RATE = 44100;
constexpr int32_t WIDTH = 16;
constexpr Uint16 DEVICE_BUFFER = 4096;

void trace(const char* line) { TRACE<SDLSND_TRACE>::line(line); }
using Trace = TRACE<SDLSND_TRACE>::Scope;

}  // namespace

// ---- Operation family

SDLSND* SDLSNDNew() {
  Trace t("SDLSNDNew");
  if (SDL_Init(0xFFFF) != 0) {
    trace("ERR Init SDL\n");
    return nullptr;
  }
  SDLSND* snd = static_cast<SDLSND*>(std::calloc(1, sizeof(SDLSND)));
  if (snd == nullptr) {
    trace("ERR calloc SDLSND\n");
    return nullptr;
  }
  // Everything the callback reads is in place before the device exists:
  // SDL's audio thread may start before SDL_PauseAudio(0) and nothing orders
  // a later write with it but the audio lock.
  snd->rate = RATE;
  snd->width = WIDTH;
  snd->sign = 's';
  snd->order = 'l';
  snd->muted = 0;
  snd->position = 0;
  snd->queue = LISTNew();
  SDL_AudioSpec request;
  std::memset(&request, 0, sizeof(request));
  request.freq = RATE;
  request.format = AUDIO_S16LSB;
  request.channels = 1;
  request.samples = DEVICE_BUFFER;
  request.callback = SDLSNDCallback;
  request.userdata = snd;
  // No obtained spec: SDL converts to whatever the hardware takes.
  if (SDL_OpenAudio(&request, nullptr) < 0) {
    trace("ERR open audio\n");
    LISTFree(&snd->queue);
    std::free(snd);
    return nullptr;
  }
  SDL_PauseAudio(0);
  return snd;
}

void SDLSNDFree(SDLSND** snd) {
  Trace t("SDLSNDFree");
  if (snd == nullptr || *snd == nullptr) {
    trace("ERR void parameter\n");
    return;
  }
  // Stop first; SDL_CloseAudio waits for the audio thread, so no lock here.
  SDL_PauseAudio(1);
  SDL_CloseAudio();
  LISTFree(&(*snd)->queue);
  std::free(*snd);
  *snd = nullptr;
}

const char* SDLSNDToASCII(const SDLSND* snd) {
  Trace t("SDLSNDToASCII");
  if (snd == nullptr) {
    trace("ERR void parameter\n");
    return nullptr;
  }
  return "";
}

SDLSND* SDLSNDFromASCII(const char* text) {
  Trace t("SDLSNDFromASCII");
  if (text == nullptr) trace("ERR void parameter.\n");
  return nullptr;
}

bool SDLSNDEqual(const SDLSND* a, const SDLSND* b) {
  Trace t("SDLSNDEqual");
  return a != nullptr && b != nullptr;
}

SDLSND* SDLSNDCopy(const SDLSND* snd) {
  Trace t("SDLSNDCopy");
  if (snd == nullptr) trace("ERR void parameter\n");
  return nullptr;
}

// ---- Playback

void SDLSNDPlay(SDLSND* snd) {
  Trace t("SDLSNDPlay");
  if (snd == nullptr) trace("ERR void parameter\n");
}

void SDLSNDPlaySAMPLE(SDLSND* snd, SAMPLE* s) {
  Trace t("SDLSNDPlaySAMPLE");
  if (snd == nullptr || s == nullptr) {
    trace("ERR void parameter\n");
    return;
  }
  // The push may move the list's slots while the callback reads them.
  SDL_LockAudio();
  if (snd->queue == nullptr) {
    trace("ERR void snd->queue\n");
    snd->queue = LISTNew();
  }
  LISTPush(snd->queue, s);
  SDL_UnlockAudio();
}

namespace {

// Plays the queue into a buffer that holds silence; writes nothing when the
// queue is empty.
void fill(SDLSND* snd, uint8_t* buffer, int length) {
  LIST* queue = snd->queue;
  if (queue == nullptr || queue->count == 0) {
    trace("ERR underflow\n");  // the buffer keeps SDL's silence
    return;
  }
  const SAMPLE* cur = static_cast<const SAMPLE*>(LISTGet(queue, 0));
  if (snd->muted != 0 || cur == nullptr) {
    std::memset(buffer, 0, static_cast<size_t>(length));
    return;
  }
  // One 16-bit device value per step; an odd last byte stays as SDL gave it.
  for (int n = length / 2; n > 0; --n) {
    const uint32_t v = static_cast<uint32_t>(SAMPLEGet(cur, snd->position));
    *buffer++ = static_cast<uint8_t>(v & 0xFFu);  // wrapped, not clipped
    *buffer++ = static_cast<uint8_t>((v >> 8) & 0xFFu);
    ++snd->position;
    if (cur == nullptr || snd->position >= cur->size) {
      LISTRemove(queue, 0);
      snd->position = 0;
      cur = static_cast<const SAMPLE*>(LISTGet(queue, 0));
      if (queue->count == 0) break;  // the rest keeps SDL's silence
    }
  }
}

}  // namespace

void SDLSNDCallback(void* user, uint8_t* buffer, int length) {
  Trace t("SDLSNDCallback");
  SDLSND* snd = static_cast<SDLSND*>(user);
  if (snd == nullptr || buffer == nullptr) {
    trace("ERR void parameter\n");
    return;
  }
  if (length <= 0) {
    trace("ERR wrong length\n");
    return;
  }
  // SDL 1.2 hands the callback silence; Emscripten's hands it the buffer it
  // played last, which would repeat whenever the queue runs dry.
  if constexpr (TARGET_BROWSER) std::memset(buffer, 0, static_cast<size_t>(length));
  fill(snd, buffer, length);
  HOSTSoundPlayed(buffer, length);
}

}  // namespace praxi
