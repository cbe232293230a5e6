#!/usr/bin/env bash
# A 20 000-frame soak under a key storm, with AddressSanitizer + UBSan and in
# Release (the 100 000-frame one: scripts/reliability.sh).
# stage: needs release asan-ubsan
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
exec scripts/soak.sh "${PRAXI_SOAK_FRAMES:-20000}"
