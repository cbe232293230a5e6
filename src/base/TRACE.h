// TRACE: the diagnostic trace lines of the SDL wrapper modules, behind a
// build-time switch each module sets (off in the delivered program, so the
// calls compile to nothing).
#pragma once
#include <cstdio>

namespace praxi {

template <bool On>
struct TRACE {
  // One fixed line, e.g. "ERR void parameter\n".
  static void line(const char* text) {
    if constexpr (On) std::fputs(text, stdout);
  }

  // Entry and exit lines "NAME_" and "_NAME" around one operation.
  struct Scope {
    const char* name;
    explicit Scope(const char* n) : name(n) {
      if constexpr (On) std::printf("%s_\n", name);
    }
    ~Scope() {
      if constexpr (On) std::printf("_%s\n", name);
    }
  };
};

}  // namespace praxi
