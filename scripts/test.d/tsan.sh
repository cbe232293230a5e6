#!/usr/bin/env bash
# The audio thread under ThreadSanitizer: SDL's audio thread drains the queue
# and reads the music loop while the main thread runs the frame pipeline's
# sound step, for over a minute of sound. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAXI_SANITIZE=thread \
  -DPRAXI_BUILD_TOOLS=OFF -DPRAXI_BUILD_EXAMPLES=OFF >/dev/null
cmake --build build-tsan -j"$(nproc)" --target test_sound_concurrency
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L concurrency --output-on-failure
