#!/usr/bin/env bash
# Builds and runs the whole test suite: unit and runner tests with the real
# window test, the same suite under AddressSanitizer + UBSan, the audio
# thread under ThreadSanitizer, and the short fuzz and soak runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

stage() { printf '\n=== %s\n' "$*"; }

# Every ctest run's closing line is kept, for one count over all stages.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
counted() { "$@" 2>&1 | tee -a "$log"; }

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

stage "Release build and tests"
build build -DCMAKE_BUILD_TYPE=Release
counted ctest --test-dir build -j"$jobs" --output-on-failure

stage "AddressSanitizer + UBSan build and tests"
build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAXI_SANITIZE=address,undefined
# SDL keeps a few hundred bytes of its own past SDL_Quit; nothing of ours.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/sdl-leaks.supp \
  counted ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE window

for extra in scripts/test.d/*.sh; do
  [ -e "$extra" ] || continue
  stage "$(basename "$extra" .sh)"
  counted bash "$extra"
done

# Any failure has stopped the script before this point.
total=$(grep -Eo 'tests passed, 0 tests failed out of [0-9]+' "$log" | awk '{ n += $NF } END { print n + 0 }')
echo
echo "suite: $total passed, 0 failed"
