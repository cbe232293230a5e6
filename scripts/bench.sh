#!/usr/bin/env bash
# Builds and runs every performance measurement and writes docs/PERFORMANCE.md:
#   1. every Google Benchmark program of bench/ (medians of repetitions);
#   2. instructions per frame of each routine, glow and glare on, counted by
#      callgrind through the headless runner (routines cut short by space
#      after K frames; the difference of two runs cancels set-up and blank);
#   3. time per frame of each routine through the runner (present probe);
#   4. the runner as a tool: what --hash and --png add, start-up against the
#      cores it may use, and how long a 1-frame run takes;
#   5. start-up to the first present, peak memory and CPU use of the real
#      PRAXI912 at 25 frames per second under Xvfb.
# The part sequence comes from the runner's --cycle listing; the report is
# written by scripts/bench_report.py.
# Usage: scripts/bench.sh   (in build-bench/, the bench preset's folder)
# Environment: CPU_SECONDS (default 60), REPETITIONS (default 5), FIRST_CPU
# (the first of the cores the start-up scaling uses, default 0), REPORT_ONLY
# (set: rewrite the report from the last run's files), NOTE (a line for the
# report's head, such as how quiet the machine was), CUTS (frames of each
# part in the three callgrind runs, default "40 120 200").
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build-bench
OUT=$BUILD/perf
CPU_SECONDS=${CPU_SECONDS:-60}
REPETITIONS=${REPETITIONS:-5}
mkdir -p "$OUT"
read -r -a CUTS <<<"${CUTS:-40 120 200}"

"$ROOT/scripts/setup.sh" --bench
if [ -z "${REPORT_ONLY:-}" ]; then

cat /proc/loadavg >"$OUT/loadavg"  # how busy the machine was as the run began
git -C "$ROOT" rev-parse --short HEAD >"$OUT/commit"  # what was measured
echo "== build ($BUILD)"
BENCHES=()
for src in "$ROOT"/bench/*.cpp; do BENCHES+=("$(basename "$src" .cpp)"); done
source "$ROOT/scripts/lib/preset.sh"
(cd "$ROOT" && PRAXI_JOBS=3 build_preset bench PRAXI912 praxi912-runner present_probe "${BENCHES[@]}") >"$OUT/build.log"
RUNNER=$BUILD/tools/runner/praxi912-runner
PROBE=$BUILD/bench/present_probe.so

echo "== benchmarks"
for b in "${BENCHES[@]}"; do
  echo "   $b"
  "$BUILD/bench/$b" --benchmark_repetitions="$REPETITIONS" --benchmark_display_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$OUT/$b.json" --benchmark_out_format=json >/dev/null
done
# Which copy routine the memcpy baseline runs, and its hottest instruction.
rm -f "$OUT/memcpy.routine"
if command -v perf >/dev/null && perf record -q -o "$OUT/memcpy.perf" -- "$BUILD/bench/imaging_bench" \
     --benchmark_filter='^BM_Memcpy256KiB$' >/dev/null 2>&1; then
  symbol=$(perf report -i "$OUT/memcpy.perf" --stdio --sort sym 2>/dev/null | awk '/%/ && !/^#/ { print $NF; exit }')
  hottest=$(perf annotate -i "$OUT/memcpy.perf" --stdio -s "$symbol" 2>/dev/null |
    awk -F: '$1 ~ /^ *[0-9.]+ *$/ && $1 + 0 > best { best = $1 + 0; line = $3 } END { gsub(/^[ \t]+/, "", line); print line }')
  echo "glibc's $symbol, most samples at \`$hottest\`" >"$OUT/memcpy.routine"
fi

# The cycle as the presentation defines it, and one natural cycle (glow at
# frame 0, glare at frame 1) with its routine starts and line counts.
"$RUNNER" --cycle >"$OUT/cycle.txt"
"$RUNNER" --cycles 1 -k 0:g -k 1:b --list-parts --hash >"$OUT/natural.hash"
grep '^part ' "$OUT/natural.hash" >"$OUT/natural.parts"
REPORT=$ROOT/scripts/bench_report.py

echo "== instructions per frame (callgrind)"
for cut in "${CUTS[@]}"; do
  tag=$cut
  # Each part runs K frames (space at its K-th frame), the interludes whole.
  read -r -a args <<<"$(python3 "$REPORT" keys "$cut" "$OUT")"
  echo "   parts cut at $cut frames"
  rm -f "$OUT/cg-$tag".out*
  valgrind --tool=callgrind --callgrind-out-file="$OUT/cg-$tag.out" \
    --toggle-collect='praxi::runner::*onPresent*' --toggle-collect='praxi::runner::*onFrame*' \
    --collect-atstart=yes --dump-before='praxi::HOSTRoutine*' \
    "$RUNNER" "${args[@]}" --list-parts >"$OUT/cg-$tag.parts" 2>"$OUT/cg-$tag.log"
  for f in "$OUT"/cg-"$tag".out.*; do  # the blank pause's share of each routine's dump
    echo "${f##*.} $(callgrind_annotate --inclusive=yes "$f" 2>/dev/null | grep -F 'praxi::PRAXI912Blank()' |
      awk '{gsub(",", "", $1); print $1}')"
  done >"$OUT/cg-$tag.blank"
  "$RUNNER" "${args[@]}" --hash >"$OUT/cg-$tag.hash"
done

echo "== time per frame (runner, present probe)"
for i in 1 2 3; do
  PRAXI_PROBE_OUT="$OUT/frames-$i.stamps" LD_PRELOAD="$PROBE" \
    "$RUNNER" --cycles 1 -k 0:g -k 1:b --list-parts --hash >"$OUT/frames-$i.hash"
done
/usr/bin/time -v "$RUNNER" --cycles 1 -k 0:g -k 1:b 2>"$OUT/runner-time.txt" >/dev/null

echo "== the runner as a tool"
probeStart() {  # file prefix, run, command...: launch to the first present
  local prefix=$1 i=$2; shift 2
  local start
  start=$(date +%s%N)
  PRAXI_PROBE_OUT="$OUT/$prefix-$i.stamps" LD_PRELOAD="$PROBE" "$@" >/dev/null
  echo "$start" >"$OUT/$prefix-$i.launch"
}
timed() {  # name, command...: appends "WALL USER SYS" to OUT/name.times
  /usr/bin/time -a -o "$OUT/$1.times" -f "%e %U %S" "${@:2}" >/dev/null
}
PNG_FRAMES=200
echo "$PNG_FRAMES" >"$OUT/png.frames"
rm -f "$OUT"/*.times "$OUT"/runner-start-* "$OUT"/cores*-*
mkdir -p "$OUT/png"
for i in 1 2 3 4 5; do  # each pair side by side, so a drift of the machine cancels
  probeStart runner-start "$i" "$RUNNER" -n 1
  timed runner-plain "$RUNNER" --cycles 1 -k 0:g -k 1:b
  timed runner-hash "$RUNNER" --cycles 1 -k 0:g -k 1:b --hash
  timed runner-short "$RUNNER" -n "$PNG_FRAMES" -k 0:g -k 1:b
  timed runner-png "$RUNNER" -n "$PNG_FRAMES" -k 0:g -k 1:b --png "0-$((PNG_FRAMES - 1))" --png-prefix "$OUT/png/f"
  timed runner-one "$RUNNER" -n 1
done
rm -rf "$OUT/png"
# Start-up on k cores: FIRST_CPU ... FIRST_CPU + k - 1 (FIRST_CPU default 0).
first=${FIRST_CPU:-0}
for cores in 1 2 3 4 5 6 7 8; do
  [ $((first + cores)) -le "$(nproc)" ] || break
  for i in 1 2 3 4 5; do
    probeStart "cores$cores" "$i" taskset -c "$first-$((first + cores - 1))" "$RUNNER" -n 1
  done
done

echo "== PRAXI912 under Xvfb"
# shellcheck source=lib/session_lib.sh
. "$ROOT/scripts/lib/session_lib.sh"
trap xvfb_stop EXIT
xvfb_start 640x480x24
export SDL_AUDIODRIVER=dummy
# Start-up: launch to the first present, five times; the program is killed
# as soon as it has presented (it ignores SIGTERM, as SDL turns it into an
# event nobody reads).
startRuns() {  # file prefix, environment for SDL
  local i stamps start pid
  for i in 1 2 3 4 5; do
    stamps="$OUT/$1-$i.stamps"
    rm -f "$stamps"
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    env $2 PRAXI_PROBE_OUT="$stamps" LD_PRELOAD="$PROBE" "$BUILD/PRAXI912" >/dev/null &
    pid=$!
    for _ in $(seq 1 500); do [ -s "$stamps" ] && break; sleep 0.01; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$start" >"$OUT/$1-$i.launch"
  done
}
startRuns start ""
# CPU time over wall time from /proc/PID/stat (utime + stime), after the
# start-up, over CPU_SECONDS; then the peak resident memory, and Esc so the
# probe writes how long each present spent in SDL.
cpuRun() {  # name, keys to press after start-up, environment for SDL
  local name=$1 keys=$2 pid wid t0 t1 c0 c1
  # shellcheck disable=SC2086
  env $3 PRAXI_PROBE_OUT="$OUT/cpu-$name.stamps" LD_PRELOAD="$PROBE" "$BUILD/PRAXI912" >/dev/null &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^PRAXI912$' | head -n 1)
  sleep 2
  for k in $keys; do hold_key "$wid" "$k"; sleep 0.2; done
  t0=$(date +%s%N)
  c0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$CPU_SECONDS"
  t1=$(date +%s%N)
  c1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  grep -E 'VmHWM|VmRSS' "/proc/$pid/status" >"$OUT/cpu-$name.mem"
  echo "$((c1 - c0)) $(getconf CLK_TCK) $((t1 - t0)) $t0 $t1" >"$OUT/cpu-$name.cpu"
  hold_key "$wid" Escape || true
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
echo "   CPU over $CPU_SECONDS s, as started"
cpuRun plain "" ""
echo "   CPU over $CPU_SECONDS s, glow and glare on"
cpuRun effects "g b" ""
# For comparison only: SDL's default path over SDL2, an OpenGL renderer,
# which the program turns off unless the environment asks for it.
WITH_GL="SDL12COMPAT_OPENGL_SCALING=1 SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1"
echo "   CPU over $CPU_SECONDS s, SDL with its OpenGL renderer"
cpuRun gl "" "$WITH_GL"
startRuns gl-start "$WITH_GL"
xvfb_stop

fi  # REPORT_ONLY: the report alone, from the files of the last run

echo "== report"
python3 "$ROOT/scripts/bench_report.py" report "$ROOT" "$OUT" "$CPU_SECONDS" "${CUTS[@]}"
echo "wrote $ROOT/docs/PERFORMANCE.md"
