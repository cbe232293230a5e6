// praxi912-runner: the presentation itself, run headless on SDL's dummy video
// and audio drivers with a virtual clock, so a run is reproducible bit for
// bit and as fast as the machine allows.
//
// The clock only moves when the governor sleeps (a sleep of m ms adds m ms;
// the first tick reads 0). Keys from a script are pushed into SDL's event
// queue just before the frame's own key poll; after the last frame the
// runner presses Esc, so the run ends through the quit key's own path (the
// 32 blank presents, then exit status 0). SIGINT, SIGTERM and SIGHUP take
// the same path at the next frame, with status 128 + the signal's number, so
// timeout and service managers can end a run. The sound of each frame,
// 44100 / FPSTarget values, is pulled from SDLSNDCallback itself while the
// device's own thread stays paused, so it is exactly what the device would
// have played.
//
// For long and timing runs the clock can start anywhere (--clock-start) and
// frames can be given a virtual cost (--frame-cost, --line-cost), so frames
// that overrun the period are reproducible too; --storm adds a seeded key storm
// and --report-rss the process's resident memory.
//
// --cycle lists the part sequence's cycle as the presentation defines it, so
// tests and scripts take the order and the frame counts from there.
//
// --video films the run: every present on the virtual clock, the sound of
// every frame beside it (tools/video, FFmpeg's libraries).
//
// Depends on the praxi912 library (presentation), the headless start, the
// frame hash and libpng through praxi_tools_common, praxi_soak, praxi_video,
// libsndfile and its options (Options.h).
#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Film.h"
#include "FrameHash.h"
#include "Headless.h"
#include "Keys.h"
#include "Options.h"
#include "OutputFile.h"
#include "Png.h"
#include "Progress.h"
#include "Storm.h"
#include "imaging/IMG.h"
#include "platform/FPS.h"
#include "platform/SDLQUIT.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Benchmark.h"
#include "sound/SDLSND.h"

namespace praxi::runner {

namespace {

constexpr int32_t SAMPLE_RATE = 44100;

// ---- Observation

struct Snapshot {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t clockMs = 0;  // when it was presented
  bool pending = false;  // presented and not yet reported
};

struct Run {
  Options options;
  uint64_t costUs = 0;     // virtual frame cost not yet a whole millisecond
  bool benchmark = false;  // the lines benchmark is running
  int64_t cyclesStarted = 0;
  int64_t quitFrame = -1;  // the frame whose key poll gets the closing Esc
  size_t nextKey = 0;      // options.keys is in frame order
  int64_t keysPushed = 0;
  int64_t frame = 0;  // index of the frame now running
  bool started = false;
  Snapshot presented;
  std::optional<soak::Storm> storm;
  std::unique_ptr<OutputFile> wavFile;
  SNDFILE* wav = nullptr;  // writes wavFile->path()
  bool failed = false;     // a write failed: the process exits with 1, the WAV is dropped
  Film film;               // open from --video's start until the last frame is filmed
  Progress progress;
} run;

bool inRanges(const std::vector<FrameRange>& ranges, int64_t frame) {
  for (const FrameRange& r : ranges)
    if (frame >= r.first && frame <= r.last) return true;
  return false;
}

std::string imageFields(const Snapshot& s) {
  char text[64];
  std::snprintf(text, sizeof text, "image=%016" PRIx64 " lit=%" PRId64, hashWords(s.pixels.data(), s.pixels.size()),
                litCount(s.pixels.data(), s.pixels.size()));
  return text;
}

// A write failed and said so: the run ends with status 1 and keeps no WAV.
[[noreturn]] void failRun() {
  run.failed = true;
  std::exit(1);  // finish() drops the WAV
}

// Standard output is written like the other files: once a write to it has
// failed (a closed pipe, a full disk), the run ends as any failed write does.
// Returns false after saying so.
bool outputWritten() {
  if (!std::ferror(stdout) && std::fflush(stdout) == 0) return true;
  std::fflush(stdout);  // again, for the reason in errno
  const int error = errno;
  std::fprintf(stderr, "praxi912-runner: cannot write standard output: %s\n", std::strerror(error));
  return false;
}

// ---- Filming

// Frames --from ... last and the blank pauses between them; the film closes
// with the last frame, before the quit key's closing fade.
bool filming() { return run.film.isOpen() && run.frame >= run.options.videoFrom; }

void filmFailed() {
  if (!run.film.error().empty()) std::fprintf(stderr, "praxi912-runner: %s\n", run.film.error().c_str());
  failRun();
}

void filmPicture(const Snapshot& s) {
  if (!run.film.picture(s.pixels.data(), s.width, s.height, s.clockMs)) filmFailed();
}

// This frame and its sound; the last frame closes the film. With --cycles
// the last frame opens the next cycle, which the film leaves out.
void filmFrame(const Snapshot& s, const std::vector<int16_t>& sound, bool last) {
  const bool nextCycle = run.frame == run.quitFrame;
  if (!nextCycle) {
    filmPicture(s);
    if (!run.film.sound(sound.data(), sound.size())) filmFailed();
  }
  const int64_t done = run.frame - run.options.videoFrom + (nextCycle ? 0 : 1);
  if (!last) return run.progress.update(done, run.film.seconds());
  if (SDLQUITStatus() != SDLQUIT_NONE) return;  // stopped: the exit abandons it
  if (!run.film.close()) filmFailed();
  char sync[64];
  std::snprintf(sync, sizeof sync, "; sound and picture within %.1f ms", run.film.worstDriftMs());
  run.progress.finish(done, run.film.seconds(), sync);
}

// An exit before the last frame leaves nothing that looks finished.
void abandonFilm() {
  if (!run.film.isOpen()) return;
  run.film.discard();
  std::fprintf(stderr, "praxi912-runner: %s: stopped at frame %" PRId64 "; the unfinished film is removed\n",
               run.film.path().c_str(), run.frame);
}

// A present that no frame claimed belongs to a blank pause.
void reportBlank() {
  if (!run.presented.pending) return;
  run.presented.pending = false;
  if (run.options.hash) std::printf("blank %" PRId64 " %s\n", run.frame, imageFields(run.presented).c_str());
  if (run.frame > run.options.videoFrom && filming()) filmPicture(run.presented);
}

// This frame's share of the sound, straight from the device callback.
std::vector<int16_t> pullSound() {
  const int32_t count = SAMPLE_RATE / (FPSTarget > 0 ? FPSTarget : 1);
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * 2, 0);  // SDL hands the callback silence
  if (audio) {
    SDL_LockAudio();
    SDLSNDCallback(audio, bytes.data(), static_cast<int>(bytes.size()));
    SDL_UnlockAudio();
  }
  std::vector<int16_t> values(static_cast<size_t>(count));
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
  return values;
}

// ---- Hooks

void onPresent(const IMG* image) {
  reportBlank();
  Snapshot& s = run.presented;
  s.width = image->width;
  s.height = image->height;
  s.pixels.assign(image->pixels, image->pixels + static_cast<size_t>(image->width) * image->height);
  s.clockMs = headless::clockMs();
  s.pending = true;
}

void onRoutine(int32_t step) {
  if (!run.started) {
    // Nothing is queued before the first routine, so the device has played
    // nothing yet; from here on the runner alone pulls its sound.
    SDL_PauseAudio(1);
    run.started = true;
  }
  reportBlank();
  const PRAXI912Step& entry = PRAXI912_CYCLE[step];
  run.benchmark = entry.run == PRAXI912Benchmark;
  if (run.options.listParts) std::printf("part %" PRId64 " %s\n", run.frame, entry.name);
  // The first frame of the cycle after the last whole one is the last frame.
  if (step == 0 && run.options.cycles > 0 && run.cyclesStarted++ == run.options.cycles) run.quitFrame = run.frame;
}

void onFrame() {
  const std::vector<int16_t> sound = pullSound();
  if (run.wav && sf_write_short(run.wav, sound.data(), static_cast<sf_count_t>(sound.size())) !=
                     static_cast<sf_count_t>(sound.size())) {
    run.wavFile->fail(sf_strerror(run.wav));
    failRun();
  }
  Snapshot& s = run.presented;
  const bool last = run.frame == run.options.frames - 1 || run.frame == run.quitFrame;
  if (filming()) filmFrame(s, sound, last);
  if (run.options.hash) {
    const uint64_t soundHash = fnv1a(reinterpret_cast<const uint8_t*>(sound.data()), sound.size() * 2);
    const size_t canvasWords = static_cast<size_t>(canvas->width) * canvas->height;
    std::printf("frame %" PRId64 " %s canvas=%" PRId64 " sound=%016" PRIx64 " rate=%d target=%d lines=%d\n", run.frame,
                imageFields(s).c_str(), litCount(canvas->pixels, canvasWords), soundHash, FPSRate, FPSTarget,
                lineCount);
  }
  if (inRanges(run.options.pngFrames, run.frame) && !s.pixels.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "%06" PRId64 ".png", run.frame);
    if (!writePng(run.options.pngPrefix + name, s.width, s.height, s.pixels.data())) failRun();
  }
  s.pending = false;
  if (run.options.timing)
    std::printf("time %" PRId64 " tick=%" PRIu32 " count=%d rate=%d target=%d sleep=%d lines=%d\n", run.frame,
                headless::lastTickMs(), FPSCount, FPSRate, FPSTarget, FPSSleepBudget(), lineCount);
  if (inRanges(run.options.rssFrames, run.frame))
    std::printf("rss %" PRId64 " %" PRId64 " KiB heap %" PRId64 " KiB\n", run.frame, soak::residentKiB(),
                soak::heapInUseKiB());
  if (!outputWritten()) failRun();
  // What this frame's drawing would have cost a real machine.
  const uint64_t lines = run.benchmark ? static_cast<uint64_t>(std::max(lineCount, 0)) + 1 : 0;
  run.costUs += uint64_t{run.options.frameCostMs} * 1000 + lines * run.options.lineCostUs;
  headless::advanceClock(static_cast<uint32_t>(run.costUs / 1000));  // the clock wraps
  run.costUs %= 1000;
  const std::vector<KeyPress>& keys = run.options.keys;
  for (; run.nextKey < keys.size() && keys[run.nextKey].frame <= run.frame; ++run.nextKey) {
    if (keys[run.nextKey].frame < run.frame) continue;
    pushKeyDown(keys[run.nextKey].symbol);
    ++run.keysPushed;
  }
  // After the script's keys, as when the storm was one list with them.
  if (const int32_t key = run.storm ? run.storm->next() : 0) {
    pushKeyDown(key);
    ++run.keysPushed;
  }
  if (last) pushKeyDown(ESCAPE);  // last, so it wins
  ++run.frame;
}

// Opens the WAV under its temporary name; false after saying why.
bool openWav(const std::string& path) {
  run.wavFile = std::make_unique<OutputFile>(path);
  if (!run.wavFile->ok()) return false;
  SF_INFO info = {};
  info.samplerate = SAMPLE_RATE;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  run.wav = sf_open(run.wavFile->path().c_str(), SFM_WRITE, &info);
  return run.wav != nullptr || run.wavFile->fail(sf_strerror(nullptr));
}

// Closes the WAV and, unless the run failed, puts it in place; false after
// saying why.
bool closeWav() {
  if (run.wav == nullptr) return true;
  const int closed = sf_close(run.wav);  // writes the header's final sizes
  run.wav = nullptr;
  if (run.failed) {
    run.wavFile->discard();
    return true;  // the run's own failure has been said
  }
  if (SDLQUITStatus() != SDLQUIT_NONE) {  // stopped before its last frame, as the film is
    run.wavFile->discard();
    std::fprintf(stderr, "praxi912-runner: %s: stopped at frame %" PRId64 "; the unfinished WAV is removed\n",
                 run.wavFile->target().c_str(), run.frame);
    return true;  // the status already says it was stopped
  }
  if (closed != 0) return run.wavFile->fail(sf_error_number(closed));
  return run.wavFile->commit();
}

void finish() {
  abandonFilm();
  reportBlank();
  if (!run.options.rssFrames.empty())
    std::printf("end frames=%" PRId64 " keys=%" PRId64 " rss=%" PRId64 " KiB heap=%" PRId64 " KiB\n", run.frame,
                run.keysPushed, soak::residentKiB(), soak::heapInUseKiB());
  const bool written = run.failed || outputWritten();  // a failed run has said why already
  if (!written) run.failed = true;                     // no WAV either
  if (!closeWav() || !written) std::_Exit(1);          // at exit, this is the one way to a failure status
}

}  // namespace

int main(int argc, char** argv) {
  Options& options = run.options;
  if (const int status = parseOptions(argc, argv, options); status >= 0) return status;
  if (options.listCycle) {
    for (int32_t step = 0; step < PRAXI912_CYCLE_STEPS; ++step) {
      const PRAXI912Step& entry = PRAXI912_CYCLE[step];
      std::printf("step %d %d %s %s\n", step, entry.frames, entry.untilWord ? "word" : "fixed", entry.name);
    }
    return 0;
  }
  ignoreWriteSignals();
  if (options.storm) run.storm.emplace(options.stormSeed);  // drawn frame by frame
  headless::setClock(options.clockStartMs);
  if (!options.wavPath.empty() && !openWav(options.wavPath)) return 2;

  // finish runs at exit before SDL shuts down: the last blank line and the WAV are complete.
  if (!headless::start({onPresent, onFrame, onRoutine, finish}, "praxi912-runner")) return 1;
  // After the start-up, which watches for stop signals, and before the first frame.
  if (!options.videoPath.empty()) {
    if (!run.film.open(options.videoPath, options.video)) {
      if (!run.film.error().empty()) std::fprintf(stderr, "praxi912-runner: %s\n", run.film.error().c_str());
      run.failed = true;  // no WAV either
      return 2;
    }
    const int64_t total = options.frames == INT64_MAX ? 0 : options.frames - options.videoFrom;  // 0: --cycles
    run.progress.start("praxi912-runner: " + options.videoPath, total, options.quiet);
  }
  PRAXI912Sequence();
}

}  // namespace praxi::runner

int main(int argc, char** argv) { return praxi::runner::main(argc, argv); }
