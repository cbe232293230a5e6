# shellcheck shell=bash
# Clean Debian 12 roots for the package stage and the first-run measurement.
# Source it; it needs root, debootstrap and unshare.
#
# One minimal root (debootstrap --variant=minbase bookworm) is made once and
# kept outside the clone; every use works on a copy of it, so the cached root
# stays as debootstrap left it:
#   debian_root_prepare            makes the cached root if it is not there yet
#   debian_root_open WORK          a throw-away root in WORK: an overlay over the
#                                  cached one where the kernel allows, else a copy
#   debian_root_run WORK COMMAND   runs the shell COMMAND chrooted in it
#   debian_root_host WORK COMMAND  runs the shell COMMAND on the machine, with
#                                  the root's top in $ROOT (to copy in and out)
#   debian_root_close WORK         removes WORK
# Each run mounts in a mount namespace of its own (the root, /proc, /dev and
# the X servers' socket folder), so nothing stays mounted when it ends.

DEBIAN_ROOT_CACHE=${PRAXI_DEBIAN_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/praxi912/debian-root}
DEBIAN_ROOT_MIRROR=${PRAXI_DEBIAN_MIRROR:-http://deb.debian.org/debian}

debian_root_prepare() {
  [ -x "$DEBIAN_ROOT_CACHE/usr/bin/apt-get" ] && return 0
  mkdir -p "$(dirname "$DEBIAN_ROOT_CACHE")"
  (
    # Two stages that prepare at once make it once.
    flock 9
    [ -x "$DEBIAN_ROOT_CACHE/usr/bin/apt-get" ] && exit 0
    tmp="$DEBIAN_ROOT_CACHE.tmp"
    rm -rf "$tmp"
    echo "making the clean Debian 12 root in $DEBIAN_ROOT_CACHE (once)"
    debootstrap --variant=minbase bookworm "$tmp" "$DEBIAN_ROOT_MIRROR" >"$tmp.log" 2>&1 ||
      { cat "$tmp.log"; exit 1; }
    # The suites an installed Debian 12 takes its packages from.
    cat >"$tmp/etc/apt/sources.list" <<SOURCES
deb $DEBIAN_ROOT_MIRROR bookworm main
deb $DEBIAN_ROOT_MIRROR bookworm-updates main
deb ${DEBIAN_ROOT_MIRROR%/debian}/debian-security bookworm-security main
SOURCES
    rm -f "$tmp.log"
    mv "$tmp" "$DEBIAN_ROOT_CACHE"
  ) 9>"$DEBIAN_ROOT_CACHE.lock"
}

debian_root_open() {  # WORK
  local work=$1
  mkdir -p "$work/root" "$work/upper" "$work/overlay-work"
  if unshare --mount --propagation private mount -t overlay overlay \
       -o "lowerdir=$DEBIAN_ROOT_CACHE,upperdir=$work/upper,workdir=$work/overlay-work" "$work/root" 2>/dev/null; then
    echo overlay >"$work/mode"
  else
    cp -a "$DEBIAN_ROOT_CACHE/." "$work/root/"
    echo copy >"$work/mode"
  fi
}

# shellcheck disable=SC2016  # the script below expands its own variables
_debian_root_enter='
  set -e
  work=$1 cache=$2 how=$3 command=$4
  root=$work/root
  if [ "$(cat "$work/mode")" = overlay ]; then
    mount -t overlay overlay -o "lowerdir=$cache,upperdir=$work/upper,workdir=$work/overlay-work" "$root"
  fi
  if [ "$how" = host ]; then
    ROOT=$root exec bash -c "$command"
  fi
  # Names and addresses as the machine itself resolves them.
  for file in /etc/resolv.conf /etc/hosts; do
    [ -e "$file" ] && cp -L "$file" "$root$file"
  done
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  if [ -d /tmp/.X11-unix ]; then
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  fi
  exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb ${DISPLAY:+DISPLAY=$DISPLAY} /bin/bash -c "$command"
'

debian_root_run() {  # WORK COMMAND
  unshare --mount --propagation private bash -c "$_debian_root_enter" debian-root "$1" "$DEBIAN_ROOT_CACHE" chroot "$2"
}

debian_root_host() {  # WORK COMMAND
  unshare --mount --propagation private bash -c "$_debian_root_enter" debian-root "$1" "$DEBIAN_ROOT_CACHE" host "$2"
}

debian_root_close() {  # WORK
  rm -rf "$1"
}
