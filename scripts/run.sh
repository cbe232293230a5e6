#!/usr/bin/env bash
# Builds PRAXI912 and starts it (windowed). Pass --fullscreen for PRAXI912-FS.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target PRAXI912 PRAXI912-FS
if [ "${1:-}" = "--fullscreen" ]; then exec build/PRAXI912-FS; fi
exec build/PRAXI912
