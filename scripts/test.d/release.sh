#!/usr/bin/env bash
# The unit tests, the runner-based integration tests and the real-window
# tests (under Xvfb) in the Release build.
# stage: needs release
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/preset.sh
build_preset release
ctest --preset release -j"${PRAXI_JOBS:-$(nproc)}"
