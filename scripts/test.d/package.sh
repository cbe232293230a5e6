#!/usr/bin/env bash
# stage: side by side
# The Debian packages: scripts/package.sh builds the three; lintian finds no
# error in any; the committed icons are what scripts/icons.sh makes; a program
# builds against the unpacked praxi912-dev through pkg-config and through the
# CMake package; the unpacked runner of praxi912-tools films. Then praxi912 goes into a clean Debian 12 root
# (scripts/lib/debian-root.sh) with apt-get, as a user installs it: only
# runtime libraries come with it, PRAXI912 and PRAXI912-FS open their windows
# on an Xvfb of this machine, the menu entries and the AppStream data validate,
# and a purge leaves nothing behind.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/debian-root.sh

tmp=$(mktemp -d -t praxi912-package.XXXXXX)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  debian_root_close "$tmp/root"
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "package: $*" >&2; exit 1; }
step() { printf -- '-- %s (at %d s)\n' "$*" "$SECONDS"; }

step "three packages"
rm -f out/praxi912*_amd64.deb
scripts/package.sh
runtime=$(echo out/praxi912_*_amd64.deb)
dev=$(echo out/praxi912-dev_*_amd64.deb)
for deb in "$runtime" "$dev" out/praxi912-tools_*_amd64.deb; do
  [ -f "$deb" ] || fail "$deb was not made"
done

step "lintian"
lintian --fail-on error out/praxi912*_amd64.deb

step "icons"
scripts/icons.sh build-package/tools/runner/praxi912-runner "$tmp/icons"
diff -r "$tmp/icons" packaging/icons || fail "packaging/icons differ from what scripts/icons.sh makes"

step "praxi912-dev"
dpkg-deb -x "$dev" "$tmp/dev"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# shellcheck source=../lib/consumer.sh
. scripts/lib/consumer.sh
check_consumer "$tmp/dev/usr" "$tmp"

step "praxi912-tools"
# Its FFmpeg libraries are too many to install for every run (some 170
# packages); this machine has them. Unpacked, the runner looks for its film
# module beside itself and then where the package puts it, which the refusal
# names while the module lies in neither place.
tools=$(echo out/praxi912-tools_*_amd64.deb)
dpkg-deb -x "$tools" "$tmp/tools"
module=$(cd "$tmp/tools" && find . -name praxi_video_codec.so | sed 's|^\.||')
runner=$tmp/tools/usr/bin/praxi912-runner
if [ ! -e "$module" ]; then
  refusal=$("$runner" --frames 2 --quiet --video "$tmp/film.webp" 2>&1) || true
  grep -qF "$module:" <<<"$refusal" ||
    fail "the runner does not look for its film module at $module, where the package puts it"
fi
cp "$tmp/tools$module" "$tmp/tools/usr/bin/"
"$runner" --frames 10 --quiet --video "$tmp/film.webp" >/dev/null
[ -s "$tmp/film.webp" ] || fail "the packaged runner made no film"
echo "praxi912-runner: films, with its module from $module"

step "praxi912 into a clean Debian 12 root"
debian_root_prepare
debian_root_open "$tmp/root"
deb_name=$(basename "$runtime")
cp "$runtime" "$tmp/$deb_name"
# dpkg need not wait for the disk in a root that is thrown away.
debian_root_host "$tmp/root" "cp '$tmp/$deb_name' \"\$ROOT/tmp/\" &&
  echo force-unsafe-io >\"\$ROOT/etc/dpkg/dpkg.cfg.d/unsafe-io\""
# shellcheck disable=SC2016  # expanded in the root
packages='dpkg-query -W -f="\${Package}\n" | sort'
debian_root_run "$tmp/root" "$packages" >"$tmp/before"
debian_root_run "$tmp/root" "apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/$deb_name" |
  grep -E 'newly installed|Need to get|will be used'
debian_root_run "$tmp/root" "$packages" >"$tmp/after"
comm -13 "$tmp/before" "$tmp/after" >"$tmp/added"
echo "$(wc -l <"$tmp/added") packages came in: $(tr '\n' ' ' <"$tmp/added")"
if grep -E '^(gcc|g\+\+|cpp|clang|llvm|binutils|make|cmake|libav|libsw|libpostproc|ffmpeg)|-dev$' "$tmp/added"; then
  fail "the runtime package brought in build tools or FFmpeg (above)"
fi
debian_root_run "$tmp/root" 'dpkg-query -L praxi912' >"$tmp/files"
for file in /usr/games/PRAXI912 /usr/games/PRAXI912-FS /usr/share/man/man6/PRAXI912.6.gz \
            /usr/share/man/man6/PRAXI912-FS.6.gz /usr/share/icons/hicolor/48x48/apps/org.example.praxi912.png; do
  grep -qx "$file" "$tmp/files" || fail "$file is not installed"
done

step "the desktop entries and the AppStream data"
# shellcheck disable=SC2016  # $ROOT is the root's, set by debian_root_host
debian_root_host "$tmp/root" 'desktop-file-validate "$ROOT"/usr/share/applications/org.example.praxi912*.desktop &&
  appstreamcli validate --no-net "$ROOT"/usr/share/metainfo/org.example.praxi912.metainfo.xml'

step "the windows"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
for program in PRAXI912 PRAXI912-FS; do
  debian_root_run "$tmp/root" "/usr/games/$program" >"$tmp/$program.log" 2>&1 &
  pid=$!
  timeout 20 xdotool search --sync --name '^PRAXI912$' >/dev/null ||
    { kill "$pid" 2>/dev/null; cat "$tmp/$program.log"; fail "$program opened no window"; }
  # SIGTERM ends it as the quit key does, with 128 + 15.
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 143 ] || { cat "$tmp/$program.log"; fail "$program ended with $status after SIGTERM, not 143"; }
  echo "$program: window shown, ended by SIGTERM with 143"
done
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=

step "purge"
debian_root_run "$tmp/root" "rm /tmp/$deb_name && DEBIAN_FRONTEND=noninteractive apt-get purge -y -q praxi912 >/dev/null &&
  DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y -q >/dev/null"
debian_root_run "$tmp/root" "$packages" >"$tmp/purged"
diff "$tmp/before" "$tmp/purged" || fail "the purge left other packages than there were (above)"
# Every file and folder of the package is gone, but the folders others own.
left=$(debian_root_run "$tmp/root" "while read -r f; do [ \"\$f\" = /. ] || [ -e \"\$f\" ] && ! dpkg-query -S \"\$f\" >/dev/null 2>&1 && echo \"\$f\"; done; \
  find / -xdev \\( -iname '*praxi912*' -o -name 'org.example.praxi912*' \\) -print" <"$tmp/files") || true
[ -z "$left" ] || fail "left after the purge: $left"
echo "purged: nothing left"
echo "package stage: $SECONDS s"
