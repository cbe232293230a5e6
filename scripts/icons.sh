#!/usr/bin/env bash
# Makes the menu icons from one of the presentation's own frames: frame 960
# (the waves, 300 frames in) as the headless runner presents it, at 256 x 256,
# scaled down to the hicolor sizes with ImageMagick's Lanczos filter. Without
# dates or other chunks that change, so the same runner and ImageMagick give
# the same bytes (the package stage checks that the committed ones are these).
#   scripts/icons.sh [RUNNER [OUTDIR]]
# RUNNER defaults to build/tools/runner/praxi912-runner, OUTDIR to packaging/icons.
set -euo pipefail
cd "$(dirname "$0")/.."
runner=${1:-build/tools/runner/praxi912-runner}
outdir=${2:-packaging/icons}
frame=960
sizes="16 32 48 64 128 256"

[ -x "$runner" ] || { echo "icons.sh: no runner at $runner (scripts/test.sh or scripts/package.sh builds it)" >&2; exit 1; }
command -v convert >/dev/null || { echo "icons.sh: ImageMagick's convert is missing (scripts/setup.sh installs it)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$runner" --frames $((frame + 1)) --png "$frame" --png-prefix "$tmp/frame-" >/dev/null
mkdir -p "$outdir"
for size in $sizes; do
  convert "$tmp/frame-$(printf '%06d' "$frame").png" -filter Lanczos -resize "${size}x${size}" \
    -strip -define png:exclude-chunks=date,time "$outdir/${size}x${size}.png"
done
