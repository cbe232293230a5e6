# Shared steps of the real-window sessions; sourced, not run. The caller
# defines fail() and sets $pid (the program) and $wid (its window).

# An Xvfb of its own: the server picks a free display number itself and
# writes it to -displayfd once it takes connections, so servers started side
# by side, or next to other X servers, never race for a number. -noreset: a
# server that resets as its last client leaves may turn the next one away.
# Sets DISPLAY, $xvfb_pid and $xvfb_log (its log, kept until xvfb_stop); false
# (with Xvfb's log on standard error) when no server came up within 10 seconds.
xvfb_start() {  # [screen, default 1024x768x24: a 32-bit screen for SDL]
  local number log
  number=$(mktemp) log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$number" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^[0-9][0-9]*$' "$number" && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q '^[0-9][0-9]*$' "$number"; then
    echo "Xvfb did not start:" >&2
    cat "$log" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$number" "$log"
    return 1
  fi
  DISPLAY=":$(cat "$number")"
  export DISPLAY
  rm -f "$number"
  xvfb_log=$log
}

# Ends the server xvfb_start started, if it still runs.
xvfb_stop() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$xvfb_log"
  xvfb_pid= xvfb_log=
}

# For a failure's line: nothing while the server runs, else that it ended and
# the last of its log.
xvfb_gone() {
  [ -n "${xvfb_pid:-}" ] && ! kill -0 "$xvfb_pid" 2>/dev/null || return 0
  printf '; the X server ended: %s' "$(tail -n 3 "$xvfb_log" 2>/dev/null | tr '\n' ' ')"
}

# The classic SDL 1.2.15 (Debian's libsdl1.2debian), which the window tests
# load in place of the SDL 1.2 the build links through LD_LIBRARY_PATH. It is
# downloaded with apt-get and unpacked with dpkg-deb once, into a cache
# outside the clone, and never installed. Prints the folder that holds its
# libSDL-1.2.so.0; false, saying why on standard error, when there is none.
classic_sdl() {
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/praxi912
  local dir=$cache/sdl-1.2.15 work lib version
  lib=$(find "$dir" -name libSDL-1.2.so.0 2>/dev/null | head -n 1)
  if [ -z "$lib" ]; then
    mkdir -p "$cache" && work=$(mktemp -d "$cache/.sdl-1.2.15.XXXXXX") || return 1
    # A fresh machine may have no package lists yet.
    if ! (cd "$work" && apt-get download libsdl1.2debian) >"$work/log" 2>&1 &&
       ! { [ "$(id -u)" -eq 0 ] && apt-get update -q && (cd "$work" && apt-get download libsdl1.2debian); } >>"$work/log" 2>&1; then
      echo "apt-get download libsdl1.2debian failed:" >&2
      cat "$work/log" >&2
      rm -rf "$work"
      return 1
    fi
    version=$(dpkg-deb -f "$work"/libsdl1.2debian_*.deb Version)
    if [[ $version != 1.2.15* ]] || ! dpkg-deb -x "$work"/libsdl1.2debian_*.deb "$work/root"; then
      echo "libsdl1.2debian $version: not the classic SDL 1.2.15, or it would not unpack" >&2
      rm -rf "$work"
      return 1
    fi
    rm -f "$work"/*.deb "$work/log"
    # Tests started side by side may both unpack it; the first one's stays.
    mv -T "$work" "$dir" 2>/dev/null || rm -rf "$work"
    lib=$(find "$dir" -name libSDL-1.2.so.0 | head -n 1)
  fi
  [ -n "$lib" ] || { echo "no libSDL-1.2.so.0 in $dir" >&2; return 1; }
  # What it links must be installed (scripts/setup.sh installs libcaca0).
  if ldd "$lib" | grep -q 'not found'; then
    echo "the classic SDL 1.2 misses libraries:" >&2
    ldd "$lib" | grep 'not found' >&2
    return 1
  fi
  dirname "$lib"
}

# True when process PID runs on the libSDL-1.2 of FOLDER (empty: any), so a
# library search that ignored LD_LIBRARY_PATH cannot pass unseen.
runs_on_sdl() {  # pid folder
  [ -z "$2" ] || grep -qF "$2/libSDL-1.2.so" "/proc/$1/maps"
}

# Lit pixels make the mean of the cropped screenshot greater than 0.
mean_of() {  # file geometry
  convert "$1" -crop "$2" +repage -format '%[fx:mean]' info:
}

# Screenshots into FILE until AREA shows a first lit picture (the group-name
# letters: start-up is over), or for at most 5 seconds.
wait_for_picture() {  # file area
  for _ in $(seq 1 25); do
    import -window root "$1"
    [ "$(mean_of "$1" "$2")" != 0 ] && return
    sleep 0.2
  done
}

# KEY held on WINDOW long enough for a program's once-a-frame poll to see it
# down before it goes up again. xdotool presses through XTEST when the window
# has the focus, so the server holds the key down; should the program have
# quit on the press, its window is gone and the key goes up through XTEST
# alone, or the next program would start with it held (and quit on an Esc).
hold_key() {  # WINDOW KEY
  xdotool keydown --window "$1" "$2" || return
  sleep 0.15
  xdotool keyup --window "$1" "$2" 2>/dev/null || xdotool keyup "$2"
}
press() { hold_key "$wid" "$1"; }

# The program must end with STATUS within SECONDS of the request.
expect_end() {  # status seconds what
  local expected=$1 seconds=$2 what=$3
  for _ in $(seq 1 $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running $seconds s after $what"
  wait "$pid"
  local status=$?
  [ "$status" = "$expected" ] || fail "exit status $status after $what, not $expected"
}

# Esc, then the program must end with status 0 within 5 seconds.
quit_with_escape() {
  press Escape
  expect_end 0 5 Esc
}
