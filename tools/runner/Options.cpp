// Options: the runner's command line, read through the tools' CommandLine
// and checked here, so the runner starts only on a record it can run.
// Depends on the tools' command line.
#include "Options.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"

namespace praxi::runner {

namespace {

// A single character stands for itself; "space", "esc" or "escape", or a
// decimal SDL key symbol of two or more digits.
bool parseKey(const std::string& text, int32_t& symbol) {
  // The names are tested before the length and the number. Each of these returns stores the symbol
  // and then yields true through the comma operator.
  if (text == "space") return symbol = ' ', true;
  if (text == "esc" || text == "escape") return symbol = ESCAPE, true;
  // One digit is the key itself, not a number: "5" gives 53, the character's code, while "53"
  // reaches parseDecimal and gives the same key. The cast keeps bytes above 127 from turning
  // negative.
  if (text.size() == 1) return symbol = static_cast<unsigned char>(text[0]), true;
  uint64_t value = 0;
  if (!parseDecimal(text, 65535, value)) return false;
  symbol = static_cast<int32_t>(value);
  return true;
}

bool parseFrame(const std::string& text, int64_t& frame) {
  uint64_t value = 0;
  // frame is written only on success. LAST_FRAME is far below the int64_t maximum, so the
  // conversion that follows cannot overflow.
  if (!parseDecimal(text, LAST_FRAME, value)) return false;
  frame = static_cast<int64_t>(value);
  return true;
}

// "FRAME:KEY"
bool parseKeyPress(const std::string& text, KeyPress& press) {
  // The split is at the first colon, so the colon key can be given too: "12::" is frame 12 and the
  // key ":".
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  return parseFrame(text.substr(0, colon), press.frame) && parseKey(text.substr(colon + 1), press.symbol);
}

// A key script is read from wherever --keys points, an endless device or
// pipe too, so its lines and its whole are bounded; a real script of keys and
// comments is far smaller.
constexpr size_t KEY_SCRIPT_LINE_LIMIT = 64 * 1024;
// Counts every byte read, comments and newlines included, so a device that sends endless short
// lines is stopped as well.
constexpr size_t KEY_SCRIPT_LIMIT = 64 * 1024 * 1024;

// Lines "FRAME KEY"; '#' starts a comment.
std::string readKeyScript(const std::string& path, std::vector<KeyPress>& keys) {
  // A folder opens as a stream that just reads nothing.
  std::error_code error;
  // The overload with an error code does not throw. A path that does not exist gives false here
  // and is refused by the open below.
  if (std::filesystem::is_directory(path, error)) return "--keys " + path + ": a folder, not a key script";
  // Binary, so the byte counts are the file's own. The "\r" of a Windows line end does no harm,
  // since >> skips it as white space.
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read the key script " + path;
  std::string line;
  int32_t number = 1;
  // Takes the line read so far; false when it is no key line.
  const auto endLine = [&]() {
    // The cut comes before the fields are read, so "#" cannot stand as a key in a script: "12 #"
    // has no key left and is refused, while "12 35" presses it by its number. Without a "#" the
    // whole line is kept.
    std::istringstream fields(line.substr(0, line.find('#')));
    // Cleared before any return, so the next line starts empty.
    line.clear();
    std::string frame, key, extra;
    // A blank line or one with only a comment is accepted and adds no key.
    if (!(fields >> frame)) return true;
    KeyPress press = {};
    // Exactly two fields: "10" lacks a key and "10 m x" has one too many, and both are refused.
    if (!(fields >> key) || (fields >> extra) || !parseFrame(frame, press.frame) || !parseKey(key, press.symbol))
      return false;
    keys.push_back(press);
    return true;
  };
  std::vector<char> block(64 * 1024);
  // The last block is usually short: read then fails but gcount is above zero, so its bytes are
  // still handled, and the next try gets nothing and ends the loop. A script of 100000 bytes comes
  // as 65536 and then 34464.
  for (size_t total = 0; in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0;) {
    const size_t got = static_cast<size_t>(in.gcount());
    // Checked before the block is parsed, so no key from beyond the limit is stored.
    if ((total += got) > KEY_SCRIPT_LIMIT) return "--keys " + path + ": longer than 64 MiB, not a key script";
    for (size_t i = 0; i < got; ++i) {
      if (block[i] == '\n') {
        if (!endLine()) return path + ":" + std::to_string(number) + ": expected \"FRAME KEY\"";
        // Counted only after the line was accepted, so a refusal names the line it is about.
        ++number;
      } else if (line.size() == KEY_SCRIPT_LINE_LIMIT) {
        // Tested before the byte is added, so line never grows past the limit even when no newline
        // comes. A line of exactly 65536 bytes passes, as its newline is looked at first.
        return path + ":" + std::to_string(number) + ": a line longer than 64 KiB";
      } else {
        line += block[i];
      }
    }
  }
  // The last line may lack its newline. After a final newline, line is empty here and passes as a
  // blank one.
  if (!endLine()) return path + ":" + std::to_string(number) + ": expected \"FRAME KEY\"";
  return "";
}

// "0,10-20,99"
bool parseFrameList(const std::string& text, std::vector<FrameRange>& ranges) {
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    // A single frame becomes a range of one, so "0,10-20,99" gives 0 to 0, 10 to 20 and 99 to 99.
    // Both ends are included; "10-10" is accepted and "20-10" is refused.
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
  // An empty text has no items and is refused, so callers ask only when the option was given.
  return !ranges.empty();
}

}  // namespace

int parseOptions(int argc, char** argv, Options& options) {
  // Keys and frame lists are first taken as plain text and decoded after the parse, so each
  // refusal can quote the argument as it was typed.
  std::vector<std::string> keyArgs;
  std::string keyScript, pngList, rssList;
  CommandLine app{
      "praxi912-runner: runs the PRAXI912 presentation headless (SDL's dummy video and audio drivers) on a "
      "virtual clock that moves only when the frame-rate governor sleeps, so every run is reproducible bit for "
      "bit.\nA frame is one pass of the frame loop (the blank pauses between routines present but are no "
      "frames). After the last frame the runner presses Esc: the quit key blanks the screen and the process "
      "exits with status 0. SIGINT, SIGTERM and SIGHUP end a run the same way at the next frame, with status "
      "128 + the signal's number (130, 143, 129).\nKEY is one character (m, 5, q), space, esc, or a decimal SDL key "
      "symbol of two or "
      "more digits (283)."};
  // The default in the help is only words; the value comes from the initialiser in Options, so the
  // two must be changed together.
  app.number("-n,--frames", options.frames, "frames to run before Esc is pressed (default 250)", 1, LAST_FRAME);
  app.texts("-k,--key", keyArgs, "FRAME:KEY, press KEY at the key poll of FRAME (repeatable)");
  app.path("--keys", keyScript, "key script file, one \"FRAME KEY\" a line, # comments");
  app.text("--png", pngList, "frames to write as PNG, as presented (list and ranges: 0,10-20)");
  app.text("--png-prefix", options.pngPrefix, "PNG path prefix; the frame number and .png follow (default frame-)");
  app.path("--wav", options.wavPath,
           "write the sound, 44100 / FPSTarget values a frame from SDLSNDCallback, "
           "as mono 16-bit 44100 Hz WAV");
  app.flag("--hash", options.hash,
           "print a line per present: \"frame N image=HASH lit=PIXELS canvas=PIXELS sound=HASH rate=R "
           "target=T lines=L\" for frames (canvas: lit pixels after the fade or clear), \"blank N image=HASH "
           "lit=PIXELS\" for the presents of a blank pause (N: the next frame)");
  // Starts at 1 because 0 in the record means that no cycle limit was asked for.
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
  // The upper bound is the largest value the 32-bit field can hold; the two costs below are
  // bounded the same way.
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
  app.path("--video", options.videoPath,
           "film the run into FILE, by its extension: .mp4 (H.264 + AAC), .webm (VP9 + Opus), .mkv (FFV1 + "
           "FLAC, lossless), .webp (looping animation, no sound); each present held as long as it stays on "
           "screen on the virtual clock, the sound of every frame beside it, up to the last frame");
  app.number("--video-fps", options.video.fps, "frames per second of the film (default 50)", 1, 240);
  app.number("--scale", options.video.scale, "enlarge the film N times, nearest neighbour (default 1)", 1, 8);
  app.number("--crf", options.video.crf,
             "quality of .mp4 (0-51, default 23) and .webm (0-63, default 37); lower is better", 0, 63);
  app.number("--bitrate", options.video.bitrate, "video bits per second for .mp4 and .webm, instead of --crf", 1,
             1000000000);
  app.number("--from", options.videoFrom, "first frame of the film; the frames before it run but are not filmed", 0,
             LAST_FRAME);
  app.flag("-q,--quiet", options.quiet, "no progress line while filming");
  if (const int status = app.parse(argc, argv); status >= 0) return status;
  // Zero is a valid seed, so the seed alone cannot tell whether a storm was asked for.
  options.storm = app.count("--storm") > 0;
  // Leaves before any file is opened, so a missing key script does not stop the listing.
  if (options.listCycle) return -1;
  // Asks whether --frames was given, not whether it is 250, so an explicit 250 still limits the
  // run. This must come before the --from check, which would otherwise measure against the
  // default.
  if (options.cycles > 0 && app.count("--frames") == 0) options.frames = INT64_MAX;

  for (const std::string& arg : keyArgs) {
    KeyPress press = {};
    if (!parseKeyPress(arg, press)) {
      std::fprintf(stderr, "praxi912-runner: --key %s: expected FRAME:KEY\n", arg.c_str());
      return 2;
    }
    options.keys.push_back(press);
  }
  // Script keys are appended behind those of --key. With --key 10:m and a script line "10 q", the
  // sort below leaves m before q.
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
  // Frame order; keys of one frame keep their order, so the later one still wins.
  std::stable_sort(options.keys.begin(), options.keys.end(),
                   [](const KeyPress& a, const KeyPress& b) { return a.frame < b.frame; });
  if (!options.videoPath.empty()) {
    // Costs make frames outlast the sound pulled for them; the film keeps to the clock.
    if (options.frameCostMs > 0 || options.lineCostUs > 0) {
      std::fprintf(stderr,
                   "praxi912-runner: --video: --frame-cost and --line-cost would let the clock run ahead of "
                   "the sound; film without them\n");
      return 2;
    }
    // Frames count from 0, so the first filmed frame must lie below the number of frames: in a run
    // of 250, --from 249 films one frame and 250 is refused.
    if (options.videoFrom >= options.frames) {
      std::fprintf(stderr, "praxi912-runner: --from %" PRId64 ": the run has only %" PRId64 " frames\n",
                   options.videoFrom, options.frames);
      return 2;
    }
  }
  return -1;
}

}  // namespace praxi::runner
