#!/usr/bin/env bash
# Builds and runs the whole test suite: unit and runner tests with the real
# window test, the same suite under AddressSanitizer + UBSan, the audio
# thread under ThreadSanitizer, and the short fuzz and soak runs.
# The stages that mostly wait on real time (the minute of sound under
# ThreadSanitizer, the real program's minute in Xvfb) run side by side with
# the builds and the others; their output is shown when they end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

stage() { printf '\n=== %s (at %d s)\n' "$*" "$SECONDS"; }

# Every ctest run's closing line is kept, for one count over all stages.
log=$(mktemp)
aside=$(mktemp -d)
counted() { "$@" 2>&1 | tee -a "$log"; }

# Extra stages (scripts/test.d) that run side by side with the rest, each in
# a process group of its own, so a failure elsewhere ends them too.
SIDE_BY_SIDE="tsan soak-real"
side_by_side() { [[ " $SIDE_BY_SIDE " == *" $1 "* ]]; }
start_aside() {  # name script
  # --wait: should setsid have to fork, $! still lasts until the stage ends.
  setsid --wait bash -c 'bash "$1" >"$2.out" 2>&1; echo $? >"$2.status"' aside "$2" "$aside/$1" &
  echo "$!" >"$aside/$1.pid"
}
finish_aside() {  # name: its output, then its status
  wait "$(cat "$aside/$1.pid")" || true
  stage "$1 (side by side)"
  tee -a "$log" <"$aside/$1.out"
  return "$(cat "$aside/$1.status")"
}
end_asides() {
  local pid
  for pid in "$aside"/*.pid; do
    [ -e "$pid" ] && [ ! -e "${pid%.pid}.status" ] && { kill -- "-$(cat "$pid")" || kill "$(cat "$pid")"; } 2>/dev/null
  done
  rm -rf "$log" "$aside"
}
trap end_asides EXIT

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

stage "Release build and tests"
build build -DCMAKE_BUILD_TYPE=Release
counted ctest --test-dir build -j"$jobs" --output-on-failure

for extra in scripts/test.d/*.sh; do
  name=$(basename "$extra" .sh)
  if [ -e "$extra" ] && side_by_side "$name"; then start_aside "$name" "$extra"; fi
done

stage "AddressSanitizer + UBSan build and tests"
build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAXI_SANITIZE=address,undefined
# SDL keeps a few hundred bytes of its own past SDL_Quit; nothing of ours.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/sdl-leaks.supp \
  counted ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE window

for extra in scripts/test.d/*.sh; do
  name=$(basename "$extra" .sh)
  [ -e "$extra" ] && ! side_by_side "$name" || continue
  stage "$name"
  counted bash "$extra"
done
for extra in scripts/test.d/*.sh; do
  name=$(basename "$extra" .sh)
  if [ -e "$extra" ] && side_by_side "$name"; then finish_aside "$name"; fi
done

# Any failure has stopped the script before this point.
total=$(grep -Eo 'tests passed, 0 tests failed out of [0-9]+' "$log" | awk '{ n += $NF } END { print n + 0 }')
echo
echo "suite: $total passed, 0 failed, in $SECONDS s"
