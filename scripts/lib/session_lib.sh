# Shared steps of the real-window sessions; sourced, not run. The caller
# defines fail() and sets $pid (the program) and $wid (its window).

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
