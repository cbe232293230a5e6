// Owned: a std::unique_ptr that releases a module record through its Free,
// so tests, tools and examples leak nothing on an early return.
//
//   praxi::Owned<IMG, IMGFree> image(IMGNew());
#pragma once
#include <memory>

namespace praxi {

template <class T, void (*Free)(T**)>
struct FreeDeleter {
  void operator()(T* p) const { Free(&p); }
};

template <class T, void (*Free)(T**)>
using Owned = std::unique_ptr<T, FreeDeleter<T, Free>>;

}  // namespace praxi

#include "vector/LIST.h"
#include "vector/OBJ2D.h"

namespace praxi {

// A list straight from OBJ2DListFromASCII and the texts the reader made for
// it, taken before any copy shares them. The objects go first, with their
// segments; the texts last, once no copy can read them any more.
//
//   praxi::ObjectList glyphs(OBJ2DListFromASCII(font8_TEXT));
class ObjectList {
 public:
  explicit ObjectList(LIST* read) : objects_(read), texts_(read ? OBJ2DListTexts(read) : nullptr) {}
  ~ObjectList() {
    if (objects_) OBJ2DListFree(&objects_);
    if (texts_) OBJ2DTextsFree(&texts_);
  }
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  LIST* get() const { return objects_; }
  LIST* operator->() const { return objects_; }
  explicit operator bool() const { return objects_ != nullptr; }

 private:
  LIST* objects_;
  LIST* texts_;
};

}  // namespace praxi

#include <algorithm>
#include <vector>

#include "effects/LFRAME.h"
#include "vector/SEG2D.h"

namespace praxi {

// Line frames share their segments with copies and never release them; the
// caller keeps every pair a frame comes to hold (after LFRAMENew, LFRAMECopy
// and each randomiser) and releases them all once no frame refers to them.
class FrameSegments {
 public:
  FrameSegments() = default;
  FrameSegments(const FrameSegments&) = delete;
  FrameSegments& operator=(const FrameSegments&) = delete;
  ~FrameSegments() {
    for (SEG2D* s : kept_) SEG2DFree(&s);
  }

  // Answers f, so that `kept.keep(LFRAMENew())` reads as making a frame.
  LFRAME* keep(LFRAME* f) {
    if (f) {
      add(f->line);
      add(f->heading);
    }
    return f;
  }

 private:
  void add(SEG2D* s) {
    if (s && std::find(kept_.begin(), kept_.end(), s) == kept_.end()) kept_.push_back(s);
  }
  std::vector<SEG2D*> kept_;
};

}  // namespace praxi
