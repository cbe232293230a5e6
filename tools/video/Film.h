// Film: presented pictures on a millisecond clock and the sound beside them,
// as a film at a fixed frame rate.
//
// Time 0 of the film is the clock at the first picture. Frame n of the file,
// at n / fps seconds, shows the last picture presented at or before that time,
// so a picture stays as long as it stayed on screen and pictures presented at
// the same instant leave only the last. Sound is laid end to end from time 0;
// the film lasts as long as its sound (rounded up to whole frames), and the
// last picture is held until then.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VideoFile.h"

namespace praxi {

class Film {
 public:
  bool open(const std::string& path, const VideoSettings& settings);  // see VideoFile::open
  // One present, in order; a picture of another size than the film's is refused.
  bool picture(const uint32_t* pixels, int32_t width, int32_t height, uint32_t clockMs);
  bool sound(const int16_t* values, size_t count);  // 44100 Hz mono
  bool close();                                     // holds the last picture to the end
  void discard();

  bool isOpen() const { return file_.isOpen(); }
  const std::string& error() const { return refusal_.empty() ? file_.error() : refusal_; }
  const std::string& path() const { return file_.path(); }
  double seconds() const;  // the film's length so far
  // The largest distance, in milliseconds, between the start of a sound and
  // the time of the picture presented just before it.
  double worstDriftMs() const { return static_cast<double>(worstDrift_) / VideoFile::SOUND_RATE; }

 private:
  VideoFile file_;
  std::string refusal_;
  int32_t width_ = 0, height_ = 0, fps_ = 50;
  std::vector<uint32_t> held_;
  bool started_ = false;
  uint32_t lastClock_ = 0;
  int64_t elapsedMs_ = 0;  // clock since the first picture, across wrap-arounds
  int64_t frames_ = 0;     // frames written
  int64_t soundValues_ = 0;
  int64_t worstDrift_ = 0;  // in 1/44100 ms
  bool emitUntil(int64_t frames);
};

}  // namespace praxi
