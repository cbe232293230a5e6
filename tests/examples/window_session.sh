#!/usr/bin/env bash
# The examples in a real window, in an X server of its own: run by
# tests/examples/CMakeLists.txt.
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

# shellcheck source=../../scripts/lib/session_lib.sh
. "$(dirname "$0")/../../scripts/lib/session_lib.sh"

fail() {
  echo "example window test ($name): $*$(xvfb_gone)" >&2
  kill "$pid" 2>/dev/null
  exit 1
}

trap xvfb_stop EXIT
xvfb_start || { echo "example window test: no X server" >&2; exit 1; }

# Sets wid, X and Y to the program's 256 x 256 window, or fails after 20 s.
# SDL shows a 32 x 32 helper window of the same process for a moment first,
# which a search on a loaded machine may find.
find_window() {
  local w seen=none
  for _ in $(seq 1 100); do
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
      seen=${WIDTH}x${HEIGHT}
      [ "$WIDTH" = 256 ] && [ "$HEIGHT" = 256 ] && { wid=$w; return; }
    done
    sleep 0.2
  done
  fail "no 256x256 window within 20 s (last seen: $seen)"
}

for program in "$@"; do
  name=$(basename "$program")
  "$program" >"$outdir/$name.stdout" 2>"$outdir/$name.stderr" &
  pid=$!
  find_window
  wait_for_picture "$outdir/$name.png" "256x256+$X+$Y"  # a loaded machine may take longer than a second
  mean=$(mean_of "$outdir/$name.png" "256x256+$X+$Y")
  [ "$mean" != 0 ] || fail "the window is all black"
  quit_with_escape
  echo "example window test ($name): passed, picture mean $mean"
done
