// PNM reader over a file: the input is written to a file first. The file
// lives in memory (memfd, opened by its /proc path): rewriting a file on disk
// for every input made the file system flush each one and held the target
// to a few hundred runs a second.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzText.h"
#include "imaging/IMG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("praxi-fuzz-pnm", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  praxi::IMG* image = praxi::IMGLoadPNM(path.c_str(), praxi::FUZZ_PNM_PIXELS);
  praxi::IMGFree(&image);
  return 0;
}
