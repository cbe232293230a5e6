// FrameHash: FNV-1a over bytes and over pixel words.
#include "FrameHash.h"

namespace praxi {

uint64_t fnv1a(const uint8_t* bytes, size_t n, uint64_t h) {
  for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  return h;
}

uint64_t hashWords(const uint32_t* words, size_t n) {
  uint64_t h = FNV1A_BASIS;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t w = words[i];
    const uint8_t bytes[4] = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w >> 16),
                              static_cast<uint8_t>(w >> 24)};
    h = fnv1a(bytes, 4, h);
  }
  return h;
}

int64_t litCount(const uint32_t* words, size_t n) {
  int64_t lit = 0;
  for (size_t i = 0; i < n; ++i) lit += words[i] != 0;
  return lit;
}

}  // namespace praxi
