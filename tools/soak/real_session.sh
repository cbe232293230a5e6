#!/usr/bin/env bash
# The inside of the real soak (scripts/soak.sh --real), in an X server of its own:
#
#   real_session.sh PROGRAM SECONDS SEED WORKDIR
#
# Runs PROGRAM with SDL's disk audio driver (the device's output goes to
# WORKDIR/audio.raw at the device's own pace) and sends it a seeded storm of
# held key presses through the X server for SECONDS: every command key but
# quit, in minutes of a 20-second burst (a key every quarter to half second,
# space included) and 40 calm seconds (a key every 2 to 6 seconds, no space,
# so routines also run to their end). Every 5 seconds WORKDIR/samples gets a
# line "SECONDS VMRSS_KIB AUDIO_BYTES". Then Esc; the program must end with
# status 0 within 5 seconds. WORKDIR/session gets "keys=K status=S".
set -uo pipefail
set -m  # the program's own process group, with no signal ignored

program=$1
duration=$2
seed=$3
work=$4
pid=

fail() {
  echo "real soak: $*" >&2
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}

# shellcheck source=../../scripts/lib/session_lib.sh
. "$(dirname "$0")/../../scripts/lib/session_lib.sh"
trap xvfb_stop EXIT
xvfb_start || fail "no X server"

unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
rm -f "$work/audio.raw" "$work/samples"
"$program" >"$work/program.stdout" 2>"$work/program.stderr" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^PRAXI912$' | head -n 1) || fail "no window titled PRAXI912"
[ -n "$wid" ] || fail "no window titled PRAXI912"
started=$(date +%s%N)
elapsed_ms() { echo $((($(date +%s%N) - started) / 1000000)); }

sample() {
  while kill -0 "$pid" 2>/dev/null; do
    local rss
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
    [ -n "$rss" ] || break
    echo "$(($(elapsed_ms) / 1000)) $rss $(stat -c %s "$work/audio.raw" 2>/dev/null || echo 0)" >>"$work/samples"
    sleep 5
  done
}
sample &
sampler=$!

seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
hold() {  # key milliseconds
  xdotool keydown --window "$wid" "$1" && sleep "$(seconds "$2")" && xdotool keyup --window "$wid" "$1"
}
RANDOM=$seed
burst_keys=(space 5 6 8 u i b g m)
calm_keys=(5 6 8 u i b g m)
keys=0
while (( $(elapsed_ms) < duration * 1000 )); do
  kill -0 "$pid" 2>/dev/null || fail "the program ended during the storm"
  if (( $(elapsed_ms) % 60000 < 20000 )); then
    key=${burst_keys[RANDOM % ${#burst_keys[@]}]}
    pause=$((150 + RANDOM % 250))
  else
    key=${calm_keys[RANDOM % ${#calm_keys[@]}]}
    pause=$((2000 + RANDOM % 4000))
  fi
  hold "$key" $((100 + RANDOM % 100)) || fail "xdotool could not press $key"
  keys=$((keys + 1))
  sleep "$(seconds "$pause")"
done

press Escape
expect_end 0 5 "the closing Esc"
wait "$sampler" 2>/dev/null
echo "keys=$keys status=0" >"$work/session"
