// PNM reader over a file: the input is written to a temporary file first.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "imaging/IMG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char path[] = "/tmp/praxi-fuzz-pnm-XXXXXX";
  static int fd = mkstemp(path);
  if (fd < 0) std::abort();
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  praxi::IMG* image = praxi::IMGLoadPNM(path);
  praxi::IMGFree(&image);
  return 0;
}
