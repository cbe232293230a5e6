#!/usr/bin/env bash
# A 60-second soak of the real PRAXI912 in Xvfb: disk audio, a key storm
# through the X server, memory and audio gaps checked (the 10-minute one:
# scripts/soak.sh --real).
# stage: needs release
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
exec scripts/soak.sh --real --duration "${PRAXI_REAL_SOAK_SECONDS:-60}"
