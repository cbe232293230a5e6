// VideoFile: the film module loaded on first use, and the calls forwarded to it.
//
// The module is looked for beside the running program first, then where the
// build put it (a build without FFmpeg has none), and stays loaded until the
// process ends: the libraries it pulls in register exit-time work of their own. It is loaded into the global
// scope, as if linked, so a preloaded library can still stand in for one of
// FFmpeg's calls (the tests hide an encoder that way).
#include "VideoFile.h"

#include <string>

#include "System.h"
#include "VideoModule.h"
#include "platform/TARGET.h"

namespace praxi {

namespace {

constexpr const char* MODULE_NAME = TARGET_WINDOWS ? "praxi_video_codec.dll" : "praxi_video_codec.so";

struct Module {
  const VideoModuleCalls* calls = nullptr;
  std::string why;  // when calls is null
};

const Module& module() {
  static const Module loaded = [] {
    Module m;
    const std::string built = PRAXI_VIDEO_MODULE_PATH;
    if (built.empty()) {  // a build without FFmpeg, as the Windows one
      m.why = "this build makes no films (it has no FFmpeg)";
      return m;
    }
    void* handle = nullptr;
    for (const std::string& path : {system::programFolder() + MODULE_NAME, built})
      if ((handle = system::loadModule(path, m.why)) != nullptr) break;
    if (!handle) {
      m.why = "the film module cannot be loaded: " + m.why;
      return m;
    }
    using Entry = const VideoModuleCalls* (*)();
    const auto entry = reinterpret_cast<Entry>(system::moduleSymbol(handle, PRAXI_VIDEO_MODULE_SYMBOL));
    if (entry) m.calls = entry();
    if (!m.calls) m.why = std::string("the film module has no ") + PRAXI_VIDEO_MODULE_SYMBOL;
    return m;
  }();
  return loaded;
}

}  // namespace

VideoFile::VideoFile() = default;

VideoFile::~VideoFile() {
  if (film_) module().calls->destroy(film_);
}

bool VideoFile::failed() {
  error_ = module().calls->error(film_);
  return false;
}

bool VideoFile::open(const std::string& path, const VideoSettings& settings) {
  path_ = path;
  error_.clear();
  const Module& m = module();
  if (!m.calls) {
    error_ = path + ": " + m.why;
    return false;
  }
  if (!film_ && (film_ = m.calls->create()) == nullptr) {
    error_ = path + ": out of memory";
    return false;
  }
  return m.calls->open(film_, path.c_str(), &settings) || failed();
}

bool VideoFile::picture(const uint32_t* pixels, int64_t repeat) {
  return film_ && (module().calls->picture(film_, pixels, repeat) || failed());
}

bool VideoFile::sound(const int16_t* values, size_t count) {
  return film_ && (module().calls->sound(film_, values, count) || failed());
}

bool VideoFile::close() { return film_ && (module().calls->close(film_) || failed()); }

void VideoFile::discard() {
  if (film_) module().calls->discard(film_);
}

bool VideoFile::isOpen() const { return film_ && module().calls->isOpen(film_); }
const std::string& VideoFile::path() const { return path_; }
const std::string& VideoFile::error() const { return error_; }

}  // namespace praxi
