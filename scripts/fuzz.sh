#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and
# runs each for a given time:  scripts/fuzz.sh [SECONDS] [TARGET...]
# PRAXI_FUZZ_RUNS=N runs each target until N executions instead (SECONDS is
# then only the limit, and falling short of N fails); PRAXI_FUZZ_JOBS=J runs
# J targets at a time (default 1).
# Crashes are written to build-fuzz/crashes/; the seed corpora live in
# tests/fuzz/corpus/<target>/. Prints one line per target with its runs.
# A seed corpus takes only inputs that bring new coverage, so it stays small:
#   build-fuzz/tests/fuzz/T -merge=1 tests/fuzz/corpus/T build-fuzz/corpus/T
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=build-fuzz  # the fuzz preset's folder
source scripts/lib/preset.sh
build_preset fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$dir/crashes" "$dir/logs"
runs=${PRAXI_FUZZ_RUNS:-}
jobs=${PRAXI_FUZZ_JOBS:-1}

# One target; its summary line goes to $dir/logs/T.summary, its status is the result.
fuzz_one() {
  local t=$1 work="$dir/corpus/$1" log="$dir/logs/$1.log" start=$SECONDS
  mkdir -p "$work"
  local limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit+=(-runs="$runs")
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     "$dir/tests/fuzz/$t" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$dir/crashes/$t-" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    local done=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)
    local took=$((SECONDS - start))
    if [ -n "$runs" ] && [ "$done" -lt "$runs" ]; then
      echo "fuzz $t: FAILED, only ${done} of ${runs} executions in ${took} s" >"$dir/logs/$t.summary"
      return 1
    fi
    echo "fuzz $t: ${done} executions in ${took} s, no crash" >"$dir/logs/$t.summary"
  else
    { echo "fuzz $t: FAILED (see $log)"; tail -40 "$log"; } >"$dir/logs/$t.summary"
    return 1
  fi
}

status=0
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$t" &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$dir/logs/${targets[$i]}.summary"
done
exit $status
