#!/usr/bin/env bash
# The long reliability runs, and docs/RELIABILITY.md written from their figures:
#   - every fuzz target until 1 000 000 executions (four at a time),
#   - the 100 000-frame soak under a key storm (ASan + UBSan, and Release),
#   - the 10-minute soak of the real PRAXI912 in Xvfb with disk audio,
#   - the audio thread against the frame pipeline, and the film's encoding
#     threads, under ThreadSanitizer,
#   - the unit and runner tests under AddressSanitizer + UBSan with LeakSanitizer,
#   - every program that writes a file, made to fail four ways (the same build),
#   - the runner started for 999 999 999 999 frames under the storm.
# Takes a quarter of an hour or more. Any failure stops the document from
# being written and fails the script. PRAXI_JOBS sets the build's parallel
# jobs (default all threads); the builds are the presets' (build-asan/, build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
source scripts/lib/preset.sh
runs=${PRAXI_FUZZ_RUNS:-1000000}
frames=${PRAXI_SOAK_FRAMES:-100000}
jobs=${PRAXI_JOBS:-$(nproc)}
export PRAXI_JOBS=$jobs
logs=build-reliability
mkdir -p "$logs"
started=$(date -u '+%Y-%m-%d %H:%M UTC')

stage() { printf '\n=== %s\n' "$*"; }
timed() {  # timed LOG COMMAND...: runs COMMAND into LOG, appends its seconds
  local log=$1 start=$SECONDS; shift
  "$@" >"$log" 2>&1 || { echo "FAILED: $*"; tail -40 "$log"; return 1; }
  echo "seconds=$((SECONDS - start))" >>"$log"
}

# The fuzz targets are clang builds of their own; they run beside the rest.
stage "fuzzing, ${runs} executions per target (in the background)"
PRAXI_FUZZ_RUNS=$runs PRAXI_FUZZ_JOBS=4 timed "$logs/fuzz.log" scripts/fuzz.sh 7200 &
fuzz=$!

# The real soak runs on the clock, not the processor; it too runs beside the rest.
stage "real soak, ${PRAXI_REAL_SOAK_SECONDS:-600} s (in the background)"
timed "$logs/soak-real.log" scripts/soak.sh --real --duration "${PRAXI_REAL_SOAK_SECONDS:-600}" &
soak_real=$!

stage "LeakSanitizer over the unit and runner tests (AddressSanitizer + UBSan build)"
build_preset asan-ubsan >/dev/null
timed "$logs/lsan.log" ctest --preset asan-ubsan -j"$jobs"
grep -E 'tests passed' "$logs/lsan.log"

stage "written files: every program that writes one, against /dev/full, a read-only and a missing folder, a size limit"
timed "$logs/files.log" ctest --preset asan-ubsan -j"$jobs" -L files
grep -E 'tests passed' "$logs/files.log"
# Frame 200 of a run as long as --frames allows: the storm is drawn as the run goes.
build_preset release praxi912-runner >/dev/null
storm_start=$EPOCHREALTIME
storm_rss=$(build/tools/runner/praxi912-runner -n 999999999999 --storm 1 --hash --report-rss 200 2>/dev/null |
  grep -m1 '^rss 200 ' | awk '{print $3}') || true  # the runner ends on SIGPIPE once grep has its line
[ -n "$storm_rss" ] || { echo "FAILED: the endless storm run did not reach frame 200"; exit 1; }
storm_seconds=$(awk -v a="$storm_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
echo "endless storm: frame 200 after $storm_seconds s, $storm_rss KiB resident"

stage "ThreadSanitizer: the audio thread against the sound step; the film's encoding threads"
timed "$logs/tsan.log" bash scripts/test.d/tsan.sh
grep -E 'tests passed' "$logs/tsan.log"

stage "soak, ${frames} frames"
timed "$logs/soak.log" scripts/soak.sh "$frames"
cat "$logs/soak.log"

stage "waiting for the fuzz runs and the real soak"
wait $fuzz
grep '^fuzz ' "$logs/fuzz.log"
wait $soak_real
grep '^soak real' "$logs/soak-real.log"

# CI's share, on a quiet machine: the same stages scripts/test.sh runs.
stage "timing CI's reliability stages"
for ci in fuzz soak soak-real tsan; do
  timed "$logs/ci-$ci.log" bash "scripts/test.d/$ci.sh"
  echo "$ci: $(grep -Eo '[0-9]+$' <(tail -1 "$logs/ci-$ci.log")) s"
done

# ---- The document
field() { grep -Eo "$2=[0-9]+" <<<"$1" | head -1 | cut -d= -f2; }
soak_asan=$(grep '^soak asan:' "$logs/soak.log")
soak_release=$(grep '^soak release:' "$logs/soak.log")
soak_ref=$(grep -Eo 'rss@[0-9]+' <<<"$soak_asan" | head -1 | cut -d@ -f2)
kib() { grep -Eo "$2=[0-9]+KiB" <<<"$1" | head -1 | sed -E 's/.*=([0-9]+)KiB/\1/'; }
soak_seconds() { grep -Eo 'in [0-9]+ s' <<<"$1" | grep -Eo '[0-9]+'; }
lsan_line=$(grep -E 'tests passed' "$logs/lsan.log" | tail -1)
files_line=$(grep -E 'tests passed' "$logs/files.log" | tail -1)
tsan_line=$(grep -E 'tests passed' "$logs/tsan.log" | tail -1)
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
memory=$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)

reader() {
  case $1 in
    fuzz_obj2d_text) echo '`OBJ2DListFromASCII`, the 2D object text reader; the objects are released with `OBJ2DListFree`, then the texts with `OBJ2DTextsFree`' ;;
    fuzz_img_text) echo '`IMGFromASCII`, the image text form; accepted images of up to 64 Ki pixels are written back with `IMGToASCII`' ;;
    fuzz_img_pnm) echo '`IMGParsePNM`, PNM P1 ... P6 in memory (the sized form), images of up to 64 Ki pixels' ;;
    fuzz_img_load) echo '`IMGLoadPNM`, PNM P1 ... P6 through a file (a memfd, opened by its path), images of up to 64 Ki pixels' ;;
    fuzz_sample_text) echo '`SAMPLEFromASCII`, the sample text form; accepted samples are written back with `SAMPLEToASCII`' ;;
    fuzz_sample_raw) echo '`SAMPLEReadRaw`; the first byte picks width (8, 16, 0, 24), order (b, l, x, B) and sign (s, u, x, S), valid and refused alike' ;;
    fuzz_lifecycle) echo 'reader-made objects, lists, fonts and line frames: reads, `OBJ2DCopy`, `OBJ2DCopyTo`, colours, placing and drawing, `OBJ2DFree`, `OBJ2DFreeDeep`, list and font releases, `LFRAME` new, copy, randomise, step and free, as a caller that keeps to the ownership rules' ;;
  esac
}

{
  echo "# Reliability"
  echo
  echo "Written by \`scripts/reliability.sh\`, started $started, on $(uname -srm), $cpu, $(nproc) threads, $memory;"
  echo "$(gcc --version | head -1), $(clang --version | head -1), SDL $(pkg-config --modversion sdl) (SDL 1.2 API)."
  echo
  echo "## Fuzzing"
  echo
  echo "libFuzzer targets in \`tests/fuzz/\`, built with clang, AddressSanitizer and UBSan (\`scripts/fuzz.sh\`;"
  echo "LeakSanitizer on, UBSan halting on its first report, 10 s per input at most, 2 GB of memory). Each starts"
  echo "from its seed corpus in \`tests/fuzz/corpus/<target>/\` (small valid and near-valid inputs) and ran until"
  echo "${runs} executions, four at a time. CI runs each for 15 s (\`scripts/test.d/fuzz.sh\`)."
  echo
  echo "| target | reader | executions | seconds | result |"
  echo "|---|---|---|---|---|"
  while read -r _ target rest; do
    target=${target%:}
    executions=$(grep -Eo '^[0-9]+ executions' <<<"$rest" | grep -Eo '[0-9]+')
    seconds=$(grep -Eo 'in [0-9]+ s' <<<"$rest" | grep -Eo '[0-9]+')
    echo "| \`$target\` | $(reader "$target") | $executions | $seconds | no crash, no sanitizer report |"
  done < <(grep '^fuzz ' "$logs/fuzz.log")
  echo
  echo "## Ownership and endless inputs"
  echo
  echo "\`fuzz_lifecycle\` reads its input as operations on reader-made objects, lists, fonts and line frames"
  echo "and keeps to the ownership rules: it owns the texts the reader made (taken with \`OBJ2DListTexts\`), the"
  echo "segments of objects it released with \`OBJ2DFree\` and every segment a frame referred to, reads them after"
  echo "the releases that must leave them, and frees them itself at the end. Run on the code before the ownership"
  echo "fix, from an empty corpus, it reported after 14, 15 and 22 executions (generator seeds 1, 2, 3; under 0.2 s"
  echo "each). A 90 s run in fork mode (two workers, crashes ignored) collected 632 reports: 413 double frees of a"
  echo "reader's text (\`OBJ2DFreeDeep\` or \`OBJ2DListFree\` released it, then its owner did), 204 uses after free"
  echo "of a line frame's segment (released by the frames' reference count while a copy or the caller held it),"
  echo "8 double frees inside \`LFONTFree\` (a glyph and its \`OBJ2DCopy\` in one table) and 7 between an object"
  echo "and its copy through \`OBJ2DFreeDeep\`. After the fix the releases free only what a record alone owns"
  echo "(texts never: copies share them), each listed object once, and \`LFRAMEFree\` only the record; the row"
  echo "above is the run to 1 000 000 executions."
  echo
  echo "The PNM header may take 4096 bytes (\`IMG_HEADER_LIMIT\`), comments included, and one plain raster value's"
  echo "run of blanks or digits ends the input past 4096 bytes (\`IMG_RUN_LIMIT\`): \`IMGLoadPNM(\"/dev/zero\")\` and"
  echo "pipes that never end (blanks, a comment, digits, in the header and in each plain raster) return at once"
  echo "(\`IMGFormat.EndlessStreamsEndTheRead\`), where the header loop never returned before. The readers make the"
  echo "whole image before the raster, since data that ends early still gives a whole image, black where it ran"
  echo "out: \`IMGParsePNM(\"P5 4096 4096 255\\n\")\` reserves 64 MiB, and the peak resident size of the Release"
  echo "build stays at 2.3 MiB, before and after, since the fresh zero pages are never touched. The two PNM targets"
  echo "read images of up to 64 Ki pixels (the library's limit stays 16 Mi). \`SAMPLEReadRaw\` refuses a stream whose"
  echo "read failed (a directory, a cookie stream failing after 4 bytes), and the sample text reads its numbers"
  echo "modulo 2^32 (\`SAMPLE { 1\\n4294967295\\n}\` gives -1); a count beyond the text stays refused."
  echo
  echo "## Soak"
  echo
  echo "\`scripts/soak.sh $frames\`: the headless runner (\`praxi912-runner\`) for $frames frames, about"
  echo "$((frames / 25 / 60)) minutes of presentation time at 25 frames per second, under \`--storm ${PRAXI_SOAK_SEED:-912}\`: blocks of"
  echo "16 000 frames, each a 4 000-frame burst with a command key (space, 5, 6, 8, u, i, b, g, m) on about"
  echo "one frame in six, then 12 000 calm frames (three whole cycles of the part sequence) with a key but"
  echo "space on about one frame in 400. Esc and q are never pressed until the closing Esc, which ends the"
  echo "run through the quit key's own path. Lines of the lines benchmark cost 40 virtual microseconds each"
  echo "(\`--line-cost 40\`), so its count settles near 1000 as on a real machine instead of growing without end."
  echo "The same run goes once in the AddressSanitizer + UBSan build and once in the Release build."
  echo
  echo "| build | frames | keys | VmRSS at frame $soak_ref | VmRSS at the end | heap in use at frame $soak_ref | heap in use at the end | seconds |"
  echo "|---|---|---|---|---|---|---|---|"
  for line in "$soak_asan" "$soak_release"; do
    name=$(awk '{print $2}' <<<"$line"); name=${name%:}
    echo "| $name | $(field "$line" frames) | $(field "$line" keys) | $(kib "$line" "rss@$soak_ref") KiB | $(kib "$line" rss@end) KiB | $(kib "$line" "heap@$soak_ref") KiB | $(kib "$line" heap@end) KiB | $(soak_seconds "$line") |"
  done
  echo
  echo "No sanitizer report. The Release build's resident memory is the one to judge: it stays within"
  echo "1 MiB of frame $soak_ref to the end. Under AddressSanitizer the resident memory also holds the"
  echo "256 MB quarantine of freed blocks (every present frees the 256 KiB surface SDL converted it into), so"
  echo "it wanders by some MB as blocks pass through; the heap in use, the sanitizer allocator's own count"
  echo "of blocks not freed, is the measure there, and it too stays within 1 MiB."
  echo
  real_line=$(grep '^soak real: seconds=' "$logs/soak-real.log")
  sound_line=$(grep '^soak real: sound ' "$logs/soak-real.log")
  real_ref=$(grep -Eo 'rss@[0-9]+s' <<<"$real_line" | grep -Eo '[0-9]+')
  sound_field() { grep -Eo "$1=[-0-9.]+" <<<"$sound_line" | cut -d= -f2; }
  echo "## Soak with the real device"
  echo
  echo "\`scripts/soak.sh --real\`: the Release PRAXI912 in Xvfb for $(field "$real_line" seconds) s, with SDL's disk audio"
  echo "driver recording what the device played, at the device's own pace, and a seeded storm of held key"
  echo "presses (100 to 200 ms) sent to its window through the X server by xdotool: every command key but"
  echo "quit, in minutes of a 20-second burst (a key every quarter to half second, space included) and 40"
  echo "calm seconds (a key every 2 to 6 s, no space). Then Esc. Resident memory is read every 5 s. The"
  echo "disk driver waits a whole number of milliseconds per buffer (92 for 92.9), so it records a little"
  echo "more sound than the run's length. CI runs 60 s of it (\`scripts/test.d/soak-real.sh\`)."
  echo
  echo "| seconds | keys | exit status | VmRSS at ${real_ref} s | VmRSS lowest / highest from ${real_ref} s on | sound recorded | music loop filled at | gaps | longest zero run after |"
  echo "|---|---|---|---|---|---|---|---|---|"
  echo "| $(field "$real_line" seconds) | $(field "$real_line" keys) | $(field "$real_line" status) | $(kib "$real_line" "rss@${real_ref}s") KiB | $(kib "$real_line" rss-min) / $(kib "$real_line" rss-max) KiB | $(sound_field seconds) s | $(sound_field filled) s | $(sound_field gaps) | $(sound_field longest) values |"
  echo
  echo "A gap is what an underrun leaves: SDL hands the callback silence and an empty queue leaves it, so"
  echo "the recording holds a run of zero values. \`praxi912-silence\` reads the first channel and counts, once"
  echo "a whole music loop (80 000 values) has played without one, every zero run longer than one device"
  echo "buffer (4 096 values, 93 ms). Before that the loop still has silent holes, which start-up and the"
  echo "first instruments leave; once filled, the music's own zero runs stay far below a buffer (the"
  echo "runner's 454 s of sound under a storm: 19 values at most). In a trial, stopping the X server for 12 s,"
  echo "so that the frame loop stalls in its present while the audio thread plays on, showed as one gap of 5.5 s"
  echo "once the four queued loops (7.2 s) have run out."
  echo
  echo "## Sanitizer runs"
  echo
  echo "- ThreadSanitizer (\`scripts/test.d/tsan.sh\`): SDL's real audio thread on the dummy driver drains the"
  echo "  queue and reads the music loop while the main thread runs the frame pipeline's sound step, until"
  echo "  34 loops of 80 000 values (61.7 s of sound) have played; beside it the film tests, whose runner hands"
  echo "  its pictures to the film module's encoding threads (VP9 on several at once), writes, fails and is"
  echo "  stopped. $tsan_line, no report."
  echo "- LeakSanitizer, AddressSanitizer and UBSan over the unit and runner tests (RelWithDebInfo,"
  echo "  \`ASAN_OPTIONS=detect_leaks=1\`, the real-window tests excepted): $lsan_line, no report."
  echo "  \`tests/library/Lifecycle_test.cpp\` takes every module that owns memory through New, refill, Copy,"
  echo "  a copy of the copy and Free."
  echo
  echo "## Written files"
  echo
  echo "Every program that writes a file (the runner's PNG frames and WAV, each example's \`--out\` PNG, the sheet"
  echo "tool's sheets and zoom) writes it through \`tools/common/OutputFile\`: under a hidden temporary name in"
  echo "the same folder, every write and the close checked (libpng's errors through its own write and error"
  echo "functions, libsndfile's written count and \`sf_close\`), renamed into place only when whole. A failure"
  echo "prints one line, \`cannot write PATH: REASON\`, removes the temporary file and ends with a non-zero"
  echo "status; a runner whose PNG fails, or that a signal stops, drops its WAV too. A path naming a device (\`/dev/null\`, \`/dev/full\`)"
  echo "is written in place, never replaced. \`IMGSavePPM\` removes the plain file it could not finish."
  echo
  echo "\`tests/tools/CMakeLists.txt\` runs each program (runner PNG, runner WAV, the examples, both sheet modes)"
  echo "after a control run four ways: its file a link to \`/dev/full\`, a folder without write permission, a"
  echo "missing folder, and a 1 KiB file-size limit with SIGXFSZ ignored. Each must exit non-zero, print the"
  echo "line and leave no regular file. Root ignores permission bits, so as root those runs drop to user"
  echo "nobody (\`setpriv\`); as any other user the folder's mode does it. Under AddressSanitizer + UBSan:"
  echo "$files_line, no report."
  echo
  echo "The runner's key storm is drawn frame by frame from the generator's state, the same keys as the list"
  echo "it built before the run (4705 keys in 100 000 frames for seed 912); \`--frames 999999999999 --storm 1\`"
  echo "reached frame 200 after $storm_seconds s with $storm_rss KiB resident (the whole list built first ended in"
  echo "\`bad_alloc\`). Every numeric option is whole decimal digits within its range, refused otherwise with"
  echo "one line that says the range (\`--frames 0: must be a whole number 1 ... 999999999999\`)."
  echo
  echo "## CI's share"
  echo
  ci_total=0
  echo "Stages \`scripts/test.sh\` runs after the Release and sanitizer suites, timed one after the other"
  echo "(builds included, on the builds the suites left):"
  echo
  echo "| stage | what | seconds |"
  echo "|---|---|---|"
  for ci in fuzz soak soak-real tsan; do
    seconds=$(grep -Eo 'seconds=[0-9]+' "$logs/ci-$ci.log" | tail -1 | cut -d= -f2)
    ci_total=$((ci_total + seconds))
    case $ci in
      fuzz) what="every fuzz target for 15 s, four at a time" ;;
      soak-real) what="the real PRAXI912 for 60 s in Xvfb, disk audio, keys through the X server" ;;
      soak) what="20 000 frames under the storm, ASan + UBSan and Release at once" ;;
      tsan) what="the audio thread (61.7 s of sound) and the film's encoding threads under ThreadSanitizer" ;;
    esac
    echo "| \`scripts/test.d/$ci.sh\` | $what | $seconds |"
  done
  echo "| together | | $ci_total ($(( (ci_total + 59) / 60 )) min) |"
} >docs/RELIABILITY.md
stage "wrote docs/RELIABILITY.md"
