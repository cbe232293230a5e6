#!/usr/bin/env bash
# The inside of the real-window test, run by window_test.sh: an X server of
# its own with a light window manager (openbox), as on any desktop.
set -uo pipefail
# Job control: a script's background job would otherwise start with SIGINT
# ignored, and the program leaves ignored signals alone.
set -m

program=$1
mode=$2
outdir=$3
runner=${4:-}
classic=$5  # the folder of the classic SDL 1.2.15

fail() {
  echo "window test ($mode): $*$(xvfb_gone)" >&2
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}

# shellcheck source=../../scripts/lib/session_lib.sh
. "$(dirname "$0")/../../scripts/lib/session_lib.sh"

end_session() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  xvfb_stop
  [ -n "${session_xvfb:-}" ] && xvfb_pid=$session_xvfb xvfb_log=$session_log && xvfb_stop
}
trap end_session EXIT
xvfb_start || fail "no X server"

unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy  # no sound device in the X server's session

openbox >"$outdir/$mode.openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 50); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

start() {  # [SDL library folder [standard error's file]]: runs the program, sets $pid and $wid
  env ${1:+"LD_LIBRARY_PATH=$1"} "$program" >>"$outdir/$mode.stdout" 2>>"${2:-$outdir/$mode.stderr}" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^PRAXI912$' | head -n 1) || fail "no window titled PRAXI912"
  [ -n "$wid" ] || fail "no window titled PRAXI912"
  runs_on_sdl "$pid" "${1:-}" || fail "not running on the SDL 1.2 of $1"
}

# The X server goes away under the running program, in a server of its own:
# the program must end within 3 s with status 1 (Xlib's, for the lost
# connection) and one line of its own on standard error.
lose_display() {  # SDL library folder, its name
  local session_display=$DISPLAY errors=$outdir/$mode.lost-display.stderr ours
  session_xvfb=$xvfb_pid session_log=$xvfb_log
  xvfb_start || fail "no X server to lose"
  : >"$errors"
  start "$1" "$errors"
  sleep 1  # past start-up, into the frames
  xvfb_stop
  expect_end 1 3 "the X server's end on $2"
  ours=$(grep -v -e '^XIO:' -e '^[[:space:]]' "$errors")
  [ "$ours" = "PRAXI912: lost the connection to the display" ] ||
    fail "on $2 the X server's end printed, besides Xlib's report: '$ours'"
  export DISPLAY=$session_display
  xvfb_pid=$session_xvfb xvfb_log=$session_log session_xvfb=
  echo "window test ($mode): the X server's end gives 1 and '$ours' on $2"
}

start
title=$(xdotool getwindowname "$wid")
[ "$title" = "PRAXI912" ] || fail "window title is '$title'"

if [ "$mode" = windowed ]; then
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" = 256 ] && [ "$HEIGHT" = 256 ] || fail "window is ${WIDTH}x${HEIGHT}, not 256x256"
  area="256x256+$X+$Y"
  # Start-up ends before the first frame; until then keys would pile up in
  # one poll.
  wait_for_picture "$outdir/start.png" "$area"
  # The routines before the lines benchmark, from the runner's listing of
  # the cycle; each space ends one after its current frame. Every routine
  # outlasts the half second between presses.
  [ -n "$runner" ] || fail "no runner given to list the cycle"
  before=$("$runner" --cycle | awk '/^step [0-9]+ [0-9]+ [a-z]+ lines benchmark$/ { print $2; exit }')
  [ -n "$before" ] || fail "the runner's cycle lists no lines benchmark"
  for _ in $(seq 1 "$before"); do
    press space
    sleep 0.5
  done
  sleep 1
  import -window root "$outdir/benchmark.png"
  mean=$(mean_of "$outdir/benchmark.png" "$area")
  [ "$mean" != 0 ] || fail "the lines benchmark shows an all-black window"
  echo "window test: benchmark picture mean $mean in $area"
else
  # The square picture, scaled to the screen's height and centred: on the
  # 1024 x 768 screen everything lit lies in 768 x 768 at x = 128. What is
  # lit changes from frame to frame, so six screenshots over three seconds
  # are taken together (the brightest of each pixel).
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  expected="${screen_h}x${screen_h}+$(((screen_w - screen_h) / 2))+0"
  wait_for_picture "$outdir/fullscreen-1.png" "${screen_w}x${screen_h}+0+0"
  shots=()
  for i in 1 2 3 4 5 6; do
    import -window root "$outdir/fullscreen-$i.png"
    shots+=("$outdir/fullscreen-$i.png")
    sleep 0.5
  done
  convert "${shots[@]}" -evaluate-sequence max "$outdir/fullscreen.png"
  mean=$(convert "$outdir/fullscreen.png" -format '%[fx:mean]' info:)
  [ "$mean" != 0 ] || fail "the full screen stays black"
  lit=$(convert "$outdir/fullscreen.png" -format '%@' info:)
  [ "$lit" = "$expected" ] || fail "the lit part of the screen is $lit, not the centred square $expected"
  echo "window test: full-screen picture mean $mean, lit $lit"
fi
quit_with_escape

# The other ways out take the quit key's path: the close request ends with
# 0, a signal with 128 + its number, each within 3 seconds, on the SDL 1.2
# the build links and on the classic SDL 1.2.15 loaded in its place.
for sdl in "SDL 1.2 over SDL2:" "SDL 1.2.15:$classic"; do
  for request in close TERM INT HUP; do
    start "${sdl#*:}"
    sleep 1  # past start-up, into the frames
    case $request in
      close) wmctrl -c PRAXI912 || fail "wmctrl could not ask the window to close"; expected=0 ;;
      *) kill -s "$request" "$pid"; expected=$((128 + $(kill -l "$request"))) ;;
    esac
    expect_end "$expected" 3 "the $request request on ${sdl%%:*}"
    echo "window test ($mode): $request ends with $expected on ${sdl%%:*}"
  done
  lose_display "${sdl#*:}" "${sdl%%:*}"
done
echo "window test ($mode): passed"
