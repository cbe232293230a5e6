#!/usr/bin/env bash
# Builds the three Debian packages into out/:
#   praxi912_VERSION_amd64.deb        PRAXI912 and PRAXI912-FS in /usr/games, their
#                                     menu entries, icons, manual page, AppStream data
#   praxi912-dev_VERSION_amd64.deb    the library, headers, pkg-config file, CMake package
#   praxi912-tools_VERSION_amd64.deb  the headless runner and its film module
# in build-package/, with Debian's build flags (hardening), through CPack
# (cmake/Package.cmake). JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --package
build="build-package"
jobs=${JOBS:-$(nproc)}

# The flags a Debian package is built with, every hardening feature on; no
# debugging information, as there is no debug-symbol package to keep it. The
# preprocessor's flags go with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
PRAXI_DEB_CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
PRAXI_DEB_CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
PRAXI_DEB_LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export PRAXI_DEB_CFLAGS PRAXI_DEB_CXXFLAGS PRAXI_DEB_LDFLAGS
# The games' binaries in /usr/games (Debian's rule for games), the film module
# in a folder of its own beside the architecture's libraries: the package preset.
DEB_HOST_MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
export DEB_HOST_MULTIARCH
# shellcheck source=lib/preset.sh
. scripts/lib/preset.sh
PRAXI_JOBS=$jobs build_preset package
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p out
for deb in "$build"/cpack/*.deb; do
  cp "$deb" out/
  echo "out/$(basename "$deb"): $(( ($(stat -c %s "$deb") + 1023) / 1024 )) KiB"
done
