// SAMPLE's text form and raw PCM input/output (SAMPLE.h is the manual;
// SAMPLE.cpp holds the array and its operations).
//
// Depends only on the C library (calloc/free, formatted print, byte streams)
// and SAMPLE's storage. The readers treat their input as untrusted.
#include "sound/SAMPLE.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/WRAP.h"
#include "sound/SAMPLEStorage.h"

namespace praxi {

namespace {

// SAMPLE's reporter, behind SAMPLE's gate.
void report() {
  if (SAMPLEDebug) std::fputs("SAMPLE error\n", stdout);
}

constexpr int32_t RAW_INITIAL_CAPACITY = 1024;

using samplek::INITIAL_CAPACITY;
using samplek::newSized;
using samplek::usable;

// ---- Text form helpers: every step stops at the terminating NUL.

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits in wrapping 32-bit arithmetic, as every number of
// the text form is read: 4294967295 is -1 taken as signed.
uint32_t readDigits(const char*& p) {
  uint32_t v = 0;
  for (; isDigit(*p); ++p) v = v * 10u + static_cast<uint32_t>(*p - '0');
  return v;
}

// Reads one value: skips to a '-' or a digit, then an optional '-' and digits.
bool readValue(const char*& p, int32_t& out) {
  while (*p != '\0' && *p != '-' && !isDigit(*p)) ++p;
  if (*p == '\0') return false;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (*p == '\0') return false;
  const int32_t magnitude = static_cast<int32_t>(readDigits(p));
  out = negative ? wrap::neg(magnitude) : magnitude;
  return true;
}

// ---- Raw PCM helpers

int32_t clipToWidth(int32_t v, int32_t width) {
  switch (width) {
    case 8:
      return std::clamp(v, -128, 127);
    case 24:
      return std::clamp(v, -8388608, 8388607);
    case 32:
      return std::max(v, -2147483647);
    default:
      return std::clamp(v, -32768, 32767);
  }
}

int32_t bytesOfWidth(int32_t width) {
  switch (width) {
    case 8:
      return 1;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 2;
  }
}

// Appends v, doubling the array when full; false when it cannot grow.
bool appendGrowing(SAMPLE* s, int32_t v) {
  if (s->size >= s->capacity) {
    if (s->capacity > INT32_MAX / 2) return false;
    if (SAMPLEReserve(s, s->capacity * 2) == nullptr) return false;
  }
  s->data[s->size++] = v;
  return true;
}

}  // namespace

// ---- Text form and raw PCM

char* SAMPLEToASCII(const SAMPLE* s) {
  if (!usable(s)) {
    report();
    return nullptr;
  }
  if (s->size == 0) {
    char* text = static_cast<char*>(std::calloc(16, 1));
    if (text == nullptr) {
      report();
      return nullptr;
    }
    std::memcpy(text, "SAMPLE { 0 }\n", 14);
    return text;
  }
  // At most 12 characters per number ("-2147483648\n"), plus the frame.
  const size_t length = (static_cast<size_t>(s->size) + 1) * 12 + 16;
  char* text = static_cast<char*>(std::calloc(length, 1));
  if (text == nullptr) {
    report();
    return nullptr;
  }
  char* p = text;
  p += std::snprintf(p, length, "SAMPLE { %ld\n", static_cast<long>(s->size));
  for (int32_t i = 0; i < s->size; ++i)
    p += std::snprintf(p, length - static_cast<size_t>(p - text), "%ld\n", static_cast<long>(s->data[i]));
  std::memcpy(p, "}\n", 3);
  return text;
}

SAMPLE* SAMPLEFromASCII(const char* text) {
  if (text == nullptr) {
    report();
    return nullptr;
  }
  const char* p = std::strstr(text, "SAMPLE");
  if (p == nullptr || (p = std::strchr(p + 6, '{')) == nullptr) {
    report();
    return nullptr;
  }
  while (*p != '\0' && !isDigit(*p)) ++p;
  if (*p == '\0') {
    report();
    return nullptr;
  }
  const uint32_t count = readDigits(p);
  // Every value needs at least one character, so a count beyond the rest of
  // the text cannot be met: refuse it before reserving anything.
  if (count > std::strlen(p) || count > INT32_MAX) {
    report();
    return nullptr;
  }
  SAMPLE* s = SAMPLENew();
  if (s == nullptr) {
    report();
    return nullptr;
  }
  if (count > 0 && SAMPLEReserve(s, static_cast<int32_t>(count)) == nullptr) {
    SAMPLEFree(&s);
    return nullptr;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!readValue(p, s->data[i])) {
      SAMPLEFree(&s);
      report();
      return nullptr;
    }
  }
  s->size = static_cast<int32_t>(count);
  if (std::strchr(p, '}') == nullptr) {
    SAMPLEFree(&s);
    report();
    return nullptr;
  }
  return s;
}

SAMPLE* SAMPLEFromBytes(const uint8_t* bytes, int32_t n) {
  if (bytes == nullptr || n < 0) {
    report();
    return nullptr;
  }
  SAMPLE* s = newSized(n, n > 0 ? n : INITIAL_CAPACITY);
  if (s == nullptr) {
    report();
    return nullptr;
  }
  for (int32_t i = 0; i < n; ++i) s->data[i] = static_cast<int8_t>(bytes[i]);
  return s;
}

SAMPLE* SAMPLEReadRaw(std::FILE* stream, int32_t width, char order, char sign) {
  if (stream == nullptr || (width != 8 && width != 16) || (order != 'b' && order != 'l') ||
      (sign != 's' && sign != 'u')) {
    report();
    return nullptr;
  }
  SAMPLE* s = newSized(0, RAW_INITIAL_CAPACITY);
  if (s == nullptr) {
    report();
    return nullptr;
  }
  const bool isSigned = sign == 's';
  for (;;) {
    int32_t value = 0;
    if (width == 8) {
      const int c = std::fgetc(stream);
      if (c == EOF) break;
      value = isSigned ? static_cast<int8_t>(c) * 256 : c * 256 - 32768;
    } else {
      const int first = std::fgetc(stream);
      if (first == EOF) break;
      const int second = std::fgetc(stream);
      if (second == EOF) break;  // a final odd byte carries no value
      const uint32_t word =
          order == 'b' ? (uint32_t(first) << 8) | uint32_t(second) : (uint32_t(second) << 8) | uint32_t(first);
      value = isSigned ? static_cast<int16_t>(word) : static_cast<int32_t>(word) - 32768;
    }
    if (!appendGrowing(s, value)) {
      SAMPLEFree(&s);
      report();
      return nullptr;
    }
  }
  // fgetc answers EOF on a failed read too: only a clean end is an end.
  if (std::ferror(stream)) {
    SAMPLEFree(&s);
    report();
    return nullptr;
  }
  return s;
}

void SAMPLEWriteRaw(const SAMPLE* s, std::FILE* stream, int32_t width, char order) {
  if (!usable(s) || stream == nullptr) return report();
  const int32_t count = bytesOfWidth(width);
  for (int32_t i = 0; i < s->size; ++i) {
    const uint32_t v = static_cast<uint32_t>(clipToWidth(s->data[i], width));
    for (int32_t b = 0; b < count; ++b) {
      const int32_t byte = order == 'b' ? count - 1 - b : b;
      std::fputc(static_cast<int>((v >> (8 * byte)) & 0xFFu), stream);
    }
  }
}

}  // namespace praxi
