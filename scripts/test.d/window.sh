#!/usr/bin/env bash
# The real-window tests of the Release build: each deliverable and the
# examples in Xvfb, keys sent through the X server. Alone, as their keys are
# held for 150 ms and a busy machine would let a frame's poll miss one.
# stage: needs release
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/preset.sh
build_preset release
ctest --preset release -j"${PRAXI_JOBS:-$(nproc)}" -L window
