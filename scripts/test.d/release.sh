#!/usr/bin/env bash
# The unit tests and the runner-based integration tests in the Release build
# (the real-window ones: window.sh).
# stage: needs release
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/preset.sh
build_preset release
ctest --preset release -j"${PRAXI_JOBS:-$(nproc)}" -LE window
