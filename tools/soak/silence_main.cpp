// praxi912-silence: the gaps in a raw recording of what the audio device
// played (SDL's disk audio driver writes one: signed 16-bit little-endian,
// interleaved channels). Reads the first channel; a zero run longer than one
// device buffer after the music loop has filled is a gap.
//
// Depends on praxi_soak and the tools' command line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"

#include "Silence.h"

int main(int argc, char** argv) {
  std::string path;
  int channels = 2;
  int rate = 44100;
  int64_t buffer = 4096;
  int64_t loop = 80000;
  praxi::CommandLine line{
      "praxi912-silence: scans a raw recording of the audio device (signed 16-bit little-endian, interleaved) and "
      "prints \"sound seconds=S filled=S gaps=N first-gap=S longest=VALUES\": filled, where the first whole music "
      "loop with no zero run longer than a device buffer began; gaps, the zero runs longer than a buffer from "
      "there on; longest, the longest zero run from there on. Exits 0 when the loop filled and no gap followed, "
      "1 otherwise, 2 when the file cannot be read."};
  line.requiredPath("file", path, "the recording");
  line.number("--channels", channels, "interleaved channels; the first is read (default 2)", 1, 8);
  line.number("--rate", rate, "values per second (default 44100)", 1, 384000);
  line.number("--buffer", buffer, "device buffer in values (default 4096)", 1, 1 << 24);
  line.number("--loop", loop, "music loop in values (default 80000)", 1, 1 << 28);
  if (const int status = line.parse(argc, argv); status >= 0) return status;

  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    std::perror(("praxi912-silence: " + path).c_str());
    return 2;
  }
  praxi::soak::SilenceScan scan(buffer, loop);
  std::vector<uint8_t> bytes(static_cast<size_t>(channels) * 2 * 65536);
  std::vector<int16_t> first;
  size_t got;
  while ((got = std::fread(bytes.data(), 1, bytes.size(), in)) > 0) {
    const size_t frames = got / (static_cast<size_t>(channels) * 2);
    first.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
      const uint8_t* b = &bytes[f * channels * 2];
      first[f] = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
    }
    scan.feed(first.data(), frames);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    std::fprintf(stderr, "praxi912-silence: %s: read error\n", path.c_str());
    return 2;
  }
  const praxi::soak::SilenceReport r = scan.report();
  const auto seconds = [rate](int64_t values) { return values < 0 ? -1.0 : static_cast<double>(values) / rate; };
  std::printf("sound seconds=%.2f filled=%.2f gaps=%lld first-gap=%.2f longest=%lld\n", seconds(r.values),
              seconds(r.filledAt), static_cast<long long>(r.gaps), seconds(r.firstGapAt),
              static_cast<long long>(r.longestAfter));
  return r.filledAt >= 0 && r.gaps == 0 ? 0 : 1;
}
