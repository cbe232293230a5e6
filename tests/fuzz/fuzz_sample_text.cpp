// Sample text form reader, and a write-back of whatever it accepted.
#include <cstdlib>

#include "FuzzText.h"
#include "sound/SAMPLE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text = praxi::fuzzText(data, size);
  praxi::SAMPLE* sample = praxi::SAMPLEFromASCII(text.data());
  if (sample != nullptr) std::free(praxi::SAMPLEToASCII(sample));
  praxi::SAMPLEFree(&sample);
  return 0;
}
