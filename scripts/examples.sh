#!/usr/bin/env bash
# Builds every example and runs each one headless, writing the picture of its
# last frame to docs/images/example-<name>.png.
#   scripts/examples.sh [frames]     (default 120 frames each)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-120}
build=${PRAXI_EXAMPLES_BUILD:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPRAXI_BUILD_EXAMPLES=ON >/dev/null
names=()
for dir in examples/*/; do
  name=$(basename "$dir")
  [ "$name" = common ] && continue
  names+=("$name")
done
cmake --build "$build" -j"$(nproc)" --target "${names[@]/#/example-}"
mkdir -p docs/images
for name in "${names[@]}"; do
  "$build/examples/example-$name" --frames "$frames" --out "docs/images/example-$name.png"
  echo "docs/images/example-$name.png"
done
