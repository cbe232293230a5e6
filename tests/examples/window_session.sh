#!/usr/bin/env bash
# The examples in a real window, in an X server of its own: run by
# tests/examples/CMakeLists.txt.
#
#   window_session.sh OUTDIR PROGRAM...
#
# Each program must open a 256 x 256 window that is not all black after a
# second, and end with status 0 within a few seconds of Esc.
set -uo pipefail

outdir=$1
shift
mkdir -p "$outdir"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

# shellcheck source=../../scripts/lib/session_lib.sh
. "$(dirname "$0")/../../scripts/lib/session_lib.sh"

fail() {
  echo "example window test ($name): $*" >&2
  kill "$pid" 2>/dev/null
  exit 1
}

trap xvfb_stop EXIT
xvfb_start || { echo "example window test: no X server" >&2; exit 1; }

for program in "$@"; do
  name=$(basename "$program")
  "$program" >"$outdir/$name.stdout" 2>"$outdir/$name.stderr" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --pid "$pid" | head -n 1) || fail "no window"
  [ -n "$wid" ] || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" = 256 ] && [ "$HEIGHT" = 256 ] || fail "window is ${WIDTH}x${HEIGHT}, not 256x256"
  sleep 1
  import -window root "$outdir/$name.png"
  mean=$(mean_of "$outdir/$name.png" "256x256+$X+$Y")
  [ "$mean" != 0 ] || fail "the window is all black"
  quit_with_escape
  echo "example window test ($name): passed, picture mean $mean"
done
