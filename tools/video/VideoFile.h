// VideoFile: a film file written through FFmpeg's libraries, its container
// and codecs chosen by the file's extension:
//   .mp4   H.264 (libx264, yuv420p) + AAC
//   .webm  VP9 (libvpx-vp9, yuv420p) + Opus (48 kHz, resampled)
//   .mkv   FFV1 (bgr0) + FLAC (s16), both lossless
//   .webp  an endlessly looping animated WebP, no sound
// Pictures are 0x00RRGGBB words, enlarged by nearest neighbour; sound is
// 44100 Hz mono 16-bit. The file is written through OutputFile: under a
// hidden temporary name beside the target, renamed into place only by a
// successful close(), so a failed or abandoned film never looks finished; a
// device or a pipe is written in place.
//
// The encoders live in the film module (VideoModule.h), which the first open
// loads, so a program that films nothing never loads FFmpeg's libraries.
// They run on threads of their own: picture() copies the words and returns
// while they are encoded, so a failure there (a full disk, a closed pipe)
// comes back from the next picture(), sound() or close(); discard() and the
// destructor stop those threads before they return.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace praxi {

struct VideoSettings {
  int32_t width = 256, height = 256;  // of the pictures handed in
  int32_t scale = 1;                  // each picture enlarged scale times
  int32_t fps = 50;                   // frames per second of the file
  int32_t crf = -1;                   // quality of H.264 / VP9; -1: the format's default
  int64_t bitrate = 0;                // video bits per second instead of crf; 0: none
};

class VideoFile {
 public:
  static constexpr int32_t SOUND_RATE = 44100;

  VideoFile();
  ~VideoFile();  // an unfinished file is discarded
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  // Loads the film module, chooses the format, opens the encoders and writes
  // the file's header, so a missing module, an unknown extension, a missing
  // encoder or an unwritable path is refused here. False: error() says why.
  bool open(const std::string& path, const VideoSettings& settings);
  // The next `repeat` frames of the file show pixels (width x height words).
  bool picture(const uint32_t* pixels, int64_t repeat);
  // Appends sound values; dropped by formats without sound.
  bool sound(const int16_t* values, size_t count);
  // Flushes the encoders, finishes the file and renames it into place.
  bool close();
  // Removes what was written; nothing happens when nothing is open.
  void discard();

  bool isOpen() const;
  const std::string& path() const;
  // "PATH: reason" for a refusal before the file existed; empty once a
  // failure of the file itself has been said on standard error.
  const std::string& error() const;

 private:
  void* film_ = nullptr;  // the module's, made at the first open
  std::string path_, error_;
  bool failed();  // takes the module's reason into error()
};

}  // namespace praxi
