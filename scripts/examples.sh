#!/usr/bin/env bash
# Builds every example and runs each one headless, writing the picture of its
# last frame to docs/images/example-<name>.png.
#   scripts/examples.sh [frames]     (default 120 frames each)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-120}
build=build  # the release preset's folder
names=()
for dir in examples/*/; do
  name=$(basename "$dir")
  [ "$name" = common ] && continue
  names+=("$name")
done
source scripts/lib/preset.sh
build_preset release "${names[@]/#/example-}"
mkdir -p docs/images
for name in "${names[@]}"; do
  "$build/examples/example-$name" --frames "$frames" --out "docs/images/example-$name.png"
  echo "docs/images/example-$name.png"
done
