// FrameHash: FNV-1a over bytes, and its word-wise form over pixel words.
#include "FrameHash.h"

namespace praxi {

uint64_t fnv1a(const uint8_t* bytes, size_t n, uint64_t h) {
  for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * FNV1A_PRIME;
  return h;
}

// One multiply per pixel instead of four: a whole frame costs a quarter of
// the byte-wise hash's chain of dependent multiplies.
uint64_t hashWords(const uint32_t* words, size_t n) {
  uint64_t h = FNV1A_BASIS;
  for (size_t i = 0; i < n; ++i) h = (h ^ words[i]) * FNV1A_PRIME;
  return h;
}

int64_t litCount(const uint32_t* words, size_t n) {
  int64_t lit = 0;
  for (size_t i = 0; i < n; ++i) lit += words[i] != 0;
  return lit;
}

}  // namespace praxi
