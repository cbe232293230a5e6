// OBJ2D's object text: the reader that turns a text into a LIST of shapes,
// and the release of such lists and their texts (OBJ2D.h is the manual;
// OBJ2D.cpp holds the shapes themselves). Depends on OBJ2D, SEG2D and LIST.
#include "vector/OBJ2D.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/WRAP.h"

namespace praxi {

namespace {

// OBJ2D's reporter, behind OBJ2D's gate.
void report() {
  if (OBJ2DDebug) std::fputs("OBJ2D error\n", stdout);
}

}  // namespace

// ---- Object text
//
// One forgiving pass over the text. Bytes are classed as signed chars, so
// everything above 127 is blank. A token is one punctuation byte or a run of
// up to 255 non-separator bytes; a token touching the end of the text is not
// acted on. The sign of a "-" waits for the next number, even across readings.

namespace {

int32_t readerSign = 1;

constexpr int32_t TOKEN_MAX = 255;

bool isBlank(char c) {
  const int v = static_cast<signed char>(c);
  return (v >= 1 && v <= 32) || v == 127 || v < 0;
}
bool isSeparator(char c) { return isBlank(c) || c == ',' || c == ';'; }
bool isPunctuation(char c) {
  const int v = static_cast<signed char>(c);
  const bool printable = (v >= 33 && v <= 47) || (v >= 58 && v <= 64) || (v >= 91 && v <= 96) || (v >= 123 && v <= 126);
  return printable && c != ',' && c != ';';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int32_t hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (lower(c) >= 'a' && lower(c) <= 'f') return lower(c) - 'a' + 10;
  return -1;
}

// Hexadecimal digits up to the first other byte; only the last eight count.
uint32_t readHex(const char* s, int32_t length) {
  uint32_t value = 0;
  for (int32_t i = 0; i < length && hexDigit(s[i]) >= 0; ++i)
    value = value * 16u + static_cast<uint32_t>(hexDigit(s[i]));
  return value;
}

uint32_t readDecimal(const char* s, int32_t length) {
  uint32_t value = 0;
  for (int32_t i = 0; i < length && isDigit(s[i]); ++i) value = value * 10u + static_cast<uint32_t>(s[i] - '0');
  return value;
}

// Dropped at the end of a reading, like the library header texts.
struct Reader {
  const char* at;
  LIST* result;
  OBJ2D* object = nullptr;
  SEG2D* segment = nullptr;
  int32_t coordinate = 0;
  uint32_t color = 0;
  bool colorFlag = false;
  char* header[4] = {};  // library name, version, author, type
};

// Length of the token at s: one punctuation byte, or a run of at most
// `limit` bytes that are neither separators nor the end.
int32_t tokenLength(const char* s, int32_t limit) {
  if (isPunctuation(*s)) return 1;
  int32_t n = 0;
  while (n < limit && s[n] != '\0' && !isSeparator(s[n])) ++n;
  return n;
}

bool keyword(const char* token, int32_t length, const char* word) {
  if (static_cast<size_t>(length) != std::strlen(word)) return false;
  for (int32_t i = 0; i < length; ++i) {
    if (lower(token[i]) != word[i]) return false;
  }
  return true;
}

// The rest of the line from r.at, newline excluded; null when empty.
char* takeLine(Reader& r) {
  const char* end = r.at;
  while (*end != '\0' && *end != '\n') ++end;
  const size_t length = static_cast<size_t>(end - r.at);
  char* line = nullptr;
  if (length > 0) {
    line = static_cast<char*>(std::calloc(length + 1, 1));
    if (line) std::memcpy(line, r.at, length);
  }
  r.at = end;
  return line;
}

void replaceText(char** slot, char* text) {
  std::free(*slot);
  *slot = text;
}

// The field a text keyword sets: inside an object the object's, else the library's.
char** textSlot(Reader& r, int32_t which) {
  if (!r.object) return &r.header[which];
  char** fields[4] = {&r.object->name, &r.object->version, &r.object->author, &r.object->type};
  return fields[which];
}

void takeColor(Reader& r, uint32_t value) {
  if (!r.colorFlag) return;
  r.color = value;
  r.colorFlag = false;
}

void takeNumber(Reader& r, uint32_t magnitude) {
  const int32_t value = wrap::mul(static_cast<int32_t>(magnitude), readerSign);
  readerSign = 1;
  if (!r.segment) return;
  SEG2D* s = r.segment;
  switch (r.coordinate) {
    case 0:
      s->p0->x = value;
      break;
    case 1:
      s->p0->y = value;
      s->p0->color = r.color;
      break;
    case 2:
      s->p1->x = value;
      break;
    default:
      s->p1->y = value;
      s->p1->color = r.color;
      // Finished while no object is open: nowhere to put it.
      if (r.object)
        OBJ2DAddSegment(r.object, s);
      else
        SEG2DFree(&s);
      r.segment = nullptr;
      break;
  }
  r.coordinate = (r.coordinate + 1) & 3;
}

void act(Reader& r, const char* token, int32_t length) {
  const char first = token[0];
  if (first == '#') {
    while (*r.at != '\0' && *r.at != '\n') ++r.at;
  } else if (first == '{') {
    if (!r.object) r.object = OBJ2DNew();
  } else if (first == '}') {
    LISTPush(r.result, r.object);
    r.object = nullptr;
  } else if (first == '"' || first == '=') {
  } else if (first == '-') {
    readerSign = -1;
  } else if (first == '$') {
    // The digits follow the "$" directly, without a separator skip.
    const int32_t digits = tokenLength(r.at, TOKEN_MAX - 1);
    const uint32_t value = readHex(r.at, digits);
    r.at += digits;
    takeColor(r, value);
  } else if (keyword(token, length, "name")) {
    while (isBlank(*r.at)) ++r.at;
    replaceText(textSlot(r, 0), takeLine(r));
  } else if (keyword(token, length, "version") || keyword(token, length, "author") || keyword(token, length, "type")) {
    const int32_t which = lower(first) == 'v' ? 1 : lower(first) == 'a' ? 2 : 3;
    while (isSeparator(*r.at)) ++r.at;
    replaceText(textSlot(r, which), takeLine(r));
  } else if (isDigit(first)) {
    takeNumber(r, readDecimal(token, length));
  } else if (lower(first) == 'x' || lower(first) == 'h') {
    takeColor(r, readHex(token + 1, length - 1));
  } else if (lower(first) == 'c') {
    r.colorFlag = true;
  } else if (lower(first) == 's') {
    if (!r.segment) r.segment = SEG2DNew();
  }
}

void finish(Reader& r) {
  // Never closed, so never in the result: nothing else saw its texts.
  if (r.object) {
    for (char** text : {&r.object->name, &r.object->version, &r.object->author, &r.object->type}) {
      replaceText(text, nullptr);
    }
    OBJ2DFreeDeep(&r.object);
  }
  if (r.segment) SEG2DFree(&r.segment);
  for (char*& text : r.header) replaceText(&text, nullptr);
}

}  // namespace

LIST* OBJ2DListFromASCII(const char* text) {
  if (!text) {
    report();
    return nullptr;
  }
  Reader r{text, LISTNew()};
  if (!r.result) return nullptr;
  for (;;) {
    while (isSeparator(*r.at)) ++r.at;
    if (*r.at == '\0') break;
    const char* token = r.at;
    const int32_t length = tokenLength(token, TOKEN_MAX);
    r.at += length;
    if (*r.at == '\0') break;
    act(r, token, length);
    if (*r.at == '\0') break;
  }
  finish(r);
  return r.result;
}

// Every occurrence of an object is cleared before it goes, so an object
// listed twice is released once.
void OBJ2DListFreeObjects(LIST* list) {
  if (!list) {
    report();
    return;
  }
  for (int32_t i = 0; i < list->count; ++i) {
    OBJ2D* obj = static_cast<OBJ2D*>(LISTGet(list, i));
    if (!obj) continue;
    for (int32_t j = i; j < list->count; ++j) {
      if (LISTGet(list, j) == obj) LISTSet(list, nullptr, j);
    }
    OBJ2DFreeDeep(&obj);
  }
}

void OBJ2DListFree(LIST** list) {
  if (!list || !*list) {
    report();
    return;
  }
  OBJ2DListFreeObjects(*list);
  LISTFree(list);
}

LIST* OBJ2DListTexts(const LIST* list) {
  if (!list) {
    report();
    return nullptr;
  }
  LIST* texts = LISTNew();
  if (!texts) return nullptr;
  for (int32_t i = 0; i < list->count; ++i) {
    const OBJ2D* obj = static_cast<const OBJ2D*>(LISTGet(list, i));
    if (!obj) continue;
    for (char* text : {obj->name, obj->version, obj->author, obj->type}) {
      if (text && LISTFind(texts, text) < 0) LISTPush(texts, text);
    }
  }
  return texts;
}

void OBJ2DTextsFree(LIST** texts) {
  if (!texts || !*texts) {
    report();
    return;
  }
  for (int32_t i = 0; i < (*texts)->count; ++i) std::free(LISTGet(*texts, i));
  LISTFree(texts);
}

}  // namespace praxi
