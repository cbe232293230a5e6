#!/usr/bin/env bash
# Installs the Release build (the release preset's build/, which
# scripts/test.sh builds) into a temporary prefix, then builds a small program
# against the installed copy, once through pkg-config and once through the
# CMake package, and runs it.
# stage: needs release
# stage: side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build
[ -f "$build/CMakeCache.txt" ] || { echo "install.sh: no $build/ (run scripts/test.sh)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for program in PRAXI912 PRAXI912-FS; do
  [ -x "$tmp/prefix/bin/$program" ] || { echo "install.sh: $program not installed"; exit 1; }
done
[ -f "$tmp/prefix/include/praxi912/imaging/IMG.h" ] || { echo "install.sh: headers not installed"; exit 1; }
# Only public headers, and each one complete with what is installed beside it.
for internal in imaging/IMGKernels.h imaging/IMGCompose.h vector/SLOTS.h base/WRAP.h; do
  [ ! -e "$tmp/prefix/include/praxi912/$internal" ] || { echo "install.sh: internal $internal installed"; exit 1; }
done
[ ! -e "$tmp/prefix/include/praxi912/presentation" ] || { echo "install.sh: presentation headers installed"; exit 1; }

# The installed library is the module library alone: no symbol the
# presentation's archive defines (its globals such as canvas or zoom, its
# PRAXI912 functions) is defined in it, nor any PRAXI912 name.
strong_symbols() {  # the names an archive defines, weak ones aside, one a line
  nm -C -g --defined-only "$1" | awk '$2 ~ /^[BDRT]$/ { $1 = $2 = ""; print substr($0, 3) }' | sort -u
}
lib=$(find "$tmp/prefix" -name libpraxi912.a)
presentation=$(find "$build" -name libpraxi912_presentation.a | head -n 1)
[ -n "$lib" ] || { echo "install.sh: libpraxi912.a not installed"; exit 1; }
[ -n "$presentation" ] || { echo "install.sh: no libpraxi912_presentation.a in $build"; exit 1; }
library_symbols=$(strong_symbols "$lib")
presentation_symbols=$(strong_symbols "$presentation")
grep -qx 'praxi::canvas' <<<"$presentation_symbols" || { echo "install.sh: no praxi::canvas in $presentation"; exit 1; }
shared=$(comm -12 <(echo "$library_symbols") <(echo "$presentation_symbols"))
named=$(grep PRAXI912 <<<"$library_symbols" || true)
if [ -n "$shared$named" ]; then
  printf 'install.sh: presentation symbols in libpraxi912.a:\n%s\n%s\n' "$shared" "$named"
  exit 1
fi

sdl_flags=$(pkg-config --cflags sdl)
while IFS= read -r header; do
  # shellcheck disable=SC2086  # the flags are meant to split
  echo "#include \"${header#"$tmp/prefix/include/praxi912/"}\"" |
    c++ -std=c++20 -fsyntax-only -x c++ -I"$tmp/prefix/include/praxi912" $sdl_flags - ||
    { echo "install.sh: $header does not compile on its own"; exit 1; }
done < <(find "$tmp/prefix/include/praxi912" -name '*.h')

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# shellcheck source=../lib/consumer.sh
. scripts/lib/consumer.sh
check_consumer "$tmp/prefix" "$tmp"
