#!/usr/bin/env bash
# The audio thread under ThreadSanitizer: SDL's audio thread drains the queue
# and reads the music loop while the main thread runs the frame pipeline's
# sound step, for over a minute of sound. Beside it, on the other cores, the
# film tests, whose runner hands its pictures to the film module's encoding
# threads (VP9 on several at once), writes, fails and is stopped. Any report
# fails the run.
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/preset.sh
build_preset tsan
ctest --preset tsan -j"${PRAXI_JOBS:-$(nproc)}"
