// SDLSND: the audio output, SDL 1.2's device fed from a queue of samples.
//
// The device runs at 44100 Hz, signed 16-bit little-endian, mono, with
// 4096-value buffers. SDLSNDCallback runs on SDL's audio thread under SDL's
// audio lock and plays the queued samples back to back, each 32-bit value
// wrapped (not clipped) to a 16-bit device sample. The queue never owns its
// samples: a queued sample must stay alive until it has played, and the main
// thread holds SDL_LockAudio whenever it touches the queue or a queued sample.
// Null arguments are ignored by every operation.
#pragma once
#include <cstdint>

#include "sound/SAMPLE.h"
#include "vector/LIST.h"

namespace praxi {

struct SDLSND {
  int32_t rate;      // 44100 device values a second
  int32_t width;     // 16-bit device values
  int32_t position;  // next value to play in the head of the queue
  LIST* queue;       // SAMPLE* waiting to play; index 0 is playing
  char sign;         // 's': signed device values
  char order;        // 'l': little-endian device values
  uint8_t muted;     // 1: the callback plays silence
};

// ---- Operation family
SDLSND* SDLSNDNew();            // inits SDL, opens and starts the device; null when SDL, memory or the device fails
void SDLSNDFree(SDLSND** snd);  // stops and closes the device, releases the queue (not its samples), nulls *snd
const char* SDLSNDToASCII(const SDLSND* snd);        // constant empty text (do not free); null for null
SDLSND* SDLSNDFromASCII(const char* text);           // no text form: always null
bool SDLSNDEqual(const SDLSND* a, const SDLSND* b);  // true when both are non-null
SDLSND* SDLSNDCopy(const SDLSND* snd);               // no copies: always null

// ---- Playback
void SDLSNDPlay(SDLSND* snd);                                  // no effect
void SDLSNDPlaySAMPLE(SDLSND* snd, SAMPLE* s);                 // appends s to the queue under SDL's audio lock
void SDLSNDCallback(void* user, uint8_t* buffer, int length);  // SDL's fill callback: user is the SDLSND

}  // namespace praxi
