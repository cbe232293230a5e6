#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the tools need.
# As root it runs apt-get; with sudo it asks sudo; otherwise it prints the
# exact command and fails. --bench adds what the benchmarks need, --web what
# the browser build and its test need.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libsdl1.2-compat-dev
  libgtest-dev libbenchmark-dev
  libpng-dev libsndfile1-dev libcli11-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick openbox wmctrl
)
if [ "${1:-}" = "--bench" ]; then
  # python3: bench.sh writes its report with it; ffmpeg: bench-video.sh compares the films' pictures
  PACKAGES+=(libsdl-gfx1.2-dev valgrind python3 ffmpeg)
fi
if [ "${1:-}" = "--web" ]; then
  # Asked for by command, so a Node.js from elsewhere with its own npm counts.
  for pair in emcc:emscripten chromium:chromium node:nodejs npm:npm python3:python3; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || PACKAGES+=("${pair#*:}")
  done
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:"
  echo "  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
