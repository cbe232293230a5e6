// Film: the timeline over a VideoFile, in integer arithmetic throughout, so
// a frame time never rounds onto the wrong picture.
#include "Film.h"

#include <algorithm>
#include <cstdlib>

namespace praxi {

bool Film::open(const std::string& path, const VideoSettings& settings) {
  file_.discard();
  refusal_.clear();
  width_ = settings.width;
  height_ = settings.height;
  fps_ = settings.fps;
  started_ = false;
  lastClock_ = 0;
  elapsedMs_ = frames_ = soundValues_ = worstDrift_ = 0;
  held_.assign(static_cast<size_t>(std::max(settings.width, 0)) * std::max(settings.height, 0), 0);
  return file_.open(path, settings);
}

// Frames 0 ... count - 1 written, the ones still missing showing the held picture.
bool Film::emitUntil(int64_t count) {
  if (count <= frames_) return true;
  if (!file_.picture(held_.data(), count - frames_)) return false;
  frames_ = count;
  return true;
}

bool Film::picture(const uint32_t* pixels, int32_t width, int32_t height, uint32_t clockMs) {
  if (!file_.isOpen()) return false;
  if (width != width_ || height != height_ || pixels == nullptr) {
    refusal_ = file_.path() + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " in a film of " + std::to_string(width_) + " x " + std::to_string(height_);
    file_.discard();
    return false;
  }
  if (started_) elapsedMs_ += static_cast<uint32_t>(clockMs - lastClock_);  // the clock may wrap
  started_ = true;
  lastClock_ = clockMs;
  // Frame n shows this picture from n * 1000 >= elapsed * fps on.
  if (!emitUntil((elapsedMs_ * fps_ + 999) / 1000)) return false;
  std::copy(pixels, pixels + held_.size(), held_.begin());
  return true;
}

bool Film::sound(const int16_t* values, size_t count) {
  if (!file_.isOpen()) return false;
  // Where this sound starts against the picture presented just before it.
  const int64_t drift = elapsedMs_ * VideoFile::SOUND_RATE - soundValues_ * 1000;
  worstDrift_ = std::max(worstDrift_, std::abs(drift));
  soundValues_ += static_cast<int64_t>(count);
  return file_.sound(values, count);
}

double Film::seconds() const { return static_cast<double>(frames_) / fps_; }

bool Film::close() {
  if (!file_.isOpen()) return false;
  const int64_t soundFrames = (soundValues_ * fps_ + VideoFile::SOUND_RATE - 1) / VideoFile::SOUND_RATE;
  const int64_t atLeast = started_ ? 1 : 0;  // a film without sound still shows its picture
  if (!emitUntil(std::max(soundFrames, atLeast))) return false;
  return file_.close();
}

void Film::discard() { file_.discard(); }

}  // namespace praxi
