#!/usr/bin/env bash
# The browser build in headless Chromium: the page, the first 600 pictures
# bit for bit against the native runner, the keys, the sound and the pacing.
# Needs the Release build's runner.
# stage: needs release
set -euo pipefail
cd "$(dirname "$0")/../.."
runner=build/tools/runner/praxi912-runner
source scripts/lib/preset.sh
build_preset release praxi912-runner
scripts/web.sh --build-only
(cd web && npm ci --no-audit --no-fund --silent)
node web/test/page.test.mjs --site build-web --runner "$runner" --screenshot build-web/web-page.png
