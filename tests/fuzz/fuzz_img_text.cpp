// Image text form reader, and a write-back of whatever it accepted.
#include <cstdlib>

#include "FuzzText.h"
#include "imaging/IMG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text = praxi::fuzzText(data, size);
  praxi::IMG* image = praxi::IMGFromASCII(text.data());
  if (image != nullptr) std::free(praxi::IMGToASCII(image));
  praxi::IMGFree(&image);
  return 0;
}
