// Options: the runner's command line as a plain record, read by one call.
//
// parseOptions prints the help or one line that says what it refused
// ("praxi912-runner: --key 5: expected FRAME:KEY") and hands back the status
// to exit with; a record it refused is not to be run. With --cycle the
// other options are not looked at: the runner only lists the cycle.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VideoFile.h"

namespace praxi::runner {

constexpr int32_t ESCAPE = 27;                 // SDL's key symbol of Esc
constexpr uint64_t LAST_FRAME = 999999999999;  // twelve digits: frames of keys, lists and runs

struct KeyPress {
  int64_t frame;
  int32_t symbol;  // SDL key symbol
};

struct FrameRange {
  int64_t first, last;
};

struct Options {
  int64_t frames = 250;        // INT64_MAX with --cycles and no --frames
  std::vector<KeyPress> keys;  // --key and --keys, in frame order; one frame's keys in the order given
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
  bool storm = false;  // --storm was given, with stormSeed
  uint64_t stormSeed = 0;
  std::string videoPath;
  VideoSettings video;
  int64_t videoFrom = 0;
  bool quiet = false;
};

// Fills options from argv. -1 when the run goes on; otherwise the status to
// exit with (0 after the help, 2 or CLI11's own after a refusal).
int parseOptions(int argc, char** argv, Options& options);

}  // namespace praxi::runner
