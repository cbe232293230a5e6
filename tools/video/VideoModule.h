// VideoModule: the calls the film module (praxi_video_codec, the one place
// that links FFmpeg's libraries) exports to VideoFile, which loads it with
// dlopen at its first open. A plain table of C calls over an opaque handle, so
// nothing of C++'s type identity has to match across the module's boundary.
#pragma once
#include <cstddef>
#include <cstdint>

#include "VideoFile.h"

namespace praxi {

struct VideoModuleCalls {
  void* (*create)();            // a new, closed film
  void (*destroy)(void* film);  // discards what is unfinished
  bool (*open)(void* film, const char* path, const VideoSettings* settings);
  bool (*picture)(void* film, const uint32_t* pixels, int64_t repeat);
  bool (*sound)(void* film, const int16_t* values, size_t count);
  bool (*close)(void* film);
  void (*discard)(void* film);
  bool (*isOpen)(const void* film);
  const char* (*error)(const void* film);  // as VideoFile::error()
};

}  // namespace praxi

// The module's one exported symbol.
extern "C" const praxi::VideoModuleCalls* praxiVideoModule();
constexpr const char* PRAXI_VIDEO_MODULE_SYMBOL = "praxiVideoModule";
