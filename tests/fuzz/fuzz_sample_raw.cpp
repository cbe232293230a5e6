// Raw PCM reader: the first byte picks width, order and sign (valid and
// invalid ones alike), the rest is the stream.
#include <cstdio>

#include "sound/SAMPLE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;  // the empty stream is a unit test
  static const int32_t widths[] = {8, 16, 0, 24};
  static const char orders[] = {'b', 'l', 'x', 'B'};
  static const char signs[] = {'s', 'u', 'x', 'S'};
  const uint8_t pick = data[0];
  FILE* stream = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
  if (stream == nullptr) return 0;
  praxi::SAMPLE* sample =
      praxi::SAMPLEReadRaw(stream, widths[pick & 3], orders[(pick >> 2) & 3], signs[(pick >> 4) & 3]);
  std::fclose(stream);
  praxi::SAMPLEFree(&sample);
  return 0;
}
