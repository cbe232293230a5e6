#!/usr/bin/env bash
# Builds PRAXI912 for the browser into build-web/ with Debian's Emscripten
# (PRAXI912.html, .js, .wasm and -plain.wasm, the service worker, manifest
# and icons; praxi912-single.html, all in one file that runs from disk) and
# serves it on http://127.0.0.1:8912/ until Ctrl-C. --build-only stops after
# the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/setup.sh --web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emcc finds its JavaScript tools there
# Debian's toolchain keeps its prebuilt libraries in a cache only root may
# write; anyone else builds them once into a cache of their own.
if [ -z "${EM_CACHE:-}" ] && [ ! -w "$(em-config CACHE)" ]; then
  export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/praxi912-emscripten"
fi
source scripts/lib/preset.sh
build_preset web
[ "${1:-}" = "--build-only" ] && exit 0
echo
echo "PRAXI912 in the browser: http://127.0.0.1:8912/"
echo "(Ctrl-C stops the server)"
cd build-web
ln -sf PRAXI912.html index.html
exec python3 -m http.server 8912 --bind 127.0.0.1
