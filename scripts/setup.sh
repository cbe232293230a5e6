#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. As root it runs apt-get;
# with sudo it asks sudo; otherwise it prints the exact command and fails.
#   scripts/setup.sh            everything the tests, the tools and the package stage need
#   scripts/setup.sh --viewer   only what building PRAXI912 and PRAXI912-FS needs
#   scripts/setup.sh --package  what scripts/package.sh needs to build the three packages
# --bench adds what the benchmarks need, --web what the browser build and its
# test need, --windows what the Windows cross build (scripts/windows.sh) and
# its test under Wine need.
set -euo pipefail

# Building the two programs.
VIEWER=(cmake g++ make pkg-config libsdl1.2-compat-dev)
# The tools: the runner's PNG, WAV and film output, the command lines.
TOOLS=(
  libpng-dev libsndfile1-dev libcli11-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
)
# Packaging: dpkg-shlibdeps (dpkg-dev) works out the dependency lines, and
# CPack finds the binaries it hands to it with file.
PACKAGING=(dpkg-dev file)
# The tests: unit tests, fuzzing, the real window, and the package stage's
# checker, clean Debian root and validators.
TESTS=(
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-apps imagemagick openbox wmctrl
  lintian debootstrap desktop-file-utils appstream
  libcaca0  # linked by the classic SDL 1.2.15 the window tests also run on (unpacked, not installed)
  ccache  # the test suite's compiler cache
)

case "${1:-}" in
  --viewer) PACKAGES=("${VIEWER[@]}") ;;
  --package) PACKAGES=("${VIEWER[@]}" "${TOOLS[@]}" "${PACKAGING[@]}") ;;
  *) PACKAGES=("${VIEWER[@]}" "${TOOLS[@]}" "${PACKAGING[@]}" "${TESTS[@]}") ;;
esac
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
if [ "${1:-}" = "--windows" ]; then
  # dpkg-dev unpacks the source packages; googletest's sources are built for Windows.
  PACKAGES+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev googletest wine wine64 zip unzip)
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
