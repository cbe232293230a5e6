// Image text form reader, and a write-back of whatever it accepted. Only
// images of up to 64 Ki pixels are written back: a few header digits ask for
// 16 Mi pixels, whose 200 MB text would slow every run to a crawl without
// reaching any code the small ones miss.
#include <cstdlib>

#include "FuzzText.h"
#include "imaging/IMG.h"

constexpr int64_t MAX_WRITE_BACK = int64_t{1} << 16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text = praxi::fuzzText(data, size);
  praxi::IMG* image = praxi::IMGFromASCII(text.data());
  if (image != nullptr && int64_t{image->width} * image->height <= MAX_WRITE_BACK) std::free(praxi::IMGToASCII(image));
  praxi::IMGFree(&image);
  return 0;
}
