#!/usr/bin/env bash
# Films one whole cycle of the part sequence with its sound, at four times the
# window's size (1024 x 1024, nearest neighbour), to out/praxi912.mp4 through
# the headless runner, which shows its progress line while it works.
#   scripts/video.sh                       H.264 + AAC in out/praxi912.mp4
#   scripts/video.sh FILE [OPTIONS...]     another file (.webm, .mkv) and more runner options
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/lib/preset.sh
build_preset release praxi912-runner
runner=build/tools/runner/praxi912-runner
film=${1:-out/praxi912.mp4}
[ $# -gt 0 ] && shift

# A cycle's length: the frame where the next cycle's first routine starts.
frames=$("$runner" --cycles 1 --list-parts | awk '$1 == "part" { n = $2 } END { print n }')
[ -n "$frames" ] || { echo "video.sh: the runner listed no routines" >&2; exit 1; }
mkdir -p "$(dirname "$film")"
"$runner" --frames "$frames" --scale 4 --video "$film" "$@"
echo "$film"
