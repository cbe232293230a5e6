#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and
# runs each for a given time:  scripts/fuzz.sh [SECONDS] [TARGET...]
# Crashes are written to build-fuzz/crashes/; the seed corpora live in
# tests/fuzz/corpus/<target>/. Prints one line per target with its runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=build-fuzz
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPRAXI_BUILD_FUZZ=ON -DPRAXI_SANITIZE=address,undefined \
  -DPRAXI_BUILD_TESTS=OFF -DPRAXI_BUILD_TOOLS=OFF -DPRAXI_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$dir/crashes" "$dir/logs"
status=0
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  mkdir -p "$work"
  log="$dir/logs/$t.log"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     "$dir/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$dir/crashes/$t-" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)
    echo "fuzz $t: ${runs} executions in ${seconds} s, no crash"
  else
    echo "fuzz $t: FAILED (see $log)"
    tail -40 "$log"
    status=1
  fi
done
exit $status
