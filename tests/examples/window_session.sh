#!/usr/bin/env bash
# The examples in a real window: run under xvfb-run by tests/examples.cmake.
#
#   window_session.sh OUTDIR PROGRAM...
#
# Each program must open a 256 x 256 window that shows a lit picture within
# 5 seconds, and end with status 0 within a few seconds of Esc.
set -uo pipefail

outdir=$1
shift
mkdir -p "$outdir"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

# shellcheck source=../window/session_lib.sh
. "$(dirname "$0")/../window/session_lib.sh"

fail() {
  echo "example window test ($name): $*" >&2
  kill "$pid" 2>/dev/null
  exit 1
}

for program in "$@"; do
  name=$(basename "$program")
  "$program" >"$outdir/$name.stdout" 2>"$outdir/$name.stderr" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --pid "$pid" | head -n 1) || fail "no window"
  [ -n "$wid" ] || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" = 256 ] && [ "$HEIGHT" = 256 ] || fail "window is ${WIDTH}x${HEIGHT}, not 256x256"
  wait_for_picture "$outdir/$name.png" "256x256+$X+$Y"  # a loaded machine may take longer than a second
  mean=$(mean_of "$outdir/$name.png" "256x256+$X+$Y")
  [ "$mean" != 0 ] || fail "the window is all black"
  quit_with_escape
  echo "example window test ($name): passed, picture mean $mean"
done
