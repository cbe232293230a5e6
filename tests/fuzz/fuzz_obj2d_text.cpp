// Object text reader: any text gives a list (or null) and releases cleanly,
// the objects with OBJ2DListFree and the texts the reader made after them.
#include "FuzzText.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text = praxi::fuzzText(data, size);
  praxi::LIST* list = praxi::OBJ2DListFromASCII(text.data());
  praxi::LIST* texts = praxi::OBJ2DListTexts(list);
  praxi::OBJ2DListFree(&list);
  praxi::OBJ2DTextsFree(&texts);
  return 0;
}
