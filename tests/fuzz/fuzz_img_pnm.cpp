// PNM reader over data in memory.
#include "FuzzText.h"
#include "imaging/IMG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text = praxi::fuzzText(data, size);
  praxi::IMG* image = praxi::IMGParsePNM(text.data(), size, praxi::FUZZ_PNM_PIXELS);
  praxi::IMGFree(&image);
  return 0;
}
