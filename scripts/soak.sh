#!/usr/bin/env bash
# A soak of the presentation:  scripts/soak.sh [FRAMES]   (default 100000)
# The headless runner runs FRAMES frames under a seeded storm of every command
# key but quit (bursts, then calm stretches of several whole cycles), with
# lines costing virtual time so the lines benchmark settles as on a machine.
# It runs twice at once, with the same storm: built with AddressSanitizer +
# UBSan (any report fails), and in the Release build, whose resident memory is
# the one to judge (ASan keeps freed blocks in a 256 MB quarantine, and every
# present frees a 256 KiB converted surface, so its VmRSS wanders by some MB).
# Fails when the heap in use (ASan) or the resident memory (Release) at the
# end is more than 1 MiB above frame 10 000 (the middle frame of shorter runs).
# PRAXI_SOAK_SEED picks the storm (default 912); PRAXI_ASAN_DIR and
# PRAXI_RELEASE_DIR the build directories (default build-asan and build),
# PRAXI_JOBS the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-100000}
seed=${PRAXI_SOAK_SEED:-912}
reference=$((frames / 2 < 10000 ? frames / 2 : 10000))
asan_dir=${PRAXI_ASAN_DIR:-build-asan}
release_dir=${PRAXI_RELEASE_DIR:-build}
work=$asan_dir/soak
mkdir -p "$work"

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"${PRAXI_JOBS:-$(nproc)}" --target praxi912-runner >/dev/null
}
build "$asan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAXI_SANITIZE=address,undefined
build "$release_dir" -DCMAKE_BUILD_TYPE=Release

arguments=(--frames "$frames" --storm "$seed" --line-cost 40 --report-rss "$reference")
run() {  # run NAME DIR: the soak in DIR's runner, its report in $work/NAME.out
  local name=$1 dir=$2 start=$SECONDS
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/sdl-leaks.supp \
    "$dir/tools/runner/praxi912-runner" "${arguments[@]}" >"$work/$name.out" 2>"$work/$name.err"
  echo "seconds=$((SECONDS - start))" >>"$work/$name.out"
}
status=0
run asan "$asan_dir" & asan=$!
run release "$release_dir" & release=$!
wait $asan || { echo "soak asan: FAILED (sanitizer report or crash)"; tail -40 "$work/asan.err"; status=1; }
wait $release || { echo "soak release: FAILED"; tail -20 "$work/release.err"; status=1; }
[ $status -eq 0 ] || exit $status

# "rss N KIB KiB heap KIB KiB" at the reference frame, "end frames=.. keys=.. rss=.. KiB heap=.. KiB" at exit.
report() {  # report NAME FIELD: prints the summary, fails when FIELD grew by more than 1 MiB
  local name=$1 field=$2 out="$work/$1.out"
  local rss0 heap0 ran keys rss1 heap1 took
  read -r rss0 heap0 < <(awk '$1 == "rss" {print $3, $6}' "$out")
  ran=$(grep -Eo 'frames=[0-9]+' "$out" | cut -d= -f2)
  keys=$(grep -Eo 'keys=[0-9]+' "$out" | cut -d= -f2)
  rss1=$(grep -Eo 'rss=[0-9]+' "$out" | cut -d= -f2)
  heap1=$(grep -Eo 'heap=[0-9]+' "$out" | cut -d= -f2)
  took=$(grep -Eo 'seconds=[0-9]+' "$out" | cut -d= -f2)
  echo "soak $name: frames=$ran keys=$keys rss@$reference=${rss0}KiB rss@end=${rss1}KiB" \
       "heap@$reference=${heap0}KiB heap@end=${heap1}KiB in ${took} s"
  [ "$ran" -eq "$frames" ] || { echo "soak $name: FAILED, ran $ran of $frames frames"; return 1; }
  local before=$rss0 after=$rss1
  [ "$field" = heap ] && before=$heap0 after=$heap1
  if [ $((after - before)) -gt 1024 ]; then
    echo "soak $name: FAILED, $field grew by $((after - before)) KiB after frame $reference"
    return 1
  fi
}
report asan heap || status=1
report release rss || status=1
exit $status
