#!/usr/bin/env bash
# Builds PRAXI912 and PRAXI912-FS alone, into build-viewer/, and starts
# PRAXI912 (windowed). --fullscreen starts PRAXI912-FS; --build-only just builds.
# Installs only what building the two programs needs: the tests and tools are
# not configured (scripts/test.sh builds those in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --viewer
cmake --preset viewer >/dev/null
cmake --build --preset viewer -j"$(nproc)"
case "${1:-}" in
  --build-only) exit 0 ;;
  --fullscreen) exec build-viewer/PRAXI912-FS ;;
  *) exec build-viewer/PRAXI912 ;;
esac
