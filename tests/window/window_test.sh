#!/usr/bin/env bash
# The real-window test: runs a deliverable in its own Xvfb server.
#
#   window_test.sh PROGRAM windowed|fullscreen|present OUTDIR [RUNNER]
#
# Both deliverables run under openbox, a light window manager, as on a desktop.
# windowed:   the window is titled "PRAXI912"; space, pressed until the lines
#             benchmark runs (RUNNER --cycle tells after how many), then a
#             screenshot of the 256 x 256 window must not be all black; Esc
#             ends the program with status 0 within a few seconds.
# fullscreen: the window opens with its title; the picture is lit and fills
#             the screen's height, centred; Esc ends it with status 0.
# Both then: the window manager's close request (wmctrl -c) ends the program
#             with status 0, SIGTERM, SIGINT and SIGHUP with 128 + the signal's
#             number, each within 3 s; on the SDL 1.2 the build links and on
#             the classic SDL 1.2.15 loaded in its place (session_lib.sh's
#             classic_sdl fetches it into a cache outside the clone). On both,
#             the end of the X server under the running program ends it within
#             3 s with status 1 and one line of its own.
# present:    PROGRAM is the present probe; SDLDPYShow, SDLDPYPut and
#             SDLDPYBlit must each put its picture on the screen, on both.
set -euo pipefail

program=$1
mode=$2
outdir=$3
runner=${4:-}
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool import convert openbox wmctrl apt-get dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "window test: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
mkdir -p "$outdir"
# shellcheck source=../../scripts/lib/session_lib.sh
. "$here/../../scripts/lib/session_lib.sh"
classic=$(classic_sdl) || { echo "window test: no classic SDL 1.2.15 to run against" >&2; exit 1; }
# Each session starts its own X server (session_lib.sh's xvfb_start).
session=$here/window_session.sh
[ "$mode" = present ] && session=$here/present_session.sh
exec bash "$session" "$program" "$mode" "$outdir" "$runner" "$classic"
