#!/usr/bin/env bash
# The browser build in headless Chromium: the page, the first 600 pictures
# of both programs (SIMD served, plain from the single file) bit for bit
# against the native runner, the keys, touch on a phone, the fit to the
# screen, restart, offline, the sound and the pacing; then a 60-second soak
# under a key storm (the 10-minute one: scripts/soak.sh --web). The phone
# page's picture goes to docs/images/web-phone.png when its pixels change.
# Needs the Release build's runner.
# stage: needs release
set -euo pipefail
cd "$(dirname "$0")/../.."
runner=build/tools/runner/praxi912-runner
source scripts/lib/preset.sh
build_preset release praxi912-runner
scripts/web.sh --build-only
(cd web && npm ci --no-audit --no-fund --silent)
node web/test/page.test.mjs --site build-web --runner "$runner" --screenshot build-web/web-page.png \
  --phone-shot docs/images/web-phone.png
node web/test/soak.test.mjs --site build-web --seconds 60
