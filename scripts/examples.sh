#!/usr/bin/env bash
# Builds every example and runs each one headless, writing the picture of its
# last frame to docs/images/example-<name>.png (left as it was when its
# pixels are the same).
#   scripts/examples.sh [frames]     (default 120 frames each)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
frames=${1:-120}
build=build  # the release preset's folder
names=()
for dir in examples/*/; do
  name=$(basename "$dir")
  [ "$name" = common ] && continue
  names+=("$name")
done
source scripts/lib/preset.sh
source scripts/lib/pictures.sh
build_preset release "${names[@]/#/example-}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p docs/images
for name in "${names[@]}"; do
  "$build/examples/example-$name" --frames "$frames" --out "$scratch/example-$name.png"
  place_picture "$scratch/example-$name.png" "docs/images/example-$name.png"
  echo "docs/images/example-$name.png"
done
