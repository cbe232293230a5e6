#!/usr/bin/env bash
# Builds and runs the whole test suite: every stage in scripts/test.d/ (the
# Release tests, the real-window tests, the same under AddressSanitizer +
# UBSan, the audio thread under ThreadSanitizer, the installed library, short
# fuzz and soak runs, the real program's minute in Xvfb, the browser, ...).
#
# A stage is one file, test.d/NAME.sh; two kinds of line in it tell how it runs:
#   # stage: needs PRESET...    the builds it uses (release, asan-ubsan, ...)
#   # stage: side by side       it runs beside the others as soon as its builds
#                               are there
# A stage without the second runs alone once the side-by-side ones have ended,
# in name order: the ones whose checks keep time (keys held for 150 ms, frames
# a second) and would miss it on a machine busy with builds.
# Every preset some stage needs is built once, each in its own job from the
# start, and named in PRAXI_BUILT so the stages leave it alone. A stage's
# output is shown whole when it ends; the first failure stops every stage.
#
# What does not change between runs is kept outside the clone, under
# PRAXI_CACHE (default ~/.cache/praxi912): the compiler cache (ccache), and
# whatever a stage prepares once (a Debian root, say); npm takes its cache
# before the registry, and Emscripten keeps its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export PRAXI_JOBS=${PRAXI_JOBS:-$(nproc)}
export PRAXI_CACHE=${PRAXI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/praxi912}
export CCACHE_DIR=$PRAXI_CACHE/ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export npm_config_prefer_offline=true
mkdir -p "$PRAXI_CACHE"

work=$(mktemp -d)  # per job: NAME.out, NAME.status, NAME.pid, NAME.started
stopAll() {
  local pid
  for pid in "$work"/*.pid; do
    [ -e "$pid" ] && [ ! -e "${pid%.pid}.status" ] && { kill -- "-$(cat "$pid")" || kill "$(cat "$pid")"; } 2>/dev/null
  done
  rm -rf "$work"
}
trap stopAll EXIT

# A job in a process group of its own, so a failure elsewhere ends it whole.
start() {  # NAME COMMAND...
  local name=$1
  shift
  echo "$SECONDS" >"$work/$name.started"
  # --wait: should setsid have to fork, $! still lasts until the job ends.
  setsid --wait bash -c '"${@:2}" >"$1.out" 2>&1; echo $? >"$1.status"' job "$work/$name" "$@" &
  echo "$!" >"$work/$name.pid"
  printf -- '--- %s started (at %d s)\n' "$name" "$SECONDS"
}
ended() { [ -e "$work/$1.status" ]; }
succeeded() { ended "$1" && [ "$(cat "$work/$1.status")" = 0 ]; }
report() {  # NAME: its output under one heading; a failure stops the suite
  local name=$1 status
  status=$(cat "$work/$name.status")
  printf '\n=== %s (from %d s to %d s)\n' "$name" "$(cat "$work/$name.started")" "$SECONDS"
  cat "$work/$name.out"
  if [ "$status" != 0 ]; then
    printf '\n=== %s FAILED (status %s); the other stages are stopped\n' "$name" "$status"
    exit 1
  fi
}
header() { sed -n 's/^# stage: //p' "$1"; }

# The stages and what they need.
stages=()
declare -A needs sideBySide
presets=()
for file in scripts/test.d/*.sh; do
  name=$(basename "$file" .sh)
  stages+=("$name")
  needs[$name]=$(header "$file" | sed -n 's/^needs //p' | tr '\n' ' ')
  header "$file" | grep -qx 'side by side' && sideBySide[$name]=1
  for preset in ${needs[$name]}; do
    [[ " ${presets[*]} " == *" $preset "* ]] || presets+=("$preset")
  done
done
export PRAXI_BUILT="${presets[*]}"

for preset in "${presets[@]}"; do
  start "build-$preset" sh -c 'cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$PRAXI_JOBS"' build "$preset"
done

ready() {  # NAME: every build it needs is done
  local preset
  for preset in ${needs[$1]}; do succeeded "build-$preset" || return 1; done
}
pending=("${stages[@]}")
running=()  # jobs started and not yet reported: builds, then stages
for preset in "${presets[@]}"; do running+=("build-$preset"); done
while [ ${#pending[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
  left=()
  for name in "${pending[@]}"; do
    if [ -v "sideBySide[$name]" ] && ready "$name"; then
      start "$name" bash "scripts/test.d/$name.sh"
      running+=("$name")
    else
      left+=("$name")
    fi
  done
  pending=("${left[@]}")
  # Nothing runs and only stages that run alone are left: the next of them.
  if [ ${#running[@]} -eq 0 ]; then
    start "${pending[0]}" bash "scripts/test.d/${pending[0]}.sh"
    running=("${pending[0]}")
    pending=("${pending[@]:1}")
  fi
  wait -n || true  # until some job ends
  still=()
  for job in "${running[@]}"; do
    if ended "$job"; then report "$job"; else still+=("$job"); fi
  done
  running=("${still[@]}")
done

# Any failure has stopped the script before this point.
total=$(cat "$work"/*.out | grep -Eo 'tests passed, 0 tests failed out of [0-9]+' |
  awk '{ n += $NF } END { print n + 0 }')
echo
echo "suite: $total passed, 0 failed, in $SECONDS s"
