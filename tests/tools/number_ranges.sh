#!/usr/bin/env bash
# The number options of the tools beside the runner (whose own table is in
# RunnerOptions_test): each at both ends of its range is taken, and just past
# either end is refused with the one line and status 2.
#
#   number_ranges.sh SILENCE EXAMPLE SCRATCH
set -uo pipefail
silence=$1 example=$2 scratch=$3
mkdir -p "$scratch"
recording=$scratch/empty.raw
: >"$recording"

failures=0
# check NAME OPTION MIN MAX TAKE_MAX PROGRAM ARGS...: TAKE_MAX 0 where a run at the maximum would not end.
check() {
  local name=$1 option=$2 min=$3 max=$4 take_max=$5
  shift 5
  local value status err
  local takes=("$min")
  [ "$take_max" = 1 ] && takes+=("$max")
  for value in "${takes[@]}"; do
    "$@" "$option" "$value" >/dev/null 2>"$scratch/err"
    status=$?
    [ "$status" != 2 ] || { echo "$name $option $value refused: $(cat "$scratch/err")"; failures=$((failures + 1)); }
  done
  local past=($((max + 1)))
  [ "$min" -gt 0 ] && past+=($((min - 1)))
  for value in "${past[@]}"; do
    "$@" "$option" "$value" >/dev/null 2>"$scratch/err"
    status=$?
    err=$(cat "$scratch/err")
    [ "$status" = 2 ] && [ "$err" = "$name: $option $value: must be a whole number $min ... $max" ] ||
      { echo "$name $option $value: status $status, \"$err\""; failures=$((failures + 1)); }
  done
}

check praxi912-silence --channels 1 8 1 "$silence" "$recording"
check praxi912-silence --rate 1 384000 1 "$silence" "$recording"
check praxi912-silence --buffer 1 16777216 1 "$silence" "$recording"
check praxi912-silence --loop 1 268435456 1 "$silence" "$recording"
example_name=$(basename "$example")
check "$example_name" --frames 1 2147483647 0 "$example" --out "$scratch/example.png"
exit $((failures > 0))
