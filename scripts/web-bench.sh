#!/usr/bin/env bash
# Measures the browser build against the native program on this machine and
# writes the "Browser" section of docs/PERFORMANCE.md (scripts/bench.sh keeps
# it when it rewrites the rest).
#
# Browser: the page in headless Chromium, RUNS sessions (default 5) with the
# test hook on but no hashing: performance.now() around each of the first 599
# frames, sleep taken out, and the page's times from navigation to the first
# present; the median session counts.
# Native: the headless runner over the same 600 frames, wall time less a
# one-frame run (start-up), per frame; it sleeps on a virtual clock, so what
# is left is the frames' own work.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
runs=${RUNS:-5}
source scripts/lib/preset.sh
build_preset release praxi912-runner
scripts/web.sh --build-only
(cd web && npm ci --no-audit --no-fund --silent)
node web/test/page.test.mjs --site build-web --bench "$runs" --figures build-web/web-figures.json
runner=build/tools/runner/praxi912-runner
native=()
for _ in $(seq "$runs"); do
  native+=("$(python3 - "$runner" <<'EOF'
import subprocess, sys, time
def run(frames):
    start = time.perf_counter()
    subprocess.run([sys.argv[1], "-n", str(frames)], check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start
one, many = run(1), run(600)
print("%.6f %.6f" % (one, (many - one) / 599))
EOF
)")
done
python3 - "$ROOT" "${native[@]}" <<'EOF'
import json, os, re, statistics, subprocess, sys, datetime
root = sys.argv[1]
native = [tuple(map(float, pair.split())) for pair in sys.argv[2:]]
figures = json.load(open(os.path.join(root, "build-web", "web-figures.json")))
runs, sizes = figures["runs"], figures["sizes"]
# The page's clock is coarse (0.1 ms), so a session's mean is its figure; the
# runner's per-frame time is a mean too.
browserMs = statistics.median(statistics.mean(r["frames"]) for r in runs)
browserMedian = statistics.median(statistics.median(r["frames"]) for r in runs)
times = {key: statistics.median(r[key] for r in runs) for key in ("ready", "firstPresent")}
times["clickToFirst"] = statistics.median(r["firstPresent"] - r["click"] for r in runs)
nativeMs = statistics.median(n[1] for n in native) * 1000
startMs = statistics.median(n[0] for n in native) * 1000
chromium = subprocess.run(["chromium", "--version"], capture_output=True, text=True).stdout.strip()
emcc = re.search(r"\d+\.\d+\.\d+", subprocess.run(["emcc", "--version"], capture_output=True, text=True).stdout).group(0)
commit = subprocess.run(["git", "describe", "--always", "--dirty"], capture_output=True, text=True, cwd=root).stdout.strip()
ratio = browserMs / nativeMs
md = ["## Browser", "",
      "Written by `scripts/web-bench.sh` (%s UTC, commit %s): %s, headless with `--disable-gpu`; %s, -O3, "
      "Asyncify. Native figures from the headless runner on the same machine in the same run." % (
          datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), commit, chromium, "Emscripten " + emcc), "",
      "| measure | figure | goal | result |", "|---|---|---|---|",
      "| time per frame, first 599 frames, browser (mean, median of %d sessions; median frame %.1f ms) | %.3f ms | | |" % (len(runs), browserMedian, browserMs),
      "| the same frames natively (runner, mean per frame, median of %d runs) | %.3f ms | | |" % (len(native), nativeMs),
      "| browser against native | %.2f × | ≤ 2 × | %s |" % (ratio, "met" if ratio <= 2 else "**missed**"),
      "| page load to first present (navigation start, the test's click included; median) | %.0f ms | ≤ 500 ms | %s |" % (
          times["firstPresent"], "met" if times["firstPresent"] <= 500 else "**missed**"),
      "| of which: navigation to ready (wasm compiled, runtime up) | %.0f ms | | |" % times["ready"],
      "| of which: click to first present (start-up, instrument bank on one thread) | %.0f ms | | |" % (
          times["clickToFirst"]),
      "| the page's own part: the two above, without the test's click latency | %.0f ms | ≤ 500 ms | %s |" % (
          times["ready"] + times["clickToFirst"], "met" if times["ready"] + times["clickToFirst"] <= 500 else "**missed**"),
      "| native: a whole runner process of one frame (start-up, two blank pauses, exit; median) | %.0f ms | | |" % startMs,
      "| PRAXI912.wasm | %d bytes (%.0f KiB) | | |" % (sizes["wasm"], sizes["wasm"] / 1024),
      "| PRAXI912.js | %d bytes (%.0f KiB) | | |" % (sizes["js"], sizes["js"] / 1024),
      "| PRAXI912.html | %d bytes | | |" % sizes["html"], "",
      "A browser frame is measured from one frame's key poll to the next, less the time the frame slept "
      "(the governor's sleep and the one-millisecond yield at the present), so it holds the drawing, the "
      "post-processing, the copy into the canvas and the music tick; the audio callback runs while the frame "
      "sleeps. The runner's frame also pulls its sound from the callback. The first 600 frames are the "
      "interlude and the warp grid, identical in both builds bit for bit.", ""]
path = os.path.join(root, "docs", "PERFORMANCE.md")
text = open(path).read()
section = "\n".join(md)
if re.search(r"^## Browser$", text, re.M):
    text = re.sub(r"^## Browser$.*?(?=^## |\Z)", lambda m: section + "\n", text, flags=re.M | re.S)
else:
    text = text.rstrip("\n") + "\n\n" + section + "\n"
open(path, "w").write(text.rstrip("\n") + "\n")
print(section)
EOF
