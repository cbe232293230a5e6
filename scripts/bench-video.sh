#!/usr/bin/env bash
# Measures filming and writes the "Video" section of docs/PERFORMANCE.md:
# on one core (taskset -c $CORE, default 0), video_bench's frames a second for
# every format at scale 1 and 4 and the time to film one whole cycle with
# scripts/video.sh's settings (.mp4 and .webm at scale 4, .mkv at scale 1),
# wall and CPU; then the .mp4 and .webm of the same cycle on all the cores
# it may use (the encoders' own threads; the .webm three times, its median
# run in the table), with their sizes and their worst frame's PSNR against
# the lossless .mkv. The WebM goal is judged on all the cores: at least 5 x
# real time, and no bigger than the .mp4 of the same run.
#   scripts/bench-video.sh       (in build-bench/, the bench preset's folder)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --bench
build=build-bench
core=${CORE:-0}
source scripts/lib/preset.sh
build_preset bench video_bench praxi912-runner
runner="$build/tools/runner/praxi912-runner"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

taskset -c "$core" "$build/bench/video_bench" --benchmark_format=json >"$scratch/bench.json"
frames=$("$runner" --cycles 1 --list-parts | awk '$1 == "part" { n = $2 } END { print n }')
for film in "mp4 4" "webm 4" "mkv 1"; do
  read -r extension scale <<<"$film"
  /usr/bin/time -f "%e %U %S" -o "$scratch/$extension.time" taskset -c "$core" "$runner" --frames "$frames" \
    --scale "$scale" --video "$scratch/cycle.$extension" 2>"$scratch/$extension.line" >/dev/null
  [ "$extension" = mkv ] || rm -f "$scratch/cycle.$extension"
done
# The same films on every core, kept for their sizes and their look; the
# .webm, whose speed is the goal, three times.
for run in mp4:1 webm:1 webm:2 webm:3; do
  extension=${run%:*}
  /usr/bin/time -f "%e %U %S" -o "$scratch/$extension.all.time.${run#*:}" "$runner" --frames "$frames" \
    --scale 4 --video "$scratch/all.$extension" 2>"$scratch/$extension.all.line" >/dev/null
  stat -c %s "$scratch/all.$extension" >"$scratch/$extension.all.size"
done
# Each film's frames against the lossless one enlarged as the runner enlarges
# (nearest neighbour), in RGB; both at once, one core each.
for extension in mp4 webm; do
  taskset -c "$core" ffmpeg -nostdin -hide_banner -loglevel error -i "$scratch/all.$extension" -i "$scratch/cycle.mkv" \
    -lavfi "[1:v]scale=iw*4:ih*4:flags=neighbor,format=rgb24[lossless];[0:v]format=rgb24[film];[film][lossless]psnr=shortest=1:stats_file=$scratch/$extension.psnr" \
    -f null - &
done
wait

python3 - "$scratch" "$frames" "$core" <<'PY'
import json, math, os, sys
scratch, frames, core = sys.argv[1], int(sys.argv[2]), sys.argv[3]
bench = {b["name"].split("/min_time")[0]: b for b in json.load(open(os.path.join(scratch, "bench.json")))["benchmarks"]}
load = open("/proc/loadavg").read().split()[0]
md = ["## Video", "",
      "Written by `scripts/bench-video.sh`, first on one core (`taskset -c %s`; the encoders' own threads share it), "
      "load average %s when it ran. Film frames a second from `video_bench`: pictures of the warp grid, each "
      "held for two film frames as at 25 frames a second, with their sound; real time." % (core, load), "",
      "| format | scale 1 (256 × 256) | scale 4 (1024 × 1024) |", "|---|---|---|"]
for ext in ("mp4", "webm", "mkv"):
    row = []
    for scale in (1, 4):
        b = bench.get("BM_Film.%s/%d" % (ext, scale))
        row.append("%.0f frames/s" % b["items_per_second"] if b else "n/a")
    md.append("| .%s | %s | %s |" % (ext, row[0], row[1]))
md += ["", "Whole cycle (%d frames of the presentation), filmed by the runner:" % frames, "",
       "| film | length | wall time | CPU time | × real time (wall) | × real time (CPU) |", "|---|---|---|---|---|---|"]
goal = None
for ext, scale in (("mp4", 4), ("webm", 4), ("mkv", 1)):
    wall, user, system = map(float, open(os.path.join(scratch, ext + ".time")).read().split()[-3:])
    length = frames * 0.04  # every routine of a cycle runs at 25 frames a second
    md.append("| .%s, scale %d | %.1f s | %.1f s | %.1f s | %.1f × | %.1f × |" % (
        ext, scale, length, wall, user + system, length / wall, length / (user + system)))
    if ext == "mp4":
        goal = (length / wall, length / (user + system))
        mp4Wall = wall
md += ["", "Goal: a whole cycle at scale 4 in .mp4 at least 5 × faster than real time on one core: %.1f × (wall), "
       "%.1f × (CPU): **%s**." % (goal[0], goal[1], "met" if goal[0] >= 5 else "missed")]

if goal[0] < 5:
    filmFrames = frames * 2
    md += ["", "What bounds it: the film has %d frames of 1024 × 1024 (each picture held for two); the run costs "
           "%.1f ms a film frame, where 5 × needs %.1f ms. About three quarters of it is libx264 itself at its "
           "fastest preset (ultrafast, tune animation; perf), a held picture costing it about half a new one; "
           "the rest is the AAC encoder, libswscale's conversion and the presentation." % (
               filmFrames, 1000 * mp4Wall / filmFrames, 1000 * frames * 0.04 / 5 / filmFrames)]

def worstFrame(ext):
    """The worst frame's PSNR (RGB, all three channels) and the PSNR of the mean error."""
    mse = [float(dict(kv.split(":") for kv in line.split())["mse_avg"])
           for line in open(os.path.join(scratch, ext + ".psnr"))]
    db = lambda m: "lossless" if m == 0 else "%.2f dB" % (10 * math.log10(255 * 255 / m))
    return db(max(mse)), db(sum(mse) / len(mse)), len(mse)

def allCoreRuns(ext):
    """(wall, CPU) of each run on all the cores, by wall time."""
    runs = []
    for name in sorted(os.listdir(scratch)):
        if name.startswith(ext + ".all.time."):
            wall, user, system = map(float, open(os.path.join(scratch, name)).read().split()[-3:])
            runs.append((wall, user + system))
    return sorted(runs)

cores = len(os.sched_getaffinity(0))
md += ["", "The same cycle at scale 4 on all %d cores it may use (the encoders' own threads; the .webm's median of "
       "three runs), each film against the lossless .mkv above, enlarged 4 × (nearest neighbour) and compared in "
       "RGB:" % cores,
       "", "| film | wall time | CPU time | × real time (wall) | size | worst frame's PSNR | PSNR of the mean error | frames |",
       "|---|---|---|---|---|---|---|---|"]
films = {}
for ext in ("mp4", "webm"):
    runs = allCoreRuns(ext)
    wall, cpu = runs[len(runs) // 2]
    size = int(open(os.path.join(scratch, ext + ".all.size")).read())
    worst, mean, count = worstFrame(ext)
    films[ext] = (length / wall, size)
    md.append("| .%s | %.1f s | %.1f s | %.1f × | %.1f MB | %s | %s | %d |" % (
        ext, wall, cpu, length / wall, size / 1e6, worst, mean, count))
webmRuns = allCoreRuns("webm")
md += ["", "The .webm's three runs: %s s wall (min / median / max), %s × real time." % (
    " / ".join("%.1f" % w for w, _ in webmRuns), " / ".join("%.1f" % (length / w) for w, _ in reversed(webmRuns)))]
webmSpeed, webmSize = films["webm"]
met = webmSpeed >= 5 and webmSize <= films["mp4"][1]
md += ["", "Goal: a whole cycle at scale 4 in .webm at least 5 × faster than real time on all the machine's cores, "
       "and no bigger than the .mp4 of the same run at a comparable look (PSNR above): %.1f ×, %.1f MB against "
       "%.1f MB: **%s**." % (webmSpeed, webmSize / 1e6, films["mp4"][1] / 1e6, "met" if met else "missed")]
md += ["", "How: libvpx's VP9 encoder takes one picture at a time and keeps about four cores busy, so the film is cut "
       "into segments of one key frame interval (128 frames), each encoded from its key frame by an encoder of its "
       "own, up to three at once (a quarter of the cores each, at most eight threads); the runner's thread only "
       "draws and hands the pictures over, and the packets go to the muxer in order."]
if webmSpeed < 5:
    md += ["", "What bounds it: the encoders side by side, each waiting on its own last rows of 64-pixel blocks; on "
           "fewer than twelve cores fewer of them run at once (one on fewer than eight)."]
path = "docs/PERFORMANCE.md"
text = open(path).read() if os.path.exists(path) else "# Performance\n"
section = "\n".join(md) + "\n\n"
if "\n## Video\n" in text:
    start = text.index("\n## Video\n") + 1
    end = text.find("\n## ", start + 1)
    text = text[:start] + section + (text[end + 1:] if end >= 0 else "")
else:
    at = text.find("\n## Every benchmark")
    text = text[:at + 1] + section + text[at + 1:] if at >= 0 else text.rstrip("\n") + "\n\n" + section
open(path, "w").write(text)
print("wrote the Video section of " + path)
PY
