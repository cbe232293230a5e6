// The row kernels this machine runs, narrowest first, each with its name:
// the forms the imaging tests hold to the per-pixel definitions.
#pragma once
#include <utility>
#include <vector>

#include "imaging/IMGKernels.h"

namespace praxi {

inline std::vector<std::pair<imgk::RowKernels, const char*>> rowKernelsHere() {
  const std::pair<imgk::RowKernels, const char*> all[] = {{imgk::RowKernels::Words, "words"},
                                                          {imgk::RowKernels::Sse2, "SSE2"},
                                                          {imgk::RowKernels::Avx2, "AVX2"},
                                                          {imgk::RowKernels::Avx512, "AVX-512"}};
  std::vector<std::pair<imgk::RowKernels, const char*>> here;
  for (const auto& k : all)
    if (k.first <= imgk::rowKernels()) here.push_back(k);
  return here;
}

}  // namespace praxi
