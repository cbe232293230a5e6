#!/usr/bin/env bash
# A short bounded fuzz run of every reader (the long runs: scripts/reliability.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec scripts/fuzz.sh "${PRAXI_FUZZ_SECONDS:-15}"
