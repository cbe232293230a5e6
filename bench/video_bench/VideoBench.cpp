// Filming: frames a second of VideoFile for each format at scale 1 and 4,
// on pictures the presentation itself presented (the warp grid's first 100
// frames, started headless), each held for two frames of the film as a part
// at 25 frames a second is, with its 1764 sound values. Real time, since the
// encoders run threads of their own: run it under taskset -c 0 for one core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Headless.h"
#include "VideoFile.h"
#include "imaging/IMG.h"
#include "presentation/PRAXI912.h"

namespace {

using namespace praxi;

constexpr size_t PICTURES = 100;
std::vector<std::vector<uint32_t>> pictures;
std::vector<uint32_t> presented;

void present(const IMG* image) {
  presented.assign(image->pixels, image->pixels + static_cast<size_t>(image->width) * image->height);
}

// Frames only: the blank pause's presents are no frame's.
void frame() {
  if (pictures.size() >= PICTURES || presented.size() != 256 * 256) return;
  pictures.push_back(presented);
  if (pictures.size() == PICTURES) nextPart = true;
}

bool collect() {
  if (pictures.size() == PICTURES) return true;
  if (!headless::start({present, frame, nullptr, nullptr}, "video_bench")) return false;
  while (pictures.size() < PICTURES) PRAXI912_CYCLE[1].run();  // the warp grid
  return true;
}

void BM_Film(benchmark::State& state, const char* extension) {
  if (!collect()) {
    state.SkipWithError("SDL could not start");
    return;
  }
  VideoSettings settings;
  settings.scale = static_cast<int32_t>(state.range(0));
  const std::string path = std::string("/tmp/video_bench.") + std::to_string(settings.scale) + extension;
  VideoFile file;
  if (!file.open(path, settings)) {
    state.SkipWithError(file.error().c_str());
    return;
  }
  const std::vector<int16_t> sound(1764, 0);
  size_t next = 0;
  for (auto _ : state) {
    if (!file.picture(pictures[next++ % PICTURES].data(), 2) || !file.sound(sound.data(), sound.size())) {
      state.SkipWithError("write failed");
      break;
    }
  }
  file.close();
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * 2);  // film frames
}

const bool registered = [] {
  for (const char* extension : {".mp4", ".webm", ".mkv"})
    benchmark::RegisterBenchmark((std::string("BM_Film") + extension).c_str(), BM_Film, extension)
        ->Arg(1)
        ->Arg(4)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0);
  return true;
}();

}  // namespace
