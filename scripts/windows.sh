#!/usr/bin/env bash
# Cross-builds PRAXI912 for 64-bit Windows on Debian 12 and packs
# out/PRAXI912-windows-x86_64.zip: PRAXI912.exe, PRAXI912-FS.exe,
# praxi912-runner.exe, the DLLs they need, a readme and the licences.
#
# The libraries come from Debian's source packages (apt-get source, through
# a private apt state of this script's own that it removes again) and are
# built once into a cache keyed by their versions, so later runs take
# seconds. --deps-only stops once the dependencies are there and prints
# where (the prefix the windows preset needs as PRAXI_WINDOWS_PREFIX).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh --windows
jobs=${JOBS:-$(nproc)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/praxi912/windows
host=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64.cmake
mkdir -p "$cache"

# ---- Debian's sources
# bookworm for everything but sdl12-compat: bookworm's index still lists
# sdl12-compat 1.2.60-1, but its files are gone from the archive (404), so
# it comes from trixie, which builds against bookworm's SDL2 as well.
SOURCES=(libsdl2:bookworm sdl12-compat:trixie libpng1.6:bookworm libsndfile:bookworm)
apt_state=$(mktemp -d)
trap 'rm -rf "$apt_state"' EXIT
apt_for() {  # SUITE APT-COMMAND ARGS...: apt with only that suite's deb-src entries
  local suite=$1; shift
  "$@" -o Dir::Etc::SourceList="$apt_state/$suite.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$apt_state/$suite" -o Dir::Cache="$apt_state/cache" -o APT::Sandbox::User=root
}
for suite in bookworm trixie; do
  mkdir -p "$apt_state/$suite/partial" "$apt_state/cache/archives/partial"
  if [ "$suite" = bookworm ]; then
    printf 'deb-src http://deb.debian.org/debian %s main\n' bookworm bookworm-updates >"$apt_state/$suite.list"
    echo 'deb-src http://deb.debian.org/debian-security bookworm-security main' >>"$apt_state/$suite.list"
  else
    echo "deb-src http://deb.debian.org/debian $suite main" >"$apt_state/$suite.list"
  fi
  apt_for "$suite" apt-get update -qq
done
source_version() {  # NAME SUITE: the version apt-get source would fetch
  apt_for "$2" apt-get source --print-uris -qq "$1" | awk -v p="$1_" '$2 ~ /\.dsc$/ { sub(p, "", $2); sub(/\.dsc$/, "", $2); print $2 }'
}
versions=()
for entry in "${SOURCES[@]}"; do
  version=$(source_version "${entry%%:*}" "${entry#*:}")
  [ -n "$version" ] || { echo "windows.sh: no source package ${entry%%:*} in ${entry#*:}" >&2; exit 1; }
  versions+=("${entry%%:*}=$version")
done
for p in googletest libcli11-dev libz-mingw-w64-dev g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev; do
  versions+=("$p=$(dpkg-query -W -f='${Version}' "$p")")
done

# ---- The dependency prefix
cmake_dep() {  # SOURCE-DIR BUILD-DIR [OPTIONS...]: configure, build, install into $prefix
  local src=$1 build=$2; shift 2
  cmake -S "$src" -B "$build" --toolchain "$toolchain" -DPRAXI_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log"; return 1; }
  cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
}

build_deps() {  # into $prefix, working in $work
  local name
  cd "$work"
  for entry in "${SOURCES[@]}"; do
    name=${entry%%:*}
    apt_for "${entry#*:}" apt-get source -qq "$name" >/dev/null
  done
  srcdir() { find . -maxdepth 1 -type d -name "$1-*" | head -1; }
  echo "windows.sh: SDL2"
  cmake_dep "$(srcdir libsdl2)" sdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
  echo "windows.sh: sdl12-compat"
  cmake_dep "$(srcdir sdl12-compat)" sdl12 -DSDL12TESTS=OFF -DSDL2_INCLUDE_DIR="$prefix/include/SDL2"
  echo "windows.sh: libpng"
  cmake_dep "$(srcdir libpng1.6)" png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  # WAV is all the runner writes: no codec libraries. A DLL, as libsndfile's
  # licence (LGPL) would have it.
  echo "windows.sh: libsndfile"
  cmake_dep "$(srcdir libsndfile)" sndfile -DBUILD_SHARED_LIBS=ON -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF \
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF \
    -DENABLE_COMPATIBLE_LIBSNDFILE_NAME=ON
  echo "windows.sh: GoogleTest"
  cmake_dep /usr/src/googletest gtest -DBUILD_GMOCK=OFF
  # CLI11 is headers only; its CMake file finds them relative to itself.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/CLI "$prefix/include/"
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  # The licences of what the zip ships (SDL, SDL2, libsndfile) and links in.
  mkdir -p "$prefix/licences"
  cp "$(srcdir libsdl2)/LICENSE.txt" "$prefix/licences/SDL2.txt"
  cp "$(srcdir sdl12-compat)/LICENSE.txt" "$prefix/licences/sdl12-compat.txt"
  cp "$(srcdir libpng1.6)/LICENSE" "$prefix/licences/libpng.txt"
  cp "$(srcdir libsndfile)/COPYING" "$prefix/licences/libsndfile.txt"
  cp /usr/share/doc/libz-mingw-w64/copyright "$prefix/licences/zlib.txt"
  cp /usr/share/doc/mingw-w64-common/copyright "$prefix/licences/mingw-w64-runtime.txt"
  printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
  cd "$root"
}

key=$( (printf '%s\n' "${versions[@]}"; declare -f build_deps cmake_dep; cat "$toolchain") | sha256sum | cut -c1-16)
prefix=$cache/deps-$key
if [ ! -e "$prefix/versions.txt" ]; then
  echo "windows.sh: building the dependencies into $prefix (once for these versions)"
  work=$cache/work-$key
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  build_deps
  rm -rf "$work"
fi
export PRAXI_WINDOWS_PREFIX=$prefix
if [ "${1:-}" = "--deps-only" ]; then
  echo "$prefix"
  exit 0
fi

# ---- The programs and the zip
echo "windows.sh: building PRAXI912 for Windows"
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs" --target PRAXI912 PRAXI912-FS praxi912-runner >/dev/null
name=PRAXI912-windows-x86_64
pack=$(mktemp -d)
trap 'rm -rf "$apt_state" "$pack"' EXIT
dist=$pack/$name
mkdir -p "$dist/licences" out
cp build-windows/PRAXI912.exe build-windows/PRAXI912-FS.exe build-windows/tools/runner/praxi912-runner.exe "$dist/"
"$host-strip" "$dist"/*.exe
cp "$prefix/bin/SDL.dll" "$prefix/bin/SDL2.dll" "$prefix/bin/libsndfile-1.dll" "$dist/"
"$host-strip" --strip-unneeded "$dist"/*.dll
cp LICENSE "$dist/licences/PRAXI912.txt"
cp "$prefix"/licences/* "$dist/licences/"
sed 's/$/\r/' >"$dist/readme.txt" <<'README'
PRAXI912 for Windows (64-bit)

  PRAXI912.exe         the presentation in a 256 x 256 window
  PRAXI912-FS.exe      the same, full screen
  praxi912-runner.exe  the presentation without a window, on a virtual clock
                       (a console program: praxi912-runner --help)
  SDL.dll, SDL2.dll    SDL 1.2 (sdl12-compat over SDL2); keep them beside the programs
  libsndfile-1.dll     the runner's WAV writer

Unzip anywhere and start PRAXI912.exe. Keys: Esc or q quits, space the next
part, 5 and 6 ask for 25 or 50 frames a second, 8 shows the frame rate, u and
i change the scroller's speed, g glow, b glare, m fade trails.

Exit status: 0 after Esc, q or closing the window. The runner in a console:
Ctrl-C 130, Ctrl-Break 149, closing the console 129; 2 for a command line it
refuses (--video among them: this build makes no films), 1 when a file cannot
be written.

The programs print nothing in normal use. What PRAXI912 would print goes to
stdout.txt beside it, as SDL does on Windows; the file is removed when empty.

Cross-built on Debian with MinGW-w64, from Debian's sources of SDL2,
sdl12-compat, libpng, zlib and libsndfile; their licences are in licences\.
README
rm -f "out/$name.zip"
(cd "$pack" && zip -qr -X "$root/out/$name.zip" "$name")
echo "windows.sh: out/$name.zip ($(stat -c %s "out/$name.zip") bytes)"
