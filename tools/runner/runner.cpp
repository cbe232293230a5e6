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
// libsndfile and the tools' command line.
#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "Film.h"
#include "FrameHash.h"
#include "Headless.h"
#include "Keys.h"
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
constexpr int32_t ESCAPE = 27;
constexpr uint64_t LAST_FRAME = 999999999999;  // twelve digits: frames of keys, lists and runs

// ---- Options -----------------------------------------------------------------

struct KeyPress {
  int64_t frame;
  int32_t symbol;  // SDL key symbol
};

struct FrameRange {
  int64_t first, last;
};

struct Options {
  int64_t frames = 250;
  std::vector<KeyPress> keys;
  std::vector<FrameRange> pngFrames;
  std::string pngPrefix = "frame-";
  std::string wavPath;
  int64_t cycles = 0;  // whole cycles to run before Esc; 0: no such limit
  bool hash = false;
  bool listParts = false;
  bool listCycle = false;
  bool timing = false;
  uint32_t clockStartMs = 0;
  uint32_t frameCostMs = 0;
  uint32_t lineCostUs = 0;
  std::vector<FrameRange> rssFrames;
  bool storm = false;
  uint64_t stormSeed = 0;
  std::string videoPath;
  VideoSettings video;
  int64_t videoFrom = 0;
  bool quiet = false;
};

// A single character stands for itself; "space", "esc" or "escape", or a
// decimal SDL key symbol of two or more digits.
bool parseKey(const std::string& text, int32_t& symbol) {
  if (text == "space") return symbol = ' ', true;
  if (text == "esc" || text == "escape") return symbol = ESCAPE, true;
  if (text.size() == 1) return symbol = static_cast<unsigned char>(text[0]), true;
  uint64_t value = 0;
  if (!parseDecimal(text, 65535, value)) return false;
  symbol = static_cast<int32_t>(value);
  return true;
}

bool parseFrame(const std::string& text, int64_t& frame) {
  uint64_t value = 0;
  if (!parseDecimal(text, LAST_FRAME, value)) return false;
  frame = static_cast<int64_t>(value);
  return true;
}

// "FRAME:KEY"
bool parseKeyPress(const std::string& text, KeyPress& press) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  return parseFrame(text.substr(0, colon), press.frame) && parseKey(text.substr(colon + 1), press.symbol);
}

// Lines "FRAME KEY"; '#' starts a comment.
std::string readKeyScript(const std::string& path, std::vector<KeyPress>& keys) {
  // A folder opens as a stream that just reads nothing.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "--keys " + path + ": a folder, not a key script";
  std::ifstream in(path);
  if (!in) return "cannot read the key script " + path;
  std::string line;
  for (int32_t number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string frame, key, extra;
    if (!(fields >> frame)) continue;
    KeyPress press = {};
    if (!(fields >> key) || (fields >> extra) || !parseFrame(frame, press.frame) || !parseKey(key, press.symbol))
      return path + ":" + std::to_string(number) + ": expected \"FRAME KEY\"";
    keys.push_back(press);
  }
  return "";
}

// "0,10-20,99"
bool parseFrameList(const std::string& text, std::vector<FrameRange>& ranges) {
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    const size_t dash = item.find('-');
    FrameRange range = {};
    if (dash == std::string::npos) {
      if (!parseFrame(item, range.first)) return false;
      range.last = range.first;
    } else if (!parseFrame(item.substr(0, dash), range.first) || !parseFrame(item.substr(dash + 1), range.last) ||
               range.last < range.first) {
      return false;
    }
    ranges.push_back(range);
  }
  return !ranges.empty();
}

// ---- Observation -------------------------------------------------------------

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

// ---- Filming -----------------------------------------------------------------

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

// ---- Hooks -------------------------------------------------------------------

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
    std::printf("frame %" PRId64 " %s canvas=%" PRId64 " sound=%016" PRIx64 " rate=%d target=%d lines=%d\n",
                run.frame, imageFields(s).c_str(), litCount(canvas->pixels, canvasWords), soundHash, FPSRate,
                FPSTarget, lineCount);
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
  std::fflush(stdout);
  if (!closeWav()) std::_Exit(1);  // at exit, this is the one way to a failure status
}

}  // namespace

int main(int argc, char** argv) {
  Options& options = run.options;
  std::vector<std::string> keyArgs;
  std::string keyScript, pngList, rssList;
  CommandLine app{
      "praxi912-runner: runs the PRAXI912 presentation headless (SDL's dummy video and audio drivers) on a "
      "virtual clock that moves only when the frame-rate governor sleeps, so every run is reproducible bit for "
      "bit.\nA frame is one pass of the frame loop (the blank pauses between routines present but are no "
      "frames). After the last frame the runner presses Esc: the quit key blanks the screen and the process "
      "exits with status 0. SIGINT, SIGTERM and SIGHUP end a run the same way at the next frame, with status "
      "128 + the signal's number (130, 143, 129).\nKEY is one character (m, 5, q), space, esc, or a decimal SDL key symbol of two or "
      "more digits (283)."};
  app.number("-n,--frames", options.frames, "frames to run before Esc is pressed (default 250)", 1, LAST_FRAME);
  app.texts("-k,--key", keyArgs, "FRAME:KEY, press KEY at the key poll of FRAME (repeatable)");
  app.text("--keys", keyScript, "key script file, one \"FRAME KEY\" a line, # comments");
  app.text("--png", pngList, "frames to write as PNG, as presented (list and ranges: 0,10-20)");
  app.text("--png-prefix", options.pngPrefix, "PNG path prefix; the frame number and .png follow (default frame-)");
  app.text("--wav", options.wavPath, "write the sound, 44100 / FPSTarget values a frame from SDLSNDCallback, "
                                           "as mono 16-bit 44100 Hz WAV");
  app.flag("--hash", options.hash,
               "print a line per present: \"frame N image=HASH lit=PIXELS canvas=PIXELS sound=HASH rate=R "
               "target=T lines=L\" for frames (canvas: lit pixels after the fade or clear), \"blank N image=HASH "
               "lit=PIXELS\" for the presents of a blank pause (N: the next frame)");
  app.number("--cycles", options.cycles,
             "whole cycles of the part sequence to run: Esc is pressed in the first frame of the next one (without "
             "--frames, no frame limit)",
             1, LAST_FRAME);
  app.flag("--list-parts", options.listParts, "print \"part N NAME\" when a routine starts (N: its first frame)");
  app.flag("--cycle", options.listCycle,
               "print the part sequence's cycle, a line per step: \"step I FRAMES fixed|word NAME\" (fixed: it "
               "runs FRAMES frames; word: an interlude, it ends once its word is shown, after at most FRAMES), "
               "and exit");
  app.flag("--timing", options.timing,
               "print a line per frame: \"time N tick=MS count=FPSCount rate=FPSRate target=FPSTarget "
               "sleep=BUDGET_US lines=L\" (tick: the virtual clock at the frame's governor tick)");
  app.number("--clock-start", options.clockStartMs,
             "virtual clock reading at start, in ms (default 0; the microsecond clock wraps at 4294967.296 ms)", 0,
             UINT32_MAX);
  app.number("--frame-cost", options.frameCostMs, "virtual ms every frame takes besides its sleep (default 0)", 0,
             UINT32_MAX);
  app.number("--line-cost", options.lineCostUs,
             "virtual us each line of the lines benchmark takes, so its count settles as on a real machine", 0,
             UINT32_MAX);
  app.number("--storm", options.stormSeed,
             "press a seeded random storm of every command key but Esc and q: bursts, then calm stretches of "
             "several whole cycles without space",
             0, UINT64_MAX);
  app.text("--report-rss", rssList,
                 "frames after which to print \"rss N KIB KiB heap KIB KiB\" (resident memory, heap in use); at "
                 "exit also \"end frames=N keys=K rss=KIB KiB heap=KIB KiB\" (K: keys pressed, the closing Esc not "
                 "counted)");
  app.text("--video", options.videoPath,
                 "film the run into FILE, by its extension: .mp4 (H.264 + AAC), .webm (VP9 + Opus), .mkv (FFV1 + "
                 "FLAC, lossless), .webp (looping animation, no sound); each present held as long as it stays on "
                 "screen on the virtual clock, the sound of every frame beside it, up to the last frame");
  app.number("--video-fps", options.video.fps, "frames per second of the film (default 50)", 1, 240);
  app.number("--scale", options.video.scale, "enlarge the film N times, nearest neighbour (default 1)", 1, 8);
  app.number("--crf", options.video.crf,
             "quality of .mp4 (0-51, default 23) and .webm (0-63, default 31); lower is better", 0, 63);
  app.number("--bitrate", options.video.bitrate, "video bits per second for .mp4 and .webm, instead of --crf", 1,
             1000000000);
  app.number("--from", options.videoFrom, "first frame of the film; the frames before it run but are not filmed", 0,
             LAST_FRAME);
  app.flag("-q,--quiet", options.quiet, "no progress line while filming");
  if (const int status = app.parse(argc, argv); status >= 0) return status;
  options.storm = app.count("--storm") > 0;
  if (options.listCycle) {
    for (int32_t step = 0; step < PRAXI912_CYCLE_STEPS; ++step) {
      const PRAXI912Step& entry = PRAXI912_CYCLE[step];
      std::printf("step %d %d %s %s\n", step, entry.frames, entry.untilWord ? "word" : "fixed", entry.name);
    }
    return 0;
  }
  if (options.cycles > 0 && app.count("--frames") == 0) options.frames = INT64_MAX;

  for (const std::string& arg : keyArgs) {
    KeyPress press = {};
    if (!parseKeyPress(arg, press)) {
      std::fprintf(stderr, "praxi912-runner: --key %s: expected FRAME:KEY\n", arg.c_str());
      return 2;
    }
    options.keys.push_back(press);
  }
  if (!keyScript.empty()) {
    const std::string error = readKeyScript(keyScript, options.keys);
    if (!error.empty()) {
      std::fprintf(stderr, "praxi912-runner: %s\n", error.c_str());
      return 2;
    }
  }
  if (!pngList.empty() && !parseFrameList(pngList, options.pngFrames)) {
    std::fprintf(stderr, "praxi912-runner: --png %s: expected frame numbers and ranges like 0,10-20\n",
                 pngList.c_str());
    return 2;
  }
  if (!rssList.empty() && !parseFrameList(rssList, options.rssFrames)) {
    std::fprintf(stderr, "praxi912-runner: --report-rss %s: expected frame numbers and ranges like 0,10-20\n",
                 rssList.c_str());
    return 2;
  }
  if (options.storm) run.storm.emplace(options.stormSeed);  // drawn frame by frame
  // Frame order; keys of one frame keep their order, so the later one still wins.
  std::stable_sort(options.keys.begin(), options.keys.end(),
                   [](const KeyPress& a, const KeyPress& b) { return a.frame < b.frame; });
  headless::setClock(options.clockStartMs);
  if (!options.wavPath.empty() && !openWav(options.wavPath)) return 2;
  if (!options.videoPath.empty()) {
    // Costs make frames outlast the sound pulled for them; the film keeps to the clock.
    if (options.frameCostMs > 0 || options.lineCostUs > 0) {
      std::fprintf(stderr, "praxi912-runner: --video: --frame-cost and --line-cost would let the clock run ahead of "
                           "the sound; film without them\n");
      return 2;
    }
    if (options.videoFrom >= options.frames) {
      std::fprintf(stderr, "praxi912-runner: --from %" PRId64 ": the run has only %" PRId64 " frames\n",
                   options.videoFrom, options.frames);
      return 2;
    }
  }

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
