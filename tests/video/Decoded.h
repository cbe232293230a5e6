// Decoded: a film file read back through the same libraries that wrote it,
// pictures as 0x00RRGGBB words, sound as 16-bit values at the file's rate.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace praxi {

struct DecodedFilm {
  int32_t width = 0, height = 0;
  int64_t frames = 0;
  double frameRate = 0;        // the video stream's average rate
  double videoSeconds = 0;     // frames / frame rate
  int32_t sampleRate = 0;      // 0: no sound
  std::vector<int16_t> sound;  // mono, as decoded (a lossy codec may pad its last frame)
  double soundSeconds = 0;     // the sound stream's length as the container gives it, else as decoded
};

// Calls onPicture(index, words) for every picture, in order; false and a
// reason in error when the file cannot be read.
bool decodeFilm(const std::string& path, DecodedFilm& film,
                const std::function<void(int64_t, const std::vector<uint32_t>&)>& onPicture, std::string& error);

}  // namespace praxi
