#!/usr/bin/env bash
# Measures the browser build against the native program on this machine and
# writes the "Browser" section of docs/PERFORMANCE.md (scripts/bench.sh keeps
# it when it rewrites the rest).
#
# Both sides time the same 599 frames (the interlude and the warp grid, bit
# for bit the same pictures) the same way: inside the process, from one
# frame's key poll to the next, sleep taken out, so a frame holds its
# drawing, the post-processing, the present's copy and the music tick.
# Browser: the page in headless Chromium, RUNS sessions (default 5) of each
# program (SIMD, and plain with SIMD hidden from the page), the test hook on
# but no hashing; the present's copy into the page's canvas (putImageData)
# timed on its own. Native: praxi912-frametimes, three sessions after each
# browser SIMD session (each takes a fraction of a second), so both sides
# meet the same load, headless on the virtual clock (no frame sleeps),
# pinned to core CORE (default the one most idle over a second before the
# run): a process that moves between cores, or shares a busy one, varies by
# a third from run to run. A session's figure is its mean frame; each side
# reports the min / median / max of its sessions, and the ratio compares the
# medians.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
runs=${RUNS:-5}
# The core with the most idle time over one second, from /proc/stat.
idlest_core() {
  python3 -c '
import time
def idle():
    cores = {}
    for line in open("/proc/stat"):
        name, *ticks = line.split()
        if name.startswith("cpu") and name != "cpu":
            cores[int(name[3:])] = int(ticks[3]) + int(ticks[4])  # idle + iowait
    return cores
before = idle(); time.sleep(1); after = idle()
print(max(after, key=lambda c: after[c] - before.get(c, 0)))'
}
source scripts/lib/preset.sh
build_preset release praxi912-runner praxi912-frametimes
scripts/web.sh --build-only
(cd web && npm ci --no-audit --no-fund --silent)
core=${CORE:-$(idlest_core)}
node web/test/page.test.mjs --site build-web --bench "$runs" --figures build-web/web-figures.json \
  --frametimes build/tools/frametimes/praxi912-frametimes --core "$core"
python3 - "$ROOT" "$core" <<'EOF'
import datetime, json, os, re, statistics, subprocess, sys
root, core = sys.argv[1], sys.argv[2]
figures = json.load(open(os.path.join(root, "build-web", "web-figures.json")))
runs, sizes = figures["runs"], figures["sizes"]

def spread(values):
    return min(values), statistics.median(values), max(values)

def cell(values, unit="ms", digits=3):
    lo, mid, hi = spread(values)
    return "%.*f / **%.*f** / %.*f %s" % (digits, lo, digits, mid, digits, hi, unit)

native = [statistics.mean(frames) for frames in figures["native"]]
by_program = {p: [r for r in runs if r["program"] == p] for p in ("simd", "plain")}
browser = {p: [statistics.mean(r["frames"]) for r in rs] for p, rs in by_program.items()}
present = [sum(r["puts"]) / len(r["frames"]) for r in by_program["simd"]]
share = [sum(r["puts"]) / sum(r["frames"]) * 100 for r in by_program["simd"]]
simd = by_program["simd"]
times = {key: statistics.median(r[key] for r in simd) for key in ("ready", "firstPresent")}
times["clickToFirst"] = statistics.median(r["firstPresent"] - r["click"] for r in simd)
nativeMs = statistics.median(native)
ratio = {p: statistics.median(v) / nativeMs for p, v in browser.items()}
# Steady: the middle half of the sessions (quartiles) within 10 % of their
# median; on a shared machine a stray session lands farther off.
quartiles = statistics.quantiles(native, n=4)
steady = max(abs(quartiles[0] / nativeMs - 1), abs(quartiles[2] / nativeMs - 1)) * 100
chromium = subprocess.run(["chromium", "--version"], capture_output=True, text=True).stdout.strip()
emcc = re.search(r"\d+\.\d+\.\d+", subprocess.run(["emcc", "--version"], capture_output=True, text=True).stdout).group(0)
commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True, cwd=root).stdout.strip()
load = open("/proc/loadavg").read().split()[0]
met = lambda ok: "met" if ok else "**missed**"
kib = lambda n: "%d bytes (%.0f KiB)" % (n, n / 1024)
md = ["## Browser", "",
      "Written by `scripts/web-bench.sh` (%s UTC, commit %s, load average %s as it ended): %s, headless with "
      "`--disable-gpu`; Emscripten %s, -O3, Asyncify. Native figures from `praxi912-frametimes` on the same "
      "machine in the same run." % (datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), commit, load, chromium, emcc), "",
      "Each figure is min / **median** / max over the sessions; a session's figure is its mean frame over "
      "frames 1 … 599.", "",
      "| measure | figure | goal | result |", "|---|---|---|---|",
      "| browser, SIMD program (%d sessions) | %s | | |" % (len(browser["simd"]), cell(browser["simd"])),
      "| browser, plain program (%d sessions) | %s | | |" % (len(browser["plain"]), cell(browser["plain"])),
      "| native, the same frames (%d sessions on core %s) | %s | steady to ±10 %% | %s (middle half ±%.1f %%) |" % (
          len(native), core, cell(native), met(steady <= 10), steady),
      "| browser (SIMD) against native, medians | %.2f × | ≤ 2.5 × | %s |" % (ratio["simd"], met(ratio["simd"] <= 2.5)),
      "| browser (plain) against native, medians | %.2f × | | |" % ratio["plain"],
      "| of a SIMD browser frame: the present's copy into the page's canvas (putImageData) | %s, %s | | |" % (
          cell(present), cell(share, "%", 1)),
      "| page load to first present (navigation start, the test's click included; median) | %.0f ms | ≤ 500 ms | %s |" % (
          times["firstPresent"], met(times["firstPresent"] <= 500)),
      "| of which: navigation to ready (wasm compiled, runtime up) | %.0f ms | | |" % times["ready"],
      "| of which: click to first present (start-up, instrument bank on one thread) | %.0f ms | | |" % times["clickToFirst"],
      "| PRAXI912.wasm (SIMD) | %s | | |" % kib(sizes["wasm"]),
      "| PRAXI912-plain.wasm | %s | | |" % kib(sizes["plain"]),
      "| PRAXI912.js (one script for both) | %s | | |" % kib(sizes["js"]),
      "| PRAXI912.html | %s | | |" % kib(sizes["html"]),
      "| praxi912-single.html (page, script, both programs) | %s | < 500 KB | %s |" % (
          kib(sizes["single"]), met(sizes["single"] < 500 * 1000)), "",
      "A frame's time runs from one key poll to the next less the time it slept (the governor's sleep and the "
      "one-millisecond yield at the present). Natively the presentation runs headless on the virtual clock, so "
      "no frame sleeps and the copy goes into SDL's dummy screen; in the browser the audio callback runs while "
      "the frame sleeps, natively on SDL's audio thread. The plain program is the page's fallback where "
      "`WebAssembly.validate` refuses a SIMD module.", ""]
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
