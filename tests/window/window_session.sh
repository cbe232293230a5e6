#!/usr/bin/env bash
# The inside of the real-window test, run by window_test.sh under xvfb-run.
set -uo pipefail

program=$1
mode=$2
outdir=$3

fail() {
  echo "window test ($mode): $*" >&2
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# shellcheck source=session_lib.sh
. "$(dirname "$0")/session_lib.sh"

unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy  # no sound device in the X server's session
"$program" >"$outdir/$mode.stdout" 2>"$outdir/$mode.stderr" &
pid=$!

wid=$(timeout 20 xdotool search --sync --name '^PRAXI912$' | head -n 1) || fail "no window titled PRAXI912"
[ -n "$wid" ] || fail "no window titled PRAXI912"
title=$(xdotool getwindowname "$wid")
[ "$title" = "PRAXI912" ] || fail "window title is '$title'"

if [ "$mode" = windowed ]; then
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" = 256 ] && [ "$HEIGHT" = 256 ] || fail "window is ${WIDTH}x${HEIGHT}, not 256x256"
  area="256x256+$X+$Y"
  # Start-up ends before the first frame; until then keys would pile up in
  # one poll. Wait for a first lit picture (the group-name letters), or at
  # most a few seconds.
  for _ in $(seq 1 25); do
    import -window root "$outdir/start.png"
    [ "$(mean_of "$outdir/start.png" "$area")" != 0 ] && break
    sleep 0.2
  done
  # Seven routines come before the lines benchmark; each space ends one after
  # its current frame. Every routine outlasts the half second between presses.
  for _ in 1 2 3 4 5 6 7; do
    press space
    sleep 0.5
  done
  sleep 1
  import -window root "$outdir/benchmark.png"
  mean=$(mean_of "$outdir/benchmark.png" "$area")
  [ "$mean" != 0 ] || fail "the lines benchmark shows an all-black window"
  echo "window test: benchmark picture mean $mean in $area"
else
  sleep 1
  import -window root "$outdir/fullscreen.png"
fi

quit_with_escape
echo "window test ($mode): passed"
