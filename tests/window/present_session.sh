#!/usr/bin/env bash
# Each SDLDPY present path in a real window, run by window_test.sh in an X
# server of its own: the probe's two colours must be on the screen.
set -uo pipefail

probe=$1
outdir=$3
status=0

# shellcheck source=session_lib.sh
. "$(dirname "$0")/session_lib.sh"
trap xvfb_stop EXIT
xvfb_start || exit 1

colour_at() {  # file x y -> "r,g,b" in 0 ... 255
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

unset SDL_VIDEODRIVER
for path in show put blit; do
  "$probe" "$path" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^PRAXI912$' | head -n 1)
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root "$outdir/present-$path.png"
  top=$(colour_at "$outdir/present-$path.png" $((X + 20)) $((Y + 20)))
  bottom=$(colour_at "$outdir/present-$path.png" $((X + 20)) $((Y + 236)))
  if [ "$top" = "255,128,64" ] && [ "$bottom" = "64,160,255" ]; then
    echo "present test: SDLDPY $path reaches the screen"
  else
    echo "present test: SDLDPY $path shows $top over $bottom, not 255,128,64 over 64,160,255" >&2
    status=1
  fi
  xdotool keydown --window "$wid" Escape; sleep 0.15; xdotool keyup --window "$wid" Escape 2>/dev/null
  wait "$pid" || status=1
done
exit $status
