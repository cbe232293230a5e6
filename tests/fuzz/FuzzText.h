// Fuzz input helpers: the readers take NUL-terminated texts, so the input is
// copied into its own exactly-sized buffer (AddressSanitizer then sees any
// read past its end).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace praxi {

inline std::vector<char> fuzzText(const uint8_t* data, size_t size) {
  std::vector<char> text(size + 1);
  if (size > 0) std::memcpy(text.data(), data, size);
  text[size] = '\0';
  return text;
}

}  // namespace praxi
