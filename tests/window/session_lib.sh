# Shared steps of the real-window sessions; sourced, not run. The caller
# defines fail() and sets $pid (the program) and $wid (its window).

# An Xvfb of its own: the server picks a free display number itself and
# writes it to -displayfd once it takes connections, so servers started side
# by side, or next to other X servers, never race for a number. Sets DISPLAY
# and $xvfb_pid; false (with Xvfb's log on standard error) when no server
# came up within 10 seconds.
xvfb_start() {  # [screen, default 1024x768x24: a 32-bit screen for SDL]
  local number log
  number=$(mktemp) log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$number" >"$log" 2>&1 &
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
  export DISPLAY=":$(cat "$number")"
  rm -f "$number" "$log"
}

# Ends the server xvfb_start started, if it still runs.
xvfb_stop() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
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

# A key held long enough for the program's once-a-frame poll to see it
# down before it goes up again.
press() {
  xdotool keydown --window "$wid" "$1" && sleep 0.15 && xdotool keyup --window "$wid" "$1" 2>/dev/null
}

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
