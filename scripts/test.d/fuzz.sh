#!/usr/bin/env bash
# A short bounded fuzz run of every reader, four at a time (the long runs:
# scripts/reliability.sh).
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
PRAXI_FUZZ_JOBS=${PRAXI_FUZZ_JOBS:-4} exec scripts/fuzz.sh "${PRAXI_FUZZ_SECONDS:-15}"
