// Lifecycles of reader-made objects: the input is a sequence of operations
// (read a text, copy, copy into, colour, place and draw, push into a list,
// release an object, a list or a font; make, copy, randomise, step and
// release line frames), each an opcode byte and its argument bytes.
//
// The harness keeps to the ownership rules the modules document and owns
// what they leave to the caller: the texts the reader makes (objects and
// their copies share them), the segments of objects released with OBJ2DFree,
// and every segment a line frame ever referred to (frames share them and
// never release them). Those stay valid, and it reads them to show it, until
// it releases them itself at the end. So any double free, use after free or
// leak the sanitizers report is the library's.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "FuzzText.h"
#include "effects/LFRAME.h"
#include "imaging/IMG.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"
#include "vector/SEG2D.h"
#include "vector/TEXTS.h"

namespace {

using namespace praxi;

// Small texts in the built-in form: names, colours, a library header, an
// unnamed object, a dangling segment and an object left open.
const char* const SMALL_TEXTS[] = {
    "name lib\nversion 1\n{ name A\ns 6, 6, 3, 0\ns 0, 6, 3, 0\ns 1, 4, 5, 4\n}\n{ name B\ns 0,0,7,7 }\n",
    ("color $AACCEE\n{ name sq\nversion 2\nauthor someone\ntype 2D\ns 0,0,0,14\ns 0,14,14,14\n"
     "s 14,14,14,0\ns 14,0,0,0\n}\n"),
    "{ name T\ns 1,0,14,0\ns 8,0,8,14 }\n{ }\n}\n{ cube1 s 0 0 1 1 $FF0000 }\n",
    "{ name x\ns 1,2 }\n{ name y\n3,4 }\n{ name open\ns 5,5,6,6\n",
};
constexpr int SMALL_COUNT = sizeof SMALL_TEXTS / sizeof SMALL_TEXTS[0];

// Just past the line of the n-th closing brace from `from` (the end when fewer).
const char* afterObjects(const char* from, int n) {
  while (n-- > 0) {
    const char* brace = std::strchr(from, '}');
    const char* line = brace ? std::strchr(brace, '\n') : nullptr;
    if (!line) return from + std::strlen(from);
    from = line + 1;
  }
  return from;
}

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
  bool more() const { return at_ < end_; }
  uint8_t next() { return at_ < end_ ? *at_++ : 0; }
  // Up to n bytes as a NUL-terminated text of its own.
  std::vector<char> text(size_t n) {
    n = std::min(n, static_cast<size_t>(end_ - at_));
    std::vector<char> t = fuzzText(at_, n);
    at_ += n;
    return t;
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

struct Font {
  LFONT* font;
  LIST* table;  // made here from chosen objects; its storage stays ours
};

class Harness {
 public:
  explicit Harness(const uint8_t* data, size_t size) : in_(data, size) { IMGSetSize(image_, 32, 32); }

  void run() {
    for (int ops = 0; ops < 96 && in_.more(); ++ops) step(in_.next() % 20);
  }

  ~Harness() {
    for (Font& f : fonts_) releaseFont(f);
    for (LFRAME* f : frames_) LFRAMEFree(&f);
    for (OBJ2D* o : objects_) OBJ2DFreeDeep(&o);
    for (LIST* l : lists_) LISTFree(&l);
    for (SEG2D* s : segments_) {
      SEG2DFree(&s);
    }
    for (LIST* t : texts_) OBJ2DTextsFree(&t);
    IMGFree(&image_);
  }

 private:
  void step(int op) {
    switch (op) {
      case 0:
        read();
        break;
      case 1:
        copy();
        break;
      case 2:
        copyTo();
        break;
      case 3:
        if (OBJ2D* o = object()) OBJ2DSetColor(o, 0x10101u * in_.next());
        break;
      case 4:
        place();
        break;
      case 5:
        pushInto();
        break;
      case 6:
        freeObject(false);
        break;
      case 7:
        freeObject(true);
        break;
      case 8:
        freeList();
        break;
      case 9:
        makeFont();
        break;
      case 10:
        if (!fonts_.empty()) dropFont(in_.next() % fonts_.size());
        break;
      case 11:
        newFrame();
        break;
      case 12:
        copyFrame();
        break;
      case 13:
        copyFrameTo();
        break;
      case 14:
        randomizeFrame();
        break;
      case 15:
        moveFrame();
        break;
      case 16:
        freeFrame();
        break;
      case 17:
        touchKeptSegment();
        break;
      case 18:
        drawFont();
        break;
      default:
        collide();
        break;
    }
  }

  // ---- Choosing among what is alive (null when there is nothing)
  template <class T>
  T pick(const std::vector<T>& from) {
    return from.empty() ? T{} : from[in_.next() % from.size()];
  }
  OBJ2D* object() { return pick(objects_); }
  bool alive(const OBJ2D* o) const { return std::find(objects_.begin(), objects_.end(), o) != objects_.end(); }
  bool inFont(const OBJ2D* o) const {
    for (const Font& f : fonts_) {
      if (LISTFind(f.table, o) >= 0) return true;
    }
    return false;
  }
  // An object another release will take: a font's glyph.
  bool releasable(const OBJ2D* o) const { return o && !inFont(o); }
  void forget(OBJ2D* o) { objects_.erase(std::find(objects_.begin(), objects_.end(), o)); }

  // ---- Objects and lists
  void read() {
    const uint8_t which = in_.next() % (SMALL_COUNT + 4);
    LIST* list = nullptr;
    if (which < SMALL_COUNT) {
      list = OBJ2DListFromASCII(SMALL_TEXTS[which]);
    } else if (which == SMALL_COUNT) {
      std::vector<char> t = in_.text(in_.next());
      list = OBJ2DListFromASCII(t.data());
    } else {
      // Up to 16 objects of a built-in text: the whole of one is hundreds
      // of objects and slows every input down.
      const char* builtin[] = {font8_TEXT, font16_TEXT, clipart_TEXT};
      const char* from = afterObjects(builtin[which - SMALL_COUNT - 1], in_.next());
      const std::string some(from, afterObjects(from, 1 + in_.next() % 16));
      list = OBJ2DListFromASCII(some.c_str());
    }
    if (!list) return;
    lists_.push_back(list);
    texts_.push_back(OBJ2DListTexts(list));
    for (int32_t i = 0; i < list->count; ++i) {
      if (OBJ2D* o = static_cast<OBJ2D*>(LISTGet(list, i))) objects_.push_back(o);
    }
  }

  void copy() {
    if (OBJ2D* o = object()) {
      if (OBJ2D* c = OBJ2DCopy(o)) objects_.push_back(c);
    }
  }

  void copyTo() {
    OBJ2D* src = object();
    OBJ2D* dst = object();
    if (src && dst) OBJ2DCopyTo(src, dst);  // refused unless the point counts match
  }

  void place() {
    OBJ2D* o = object();
    if (!o) return;
    o->position->x = static_cast<int8_t>(in_.next());
    o->position->y = static_cast<int8_t>(in_.next());
    o->scale->x = o->scale->y = in_.next() % 4;
    o->angle = in_.next() * 4;
    switch (in_.next() % 4) {
      case 0:
        OBJ2DDraw(o, image_);
        break;
      case 1:
        OBJ2DDrawPoints(o, image_);
        break;
      case 2:
        OBJ2DApplyPosition(o);
        break;
      default:
        OBJ2DTransformPoints(o);
        OBJ2DFindFarthest(o);
        break;
    }
  }

  void collide() {
    OBJ2D* a = object();
    OBJ2D* b = object();
    if (a && b) OBJ2DCollide(a, b);
  }

  // A list may come to hold a copy beside its original, or an object twice.
  void pushInto() {
    LIST* list = pick(lists_);
    OBJ2D* o = object();
    if (list && o) LISTPush(list, o);
  }

  // OBJ2DFree leaves the segments to their owner; OBJ2DFreeDeep takes them.
  void freeObject(bool deep) {
    OBJ2D* o = object();
    if (!releasable(o)) return;
    forget(o);
    if (deep) {
      OBJ2DFreeDeep(&o);
      return;
    }
    keepSegmentsOf(o);
    OBJ2DFree(&o);
  }
  void keepSegmentsOf(const OBJ2D* o) {
    for (int32_t i = 0; i < o->segments->count; ++i) {
      if (SEG2D* s = static_cast<SEG2D*>(LISTGet(o->segments, i))) segments_.insert(s);
    }
  }

  // OBJ2DListFree releases every entry (an object listed twice once), so it
  // needs them alive and none a font's; any other list only loses its storage.
  void freeList() {
    if (lists_.empty()) return;
    const size_t at = in_.next() % lists_.size();
    LIST* list = lists_[at];
    lists_.erase(lists_.begin() + static_cast<long>(at));
    bool whole = in_.next() & 1;
    for (int32_t i = 0; whole && i < list->count; ++i) {
      OBJ2D* o = static_cast<OBJ2D*>(LISTGet(list, i));
      whole = !o || (alive(o) && releasable(o));
    }
    if (!whole) {
      LISTFree(&list);
      return;
    }
    for (int32_t i = 0; i < list->count; ++i) {
      OBJ2D* o = static_cast<OBJ2D*>(LISTGet(list, i));
      if (o && alive(o)) forget(o);
    }
    OBJ2DListFree(&list);
  }

  // A glyph table (an object may stand in it twice) that no other font shares.
  void makeFont() {
    const int n = 1 + in_.next() % 8;
    LIST* table = LISTNew();
    for (int i = 0; i < n; ++i) {
      OBJ2D* o = object();
      if (o && (!inFont(o) || LISTFind(table, o) >= 0)) LISTPush(table, o);
    }
    LFONT* font = LFONTNew();
    font->glyphs = table;
    font->target = image_;
    fonts_.push_back({font, table});
  }

  void drawFont() {
    if (fonts_.empty()) return;
    Font& f = fonts_[in_.next() % fonts_.size()];
    f.font->pen->x = f.font->pen->y = 0;
    const char text[] = {static_cast<char>(in_.next() % 9), static_cast<char>(in_.next() % 9), '\0'};
    if (in_.next() & 1) LFONTRandomColors(f.font);
    LFONTDrawText(f.font, text);
  }

  // LFONTFree takes the glyph records; their segments and the table's
  // storage are ours.
  void releaseFont(Font& f) {
    for (int32_t i = 0; i < f.table->count; ++i) {
      OBJ2D* o = static_cast<OBJ2D*>(LISTGet(f.table, i));
      if (o && alive(o)) forget(o), keepSegmentsOf(o);
    }
    LFONTFree(&f.font);
    LISTFree(&f.table);
  }
  void dropFont(size_t at) {
    Font f = fonts_[at];
    fonts_.erase(fonts_.begin() + static_cast<long>(at));
    releaseFont(f);
  }

  // ---- Line frames: their segments are never released by the module
  void keepSegments(const LFRAME* f) {
    if (!f) return;
    if (f->line) segments_.insert(f->line);
    if (f->heading) segments_.insert(f->heading);
  }
  LFRAME* frame() { return pick(frames_); }

  void newFrame() {
    LFRAME* f = LFRAMENew();
    keepSegments(f);
    if (f) frames_.push_back(f);
  }
  void copyFrame() {
    if (LFRAME* f = frame()) newFrameFrom(LFRAMECopy(f));
  }
  void newFrameFrom(LFRAME* f) {
    keepSegments(f);
    if (f) frames_.push_back(f);
  }
  void copyFrameTo() {
    LFRAME* src = frame();
    LFRAME* dst = frame();
    if (src && dst) LFRAMECopyTo(src, dst);
  }
  void randomizeFrame() {
    LFRAME* f = frame();
    if (!f) return;
    switch (in_.next() % 3) {
      case 0:
        LFRAMERandomize(f);
        break;
      case 1:
        LFRAMERandomizeEdge(f);
        break;
      default:
        LFRAMERandomizeCorner(f);
        break;
    }
    keepSegments(f);
  }
  void moveFrame() {
    if (LFRAME* f = frame()) {
      LFRAMEStep(f);
      LFRAMEDraw(f, image_);
    }
  }
  // The caller keeps the line after the frame goes and reads it.
  void freeFrame() {
    if (frames_.empty()) return;
    const size_t at = in_.next() % frames_.size();
    LFRAME* f = frames_[at];
    frames_.erase(frames_.begin() + static_cast<long>(at));
    SEG2D* line = f->line;
    LFRAMEFree(&f);
    if (line) SEG2DDraw(line, image_);
  }
  // Any segment a frame or a released object left with us is still whole.
  void touchKeptSegment() {
    if (segments_.empty()) return;
    auto it = segments_.begin();
    std::advance(it, in_.next() % segments_.size());
    SEG2DDraw(*it, image_);
  }

  Bytes in_;
  IMG* image_ = IMGNew();
  std::vector<OBJ2D*> objects_;
  std::vector<LIST*> lists_;
  std::vector<Font> fonts_;
  std::vector<LFRAME*> frames_;
  std::set<SEG2D*> segments_;
  std::vector<LIST*> texts_;  // each reading's texts, taken before any copy shares them
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness(data, size).run();
  return 0;
}
