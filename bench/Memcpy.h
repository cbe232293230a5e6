// The floor every full-image pass is measured against: memcpy of 256 KiB
// between two page-aligned buffers of their own. glibc picks its copy by
// the buffers' relative placement (16 bytes past a 4 KiB multiple makes its
// rep movsb path several times slower), so the buffers are placed, not left
// to wherever the heap puts two vectors.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace praxi::bench {

inline void BM_Memcpy256KiB(benchmark::State& state) {
  constexpr size_t BYTES = 256 * 1024, PAGE = 4096;
  auto* from = static_cast<uint32_t*>(std::aligned_alloc(PAGE, BYTES));
  auto* to = static_cast<uint32_t*>(std::aligned_alloc(PAGE, BYTES));
  if (from == nullptr || to == nullptr) {
    state.SkipWithError("no memory");
  } else {
    for (size_t i = 0; i < BYTES / 4; ++i) from[i] = 0x123456u;
    std::memset(to, 0, BYTES);
    for (auto _ : state) {
      std::memcpy(to, from, BYTES);
      benchmark::DoNotOptimize(to);
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BYTES));
  }
  std::free(from);
  std::free(to);
}

}  // namespace praxi::bench
