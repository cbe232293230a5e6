// PRAXI912 in a web browser: the entry of the browser build.
//
// The same start-up and part sequence as the desktop entry, on Emscripten's
// SDL 1.2. The loops stay endless: Asyncify turns the governor's sleep into a
// return to the browser, which then paints, plays and delivers keys. A pass
// that slept less than a millisecond before presenting sleeps one at the
// present (the fade-to-black pause does not pace at all), so the page never
// stops responding.
//
// Every frame tells the page just before its key poll (Module.praxiPolled),
// so a key the page presses for a touch stays down until a poll has seen it.
//
// Test hook, off unless the page asks for it (?hash=N sets
// Module.praxiHashFrames; ?hash=0 all but the hashes): the hash of each of the first N presented images,
// the runner's own, per-frame work times, the routines as they start, and the
// audio callbacks with their non-silent values, handed to the page's
// Module.praxiTest. ?hold=N stops the picture at the N-th present (the page
// stays live), for a screenshot that shows the same picture every time.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>

#include "FrameHash.h"
#include "imaging/IMG.h"
#include "platform/HOST.h"
#include "presentation/PRAXI912.h"

namespace {

// ---- The page's side

// -1 when the page does not ask for the test hook.
EM_JS(int32_t, hashFramesAsked, (), { return Module.praxiHashFrames | 0; });
EM_JS(int32_t, holdAsked, (), { return Module.praxiHoldAt | 0; });
EM_JS(void, reportHash, (uint32_t high, uint32_t low), { Module.praxiTest.hash(high >>> 0, low >>> 0); });
EM_JS(void, reportFrame, (double workMs), { Module.praxiTest.frame(workMs); });
EM_JS(void, reportSound, (int32_t nonSilent), { Module.praxiTest.sound(nonSilent); });
EM_JS(void, reportRoutineName, (const char* name), { Module.praxiTest.routine(UTF8ToString(name)); });
EM_JS(void, reportFirstPresent, (), { Module.praxiFirstPresent&& Module.praxiFirstPresent(); });
EM_JS(void, reportPoll, (), { Module.praxiPolled&& Module.praxiPolled(); });

// ---- Sleeping

double sleptMs = 0;  // slept since the last frame, for the work time
bool sleptSincePresent = false;

void sleepFor(uint32_t ms) {
  const double start = emscripten_get_now();
  emscripten_sleep(ms);
  sleptMs += emscripten_get_now() - start;
  if (ms > 0) sleptSincePresent = true;
}

void browserDelay(uint32_t ms) { sleepFor(ms); }

bool firstPresent = true;
int32_t hashesLeft = 0;
int32_t presentsToHold = 0;  // 0: never

void browserPresent(const praxi::IMG* image) {
  if (firstPresent) reportFirstPresent();
  firstPresent = false;
  if (hashesLeft > 0) {
    --hashesLeft;
    const uint64_t h = praxi::hashWords(image->pixels, static_cast<size_t>(image->width) * image->height);
    reportHash(static_cast<uint32_t>(h >> 32), static_cast<uint32_t>(h));
  }
  if (presentsToHold > 0 && --presentsToHold == 0) {
    for (;;) emscripten_sleep(1000);
  }
  if (!sleptSincePresent) sleepFor(1);
  sleptSincePresent = false;
}

// ---- Frames

bool tested = false;
double frameStart = 0;

void framePolled() {
  if (tested) {
    const double now = emscripten_get_now();
    if (frameStart > 0) reportFrame(now - frameStart - sleptMs);
    frameStart = now;
    sleptMs = 0;
  }
  reportPoll();
}

// ---- Test hook

void reportRoutine(int32_t step) { reportRoutineName(praxi::PRAXI912_CYCLE[step].name); }

void countedSound(const uint8_t* buffer, int32_t length) {
  int32_t nonSilent = 0;
  for (int32_t i = 0; i + 1 < length; i += 2) nonSilent += (buffer[i] | buffer[i + 1]) != 0;
  reportSound(nonSilent);
}

}  // namespace

// An exit in the browser runs no exit handlers (the runtime stays up), and
// Emscripten's SDL_Quit would not close the device anyway. The page's quit
// handler calls this, so the music stops with the picture.
extern "C" EMSCRIPTEN_KEEPALIVE void praxiShutDown() { SDL_CloseAudio(); }

int main(int, char**) {
  hashesLeft = hashFramesAsked();
  presentsToHold = holdAsked();
  tested = hashesLeft >= 0;
  const praxi::HOSTHooks hooks = {nullptr, browserDelay, browserPresent, framePolled, tested ? reportRoutine : nullptr};
  if (!praxi::HOSTStart(&hooks, "PRAXI912")) return 1;
  // Every present writes the whole screen, opaque, through SDLDPYBlit: the
  // lock need not read the canvas back, nor either side force the alpha.
  EM_ASM({
    SDL.defaults.discardOnLock = true;
    SDL.defaults.opaqueFrontBuffer = false;
  });
  if (tested) praxi::HOSTInstallSoundTap(countedSound);
  praxi::PRAXI912Init();
  praxi::PRAXI912Sequence();
}
