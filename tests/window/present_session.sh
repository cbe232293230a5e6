#!/usr/bin/env bash
# Each SDLDPY present path in a real window, run by window_test.sh in an X
# server of its own: the probe's two colours must be on the screen.
set -uo pipefail

probe=$1
outdir=$3
classic=$5  # the folder of the classic SDL 1.2.15
status=0

# shellcheck source=../../scripts/lib/session_lib.sh
. "$(dirname "$0")/../../scripts/lib/session_lib.sh"
trap xvfb_stop EXIT
xvfb_start || exit 1

colour_at() {  # file x y -> "r,g,b" in 0 ... 255
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

unset SDL_VIDEODRIVER
# On the SDL 1.2 the build links, then on the classic SDL 1.2.15 loaded in its place.
for sdl in "SDL 1.2 over SDL2:" "SDL 1.2.15:$classic"; do
  lib=${sdl#*:} on=${sdl%%:*}
  for path in show put blit; do
    env ${lib:+"LD_LIBRARY_PATH=$lib"} "$probe" "$path" &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^PRAXI912$' | head -n 1)
    runs_on_sdl "$pid" "$lib" || { echo "present test: not running on the SDL 1.2 of $lib" >&2; status=1; }
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    shot=$outdir/present-$path${lib:+-classic}.png
    import -window root "$shot"
    top=$(colour_at "$shot" $((X + 20)) $((Y + 20)))
    bottom=$(colour_at "$shot" $((X + 20)) $((Y + 236)))
    if [ "$top" = "255,128,64" ] && [ "$bottom" = "64,160,255" ]; then
      echo "present test: SDLDPY $path reaches the screen on $on"
    else
      echo "present test: SDLDPY $path shows $top over $bottom on $on, not 255,128,64 over 64,160,255" >&2
      status=1
    fi
    hold_key "$wid" Escape
    wait "$pid" || status=1
  done
done
exit $status
