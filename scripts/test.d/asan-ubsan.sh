#!/usr/bin/env bash
# The same tests built with AddressSanitizer, LeakSanitizer and UBSan, the
# real-window ones excepted; any report fails (the test preset's options).
# stage: needs asan-ubsan
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/preset.sh
build_preset asan-ubsan
ctest --preset asan-ubsan -j"${PRAXI_JOBS:-$(nproc)}"
