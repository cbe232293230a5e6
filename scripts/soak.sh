#!/usr/bin/env bash
# A soak of the presentation:  scripts/soak.sh [FRAMES]   (default 100000)
#                              scripts/soak.sh --real [--duration SECONDS]
#                              scripts/soak.sh --web [SECONDS]
# The headless runner runs FRAMES frames under a seeded storm of every command
# key but quit (bursts, then calm stretches of several whole cycles), with
# lines costing virtual time so the lines benchmark settles as on a machine.
# It runs twice at once, with the same storm: built with AddressSanitizer +
# UBSan (any report fails), and in the Release build, whose resident memory is
# the one to judge (ASan keeps freed blocks in a 256 MB quarantine, and every
# present frees a 256 KiB converted surface, so its VmRSS wanders by some MB).
# Fails when the heap in use (ASan) or the resident memory (Release) at the
# end is more than 1 MiB above frame 10 000 (the middle frame of shorter runs).
# PRAXI_SOAK_SEED picks the storm (default 912), PRAXI_JOBS the build's
# parallel jobs; the builds are the asan-ubsan and release presets' (build-asan/,
# build/).
#
# --real runs the real PRAXI912 (Release) in Xvfb for SECONDS (default 600)
# with SDL's disk audio driver, under a seeded storm of held key presses sent
# through the X server (tools/soak/real_session.sh), then presses Esc. It
# fails unless the program exits with 0, its resident memory stays within
# 1 MiB from the first minute on (from a third of the run, for runs shorter
# than three minutes), and the recorded device output has no gap: no zero run
# longer than one device buffer (4096 values) once a whole music loop has
# played without one (praxi912-silence). Its figures go to
# build/soak-real/report.
#
# --web runs the browser build in headless Chromium for SECONDS (default 600)
# under a seeded storm of the same keys (web/test/soak.test.mjs): no console
# or page error, sound in every 5-second window, the frame rate within 10 %
# of the target in force, the heap and the renderer's memory flat from the
# first minute on. Its table and figures go to build-web/soak-web.report.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/preset.sh

real_soak() {  # real_soak SECONDS
  local duration=$1 dir=build
  local work=$dir/soak-real
  mkdir -p "$work"
  build_preset release PRAXI912 praxi912-silence >/dev/null
  local status=0
  bash tools/soak/real_session.sh "$dir/PRAXI912" "$duration" "${PRAXI_SOAK_SEED:-912}" "$work" || status=$?
  [ $status -eq 0 ] || { echo "soak real: FAILED (session status $status)"; return 1; }

  # Resident memory from the reference second on: "SECONDS VMRSS_KIB AUDIO_BYTES" lines.
  local reference=$((duration / 3 < 60 ? duration / 3 : 60)) rss_ref rss_min rss_max samples
  read -r rss_ref rss_min rss_max samples < <(awk -v from="$reference" '
    $1 >= from { if (!n++) { ref = min = max = $2 } if ($2 < min) min = $2; if ($2 > max) max = $2 }
    END { print ref + 0, min + 0, max + 0, n + 0 }' "$work/samples")
  local sound audio_status=0
  sound=$("$dir/tools/soak/praxi912-silence" "$work/audio.raw") || audio_status=$?
  {
    echo "soak real: seconds=$duration $(cat "$work/session") rss@${reference}s=${rss_ref}KiB" \
         "rss-min=${rss_min}KiB rss-max=${rss_max}KiB samples=$samples"
    echo "soak real: $sound"
  } | tee "$work/report"
  [ "$samples" -gt 1 ] || { echo "soak real: FAILED, too few memory samples after ${reference} s"; return 1; }
  if [ $((rss_max - rss_min)) -gt 1024 ]; then
    echo "soak real: FAILED, resident memory moved by $((rss_max - rss_min)) KiB after ${reference} s"
    return 1
  fi
  case $audio_status in
    0) rm -f "$work/audio.raw" ;;  # some 10 MB a minute; kept when it shows a fault
    1) echo "soak real: FAILED, the music loop never filled, or a gap followed (see $work/audio.raw)"; return 1 ;;
    *) echo "soak real: FAILED, the recording could not be read"; return 1 ;;
  esac
}

if [ "${1:-}" = --web ]; then
  duration=${2:-600}
  [[ $duration =~ ^[1-9][0-9]{1,4}$ ]] || { echo "soak.sh: --web takes whole seconds, 10 to 99999" >&2; exit 2; }
  scripts/web.sh --build-only
  (cd web && npm ci --no-audit --no-fund --silent)
  node web/test/soak.test.mjs --site build-web --seconds "$duration" --seed "${PRAXI_SOAK_SEED:-912}" |
    tee build-web/soak-web.report
  exit
fi

if [ "${1:-}" = --real ]; then
  duration=600
  if [ "${2:-}" = --duration ]; then
    duration=${3:?--duration needs SECONDS}
  elif [ -n "${2:-}" ]; then
    echo "usage: scripts/soak.sh [FRAMES] | --real [--duration SECONDS] | --web [SECONDS]" >&2
    exit 2
  fi
  [[ $duration =~ ^[1-9][0-9]{0,5}$ ]] || { echo "soak.sh: --duration takes whole seconds, 1 to 999999" >&2; exit 2; }
  real_soak "$duration"
  exit
fi

frames=${1:-100000}
seed=${PRAXI_SOAK_SEED:-912}
reference=$((frames / 2 < 10000 ? frames / 2 : 10000))
asan_dir=build-asan
release_dir=build
work=$asan_dir/soak
mkdir -p "$work"
build_preset asan-ubsan praxi912-runner >/dev/null
build_preset release praxi912-runner >/dev/null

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
