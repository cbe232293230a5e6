#!/usr/bin/env bash
# A tool that cannot write its file must say so and leave no finished-looking
# file: run by CMakeLists.txt beside it, once per tool.
#
#   write_failures.sh SCRATCH FILES PROGRAM ARG...
#
# Every ARG has @DIR@ replaced by the folder to write into; FILES are the
# names the program writes there, separated by colons. Four ways to fail, each needing a non-zero status,
# a line "cannot write PATH: REASON" and no regular file left in the folder:
#   full      each file is a link to /dev/full (a device is written in place)
#   readonly  the folder has no write permission (see "As whom" below)
#   missing   the folder does not exist
#   limit     a file-size limit of 1 KiB: the tool itself must turn SIGXFSZ
#             into a failed write (EFBIG), or it dies without a word
# A control run first writes the files into a writable folder: they must be
# there and larger than the limit, so no case passes for a reason of its own.
#
# As whom: root ignores permission bits, so as root every run drops to the
# nobody user (setpriv, keeping only the right to search and read); as any
# other user the folder's mode is enough.
set -uo pipefail

scratch=$1
IFS=: read -r -a files <<<"$2"
shift 2
rm -rf "$scratch"
mkdir -p "$scratch"
chmod 755 "$scratch"

as=()
if [ "$(id -u)" = 0 ]; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # Searching and reading every folder, writing none of root's: the program
  # may sit below a folder only root can enter (a clone in /root). Where the
  # capability is not to be had (a container's bounding set), the control run
  # shows whether nobody reaches the program without it.
  search=(--inh-caps=+dac_read_search --ambient-caps=+dac_read_search)
  if "${as[@]}" "${search[@]}" true 2>/dev/null; then as+=("${search[@]}"); fi
fi

failures=0
fail() {
  echo "write failure test, $mode: $*" >&2
  failures=$((failures + 1))
}

# run DIR [PREFIX...]: the program with @DIR@ replaced, status in $status,
# stderr in $scratch/stderr.
run() {
  local dir=$1
  shift
  local args=()
  for arg in "${program[@]}"; do args+=("${arg//@DIR@/$dir}"); done
  "$@" "${as[@]}" "${args[@]}" >/dev/null 2>"$scratch/stderr"
  status=$?
}

# expect_refused DIR: non-zero status, the one line, no regular file in DIR.
expect_refused() {
  local dir=$1
  [ "$status" -ne 0 ] || fail "exit status 0"
  grep -q "^cannot write $dir/" "$scratch/stderr" || fail "no \"cannot write $dir/...\" line: $(head -c 300 "$scratch/stderr")"
  if [ -d "$dir" ]; then
    local left
    left=$(find "$dir" -type f)
    [ -z "$left" ] || fail "left behind: $left"
  fi
}

program=("$@")

mode=control
dir=$scratch/control
mkdir "$dir" && chmod 777 "$dir"
run "$dir"
[ "$status" -eq 0 ] || fail "status $status: $(head -c 300 "$scratch/stderr")"
for file in "${files[@]}"; do
  if [ ! -s "$dir/$file" ]; then
    fail "no $file"
  elif [ "$(stat -c %s "$dir/$file")" -le 1024 ]; then
    fail "$file is too small for the file-size limit"
  fi
done

mode=full
dir=$scratch/full
mkdir "$dir" && chmod 777 "$dir"
for file in "${files[@]}"; do ln -s /dev/full "$dir/$file"; done
run "$dir"
expect_refused "$dir"
for file in "${files[@]}"; do
  [ "$(readlink "$dir/$file")" = /dev/full ] || fail "the link $file to /dev/full was replaced"
done

mode=readonly
dir=$scratch/readonly
mkdir "$dir" && chmod 555 "$dir"
run "$dir"
expect_refused "$dir"

mode=missing
dir=$scratch/missing/folder
run "$dir"
expect_refused "$dir"
[ ! -e "$dir" ] || fail "the folder was created"

mode=limit
dir=$scratch/limit
mkdir "$dir" && chmod 777 "$dir"
run "$dir" bash -c 'ulimit -f 1; exec "$@"' limit
expect_refused "$dir"

exit $((failures > 0))
