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
