// Fuzz input helpers: the readers take NUL-terminated texts, so the input is
// copied into its own exactly-sized buffer (AddressSanitizer then sees any
// read past its end).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace praxi {

// The PNM targets read images of up to 64 Ki pixels: the reader's rules are
// the same at any size, and the library's own limit (16 Mi pixels, 64 MiB an
// image) held them to a few hundred runs a second.
constexpr int64_t FUZZ_PNM_PIXELS = int64_t{1} << 16;

inline std::vector<char> fuzzText(const uint8_t* data, size_t size) {
  std::vector<char> text(size + 1);
  if (size > 0) std::memcpy(text.data(), data, size);
  text[size] = '\0';
  return text;
}

}  // namespace praxi
