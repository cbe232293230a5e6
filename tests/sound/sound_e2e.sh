#!/usr/bin/env bash
# The music end to end.
#   sound_e2e.sh PRAXI912 RUNNER WORKDIR
# 1. PRAXI912 on SDL's disk audio driver for a few seconds: the stream its
#    device played is not silent. The program only quits by key, and SDL
#    turns SIGTERM into an event it ignores, so it is killed.
# 2. The runner's WAV (pulled from the device callback frame by frame) of the
#    first interlude and the warp grid is identical across two runs.
set -euo pipefail
program=$1 runner=$2 work=$3
mkdir -p "$work"
cd "$work"

has_sound() { tail -c +"$2" "$1" | tr -d '\000' | head -c 1 | wc -c; }

rm -f disk.raw
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/disk.raw" \
  timeout -s KILL 4 "$program" >/dev/null 2>&1 || status=$?
[ "$status" -eq 137 ] || { echo "PRAXI912 ended early with status $status"; exit 1; }
[ -s disk.raw ] || { echo "the disk driver wrote nothing"; exit 1; }
[ "$(has_sound disk.raw 1)" -eq 1 ] || { echo "the device stream is silent"; exit 1; }

# Frames up to the start of the third routine: the first interlude and the warp grid.
frames=$("$runner" -n 1700 --list-parts | awk '$1 == "part" && $3 == "interlude" && $2 > 0 { print $2; exit }')
[ -n "$frames" ] || { echo "no second interlude within 1700 frames"; exit 1; }
"$runner" -n "$frames" --wav first.wav >/dev/null
"$runner" -n "$frames" --wav second.wav >/dev/null
cmp first.wav second.wav || { echo "two runs gave different sound"; exit 1; }
[ "$(has_sound first.wav 45)" -eq 1 ] || { echo "the runner's sound is silent"; exit 1; }
echo "device stream $(stat -c %s disk.raw) bytes, runner sound of $frames frames identical"
