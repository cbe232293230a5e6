#!/usr/bin/env bash
# Measures scripts/run.sh as a new user meets it: the clone copied into a clean
# Debian 12 root (scripts/lib/debian-root.sh), then in it
#   1. scripts/setup.sh --viewer on the up-to-date root: packages, download and
#      disk, as apt reports them;
#   2. scripts/run.sh --build-only on 2 cores (taskset -c 0,1) and on CORES
#      (default 0-3): the seconds of configuring and building the two programs;
#   3. in a second clean root, on 2 cores, scripts/run.sh itself: the seconds
#      from the command to PRAXI912's window, on an Xvfb of this machine.
# Needs root. Prints one line per figure; run it on idle cores.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
cores=${CORES:-0-3}
source scripts/lib/debian-root.sh
debian_root_prepare

work=$(mktemp -d -t praxi912-first-run.XXXXXX)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  debian_root_close "$work/a"
  debian_root_close "$work/b"
  rm -rf "$work"
}
trap cleanup EXIT

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
seconds() { printf '%d.%d' $(($1 / 1000)) $(($1 % 1000 / 100)); }
copy_clone() {  # WORK: the clone's files as git knows them, without build trees
  # shellcheck disable=SC2016  # $ROOT is the root's, set by debian_root_host
  git -C "$repo" ls-files -z --cached --others --exclude-standard |
    debian_root_host "$1" 'mkdir -p "$ROOT/root/praxi912" && tar --null -T - -cf - | tar -xf - -C "$ROOT/root/praxi912"'
}

debian_root_open "$work/a"
copy_clone "$work/a"
# A fresh system is up to date: its package lists read, its packages upgraded.
up_to_date='apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -q >/dev/null 2>&1'
debian_root_run "$work/a" "$up_to_date"
start=$(date +%s%N)
debian_root_run "$work/a" 'cd /root/praxi912 && scripts/setup.sh --viewer' | tee "$work/setup.log" | grep -E 'newly installed|Need to get|will be used'
setup=$(ms_since "$start")
packages=$(grep -Eo '[0-9]+ newly installed' "$work/setup.log" | grep -Eo '^[0-9]+')
download=$(grep -Eo 'Need to get [0-9.,]+ [kMG]B' "$work/setup.log")
disk=$(grep -Eo '[0-9.,]+ [kMG]B of additional disk space' "$work/setup.log")

# Wall and processor seconds: other work on the same cores stretches the first
# but hardly the second, which bounds what idle cores take (CPU / cores).
timed_build() {  # CPUS
  debian_root_run "$work/a" "cd /root/praxi912 && rm -rf build-viewer && TIMEFORMAT='%R s, %U s user + %S s system' &&
    { time taskset -c $1 scripts/run.sh --build-only >/dev/null 2>&1; } 2>&1"
}
two=$(timed_build 0,1)
more=$(timed_build "$cores")

# The whole first run, command to window, in a second clean root.
debian_root_open "$work/b"
copy_clone "$work/b"
debian_root_run "$work/b" "$up_to_date"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
start=$(date +%s%N)
debian_root_run "$work/b" 'cd /root/praxi912 && taskset -c 0,1 scripts/run.sh' >"$work/run.log" 2>&1 &
run=$!
window_id=$(timeout 600 xdotool search --sync --name '^PRAXI912$' | head -n1)
window=$(ms_since "$start")
# The program ends on SIGTERM as on Esc; its process is the window's.
kill "$(xdotool getwindowpid "$window_id")"
wait "$run" || true

echo "first run: $packages packages, ${download#Need to get } to download, ${disk% of additional disk space} on disk, installed in $(seconds "$setup") s"
echo "build of the two programs on 2 cores: $two"
echo "build of the two programs on cores $cores: $more"
echo "scripts/run.sh, command to window on 2 cores: $(seconds "$window") s"
