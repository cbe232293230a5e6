// Object text reader: any text gives a list (or null) and releases cleanly.
#include "FuzzText.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text = praxi::fuzzText(data, size);
  praxi::LIST* list = praxi::OBJ2DListFromASCII(text.data());
  praxi::OBJ2DListFree(&list);
  return 0;
}
