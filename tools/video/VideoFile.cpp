// VideoFile: the film module loaded on first use, and the calls forwarded to it.
//
// The module is looked for beside the running program first, then where the
// build put it, and stays loaded until the process ends: the libraries it
// pulls in register exit-time work of their own. It is loaded into the global
// scope, as if linked, so a preloaded library can still stand in for one of
// FFmpeg's calls (the tests hide an encoder that way).
#include "VideoFile.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "VideoModule.h"

namespace praxi {

namespace {

constexpr const char* MODULE_NAME = "praxi_video_codec.so";

std::string besideProgram() {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return MODULE_NAME;
  std::string dir(self, static_cast<size_t>(n));
  return dir.substr(0, dir.rfind('/') + 1) + MODULE_NAME;
}

struct Module {
  const VideoModuleCalls* calls = nullptr;
  std::string why;  // when calls is null
};

const Module& module() {
  static const Module loaded = [] {
    Module m;
    void* handle = nullptr;
    for (const std::string& path : {besideProgram(), std::string(PRAXI_VIDEO_MODULE_PATH)})
      if ((handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) != nullptr) break;
    if (!handle) {
      const char* error = ::dlerror();
      m.why = std::string("the film module cannot be loaded: ") + (error ? error : MODULE_NAME);
      return m;
    }
    using Entry = const VideoModuleCalls* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, PRAXI_VIDEO_MODULE_SYMBOL));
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
