#!/usr/bin/env bash
# stage: needs release
# stage: side by side
# The Windows build under Wine: its unit tests; the runner's output against
# the native runner's, line for line over a whole cycle and a keyed tour,
# its PNGs and WAV byte for byte; PRAXI912.exe in a real window (Xvfb and
# openbox), ended by Esc and by the window's close request, both status 0.
# Self-contained: installs, builds the zip (scripts/windows.sh) and the
# native runner, then runs. JOBS sets the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=${JOBS:-$(nproc)}
JOBS=$jobs scripts/windows.sh
prefix=$(JOBS=$jobs scripts/windows.sh --deps-only | tail -1)
export PRAXI_WINDOWS_PREFIX=$prefix
cmake --build --preset windows -j"$jobs" >/dev/null

# One Wine prefix for every run, made once beside the dependency cache:
# Wine's first start takes a while.
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/praxi912/windows/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPATH=$prefix/bin
[ -e "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
work=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  xvfb_stop
  wineserver -k 2>/dev/null || true  # this prefix's server only
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "windows: $*" >&2; exit 1; }
source scripts/lib/session_lib.sh  # xvfb_start: an X server on a display it picks itself

echo "--- unit tests under Wine"
# A test program that failed at once without printing a line never reached
# its main (Wine ended one so, status 1, in a run of the suite under load):
# those, and only those, run once more. A test that printed, or ran a second
# or more, and failed stays failed.
stillborn() {  # ctest's log: each failed test, "stillborn" or "failed", and its name
  awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
       /^Output:$/ { getline; inside = 1; lines = 0; next }
       /^<end of output>$/ { inside = 0 }
       inside { lines++ }
       /^Test time = / { seconds = $4 }
       /^Test Failed\.$/ { print (lines == 0 && seconds < 1 ? "stillborn" : "failed"), name }' "$1"
}
if ! ctest --preset windows -j"$jobs" --timeout 120; then
  failed=$(stillborn build-windows/Testing/Temporary/LastTest.log)
  [ -n "$failed" ] && ! grep -q '^failed ' <<<"$failed" || fail "unit tests failed under Wine"
  echo "windows: Wine ended $(wc -l <<<"$failed") test program(s) before a line of output: once more"
  ctest --preset windows --rerun-failed --timeout 120 || fail "unit tests failed under Wine twice"
fi

echo "--- the runner against the native one"
native=build/tools/runner/praxi912-runner
# shellcheck source=../lib/preset.sh
. scripts/lib/preset.sh
PRAXI_JOBS=$jobs build_preset release praxi912-runner >/dev/null
unzip -q out/PRAXI912-windows-x86_64.zip -d "$work"
dist=$work/PRAXI912-windows-x86_64
windows=("wine" "$dist/praxi912-runner.exe")  # the shipped program, with only the shipped DLLs
# Each command key, across the parts; the PNGs cover every routine of the tour.
keys=(-k 100:g -k 150:b -k 200:m -k 250:8 -k 300:6 -k 400:space -k 500:u -k 520:u -k 600:space -k 700:i
      -k 800:5 -k 900:space -k 1000:g -k 1100:space -k 1200:b -k 1300:m -k 1400:space -k 1500:8)
pngs=0,120,450,640,900-902,1250,1799
compare() {  # what, then the runner's arguments; files land in $work/{native,windows}
  local what=$1; shift
  mkdir -p "$work/native" "$work/windows"
  (cd "$work/native" && "$root/$native" "$@" >out.txt)
  (cd "$work/windows" && WINEPATH="" "${windows[@]}" "$@" >out.txt)
  cmp -s "$work/native/out.txt" "$work/windows/out.txt" ||
    { diff "$work/native/out.txt" "$work/windows/out.txt" | head -5; fail "$what: the hash lines differ"; }
  local files=0 f
  for f in "$work"/native/*; do
    [ "$(basename "$f")" = out.txt ] && continue
    cmp -s "$f" "$work/windows/$(basename "$f")" || fail "$what: $(basename "$f") differs"
    files=$((files + 1))
  done
  echo "$what: $(wc -l <"$work/native/out.txt") lines and $files files identical"
  rm -rf "$work/native" "$work/windows"
}
compare "one whole cycle" --hash --cycles 1
compare "a keyed tour" --hash -n 1800 "${keys[@]}" --png "$pngs" --png-prefix f- --wav tour.wav
# What the Windows build leaves out says so in one line, with status 2.
status=0
"${windows[@]}" -n 5 --video film.mp4 >/dev/null 2>"$work/video.err" || status=$?
if [ "$status" != 2 ] || [ "$(wc -l <"$work/video.err")" != 1 ]; then
  fail "--video: status $status, said: $(cat "$work/video.err")"
fi
echo "--video: $(cat "$work/video.err")"
# Wine hands a SIGINT to a console program as Ctrl-C: the console handler
# stops the run through the quit key's path, the 32 blank presents, with 130.
"${windows[@]}" --hash -n 999999999 >"$work/stopped.txt" 2>/dev/null &
pid=$!
for _ in $(seq 1 100); do grep -q '^frame 100 ' "$work/stopped.txt" && break; sleep 0.1; done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" = 130 ] || fail "Ctrl-C: status $status, not 130"
[ "$(tail -32 "$work/stopped.txt" | grep -c '^blank ')" = 32 ] || fail "Ctrl-C: the run did not end with the blank pause"
echo "Ctrl-C: status 130 after the blank pause"

echo "--- PRAXI912.exe in a real window"
# Wine's server and desktop, started above without a display, would keep
# the window off the screen: the session starts its own.
wineserver -k 2>/dev/null || true
wineserver -w
xvfb_start || fail "Xvfb did not start"
for _ in 1 2; do  # wmctrl needs the window manager up; a second start if the first ended
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 50); do wmctrl -m >/dev/null 2>&1 && break 2; kill -0 "$wm_pid" 2>/dev/null || break; sleep 0.1; done
done
wmctrl -m >/dev/null 2>&1 || { cat "$work/openbox.log"; fail "openbox did not start"; }
window_of() {  # the id of the window titled PRAXI912, once it shows
  for _ in $(seq 1 300); do
    wmctrl -l 2>/dev/null | awk '$NF == "PRAXI912" { print $1; found = 1; exit } END { exit !found }' && return
    sleep 0.2
  done
  return 1
}
lit_in() {  # window id: whether its screenshot has a lit pixel
  import -window "$1" "$work/shot.png" 2>/dev/null &&
    [ "$(convert "$work/shot.png" -format '%[fx:maxima.r + maxima.g + maxima.b > 0]' info:)" = 1 ]
}
ends_with() {  # pid status what
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "still running 10 s after $3"
  local status=0
  wait "$1" || status=$?
  [ "$status" = "$2" ] || fail "exit status $status after $3, not $2"
  echo "$3: status $status"
}
session() {  # how it ends: esc or close
  (cd "$dist" && exec wine PRAXI912.exe 2>"$work/wine.log") &  # Wine's own complaints (no sound card)
  local pid=$! wid
  wid=$(window_of) || {
    tail -5 "$work/wine.log" "$work/openbox.log"
    kill -0 "$wm_pid" 2>/dev/null || echo "openbox has ended"
    fail "no window titled PRAXI912"
  }
  for _ in $(seq 1 50); do lit_in "$wid" && break; sleep 0.2; done
  lit_in "$wid" || fail "the window shows nothing"
  if [ "$1" = esc ]; then
    # Through XTEST to the focused window: Wine ignores sent events.
    xdotool windowactivate --sync "$wid" 2>/dev/null || wmctrl -i -a "$wid"
    xdotool keydown Escape && sleep 0.15 && xdotool keyup Escape
    ends_with "$pid" 0 "Esc"
  else
    wmctrl -i -c "$wid"
    ends_with "$pid" 0 "the close request"
  fi
}
session esc
session close
