#!/usr/bin/env bash
# Without a display SDL 1.2 over SDL2 falls back to its offscreen driver,
# where nobody could see an example or quit it: each must say so in one line
# of its own and end with status 1.
#
#   without_display.sh PROGRAM...
set -uo pipefail
status=0
for program in "$@"; do
  name=$(basename "$program")
  # SDL's search for a video driver leaves allocations LeakSanitizer cannot
  # attribute; leaks are not what this checks.
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 \
    timeout 10 "$program" 2>&1 >/dev/null)
  code=$?
  # SDL may add lines of its own about the drivers it tried.
  ours=$(grep -c ': the 256 x 256 window could not be opened: ' <<<"$output")
  if [ "$code" = 1 ] && [ "$ours" = 1 ]; then
    echo "$name without a display: $(grep ': the 256 x 256 window' <<<"$output")"
  else
    echo "$name without a display: status $code and $ours lines of its own, not 1 and 1:" >&2
    echo "$output" >&2
    status=1
  fi
done
exit $status
