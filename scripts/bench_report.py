#!/usr/bin/env python3
"""The report half of scripts/bench.sh: reads what its measurements left in
OUT and writes docs/PERFORMANCE.md.

    bench_report.py keys CUT OUT
        the runner's key arguments and frame count for one cycle whose parts
        are cut short after CUT frames (OUT/cycle.txt and OUT/natural.parts)
    bench_report.py report ROOT OUT CPU_SECONDS CUT...
        the report, from every file of the run

The part sequence comes from the runner's --cycle listing (OUT/cycle.txt:
"step I FRAMES fixed|word NAME"); nothing here restates it. Steps that end
once their word is shown (the interludes) always run whole, since a cut one
would leave its word half shown and change the next one.
"""
import dataclasses
import datetime
import glob
import json
import os
import re
import statistics
import subprocess
import sys

BUDGET_MS = 40.0
KEPT_SECTIONS = ("Video", "Browser")  # written by scripts/bench-video.sh and scripts/web-bench.sh


# ---- The cycle

def readCycle(out):
    steps = []
    for line in open(os.path.join(out, "cycle.txt")):
        m = re.match(r"step (\d+) (\d+) (fixed|word) (.+)", line)
        if m:
            steps.append(dict(index=int(m.group(1)), frames=int(m.group(2)), word=m.group(3) == "word",
                              name=m.group(4)))
    if not steps:
        sys.exit("bench_report: no cycle in %s/cycle.txt" % out)
    return steps


def partStarts(path):
    return [int(line.split(" ", 2)[1]) for line in open(path) if line.startswith("part ")]


def naturalLengths(out, cycle):
    starts = partStarts(os.path.join(out, "natural.parts"))
    return [starts[j + 1] - starts[j] for j in range(len(cycle))]


def cutLengths(out, cycle, cut):
    natural = naturalLengths(out, cycle)
    return [natural[j] if step["word"] else cut for j, step in enumerate(cycle)]


def keys(cut, out):
    """Space at the last frame of every cut part; glow at frame 0, glare at 1."""
    cycle = readCycle(out)
    args, frame = ["-k", "0:g", "-k", "1:b"], 0
    for step, length in zip(cycle, cutLengths(out, cycle, cut)):
        frame += length
        if not step["word"]:
            args += ["-k", "%d:space" % (frame - 1)]
    print(" ".join(args + ["-n", str(frame + 1)]))


# ---- Files of the run

def benchmarks(out):
    """{(program, name): [CPU ns of each repetition]}"""
    runs = {}
    for path in sorted(glob.glob(os.path.join(out, "*_bench.json"))):
        program = os.path.basename(path)[:-5]
        for b in json.load(open(path))["benchmarks"]:
            if b.get("run_type", "iteration") != "iteration":
                continue
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            key = "real_time" if b["run_name"].endswith("/real_time") else "cpu_time"
            runs.setdefault((program, b["run_name"]), []).append(b[key] * scale)
    return runs


def readStamps(path):
    kinds = {"mode": [], "present": [], "shown": []}
    for line in open(path):
        kind, value = line.split()
        kinds[kind].append(int(value))
    return kinds


def launchToFirst(out, prefix):
    """Launch to the first present and to the first video mode, ms, of each run."""
    presents, modes = [], []
    for launch in sorted(glob.glob(os.path.join(out, "%s-*.launch" % prefix))):
        try:
            start = int(open(launch).read())
            stamps = readStamps(launch[:-len(".launch")] + ".stamps")
            presents.append((stamps["present"][0] - start) / 1e6)
            modes.append((stamps["mode"][0] - start) / 1e6)
        except (OSError, ValueError, IndexError):
            pass
    return presents, modes


def timedRuns(out, name):
    """Lines "WALL USER SYS" of /usr/bin/time -f, seconds."""
    path = os.path.join(out, name + ".times")
    if not os.path.exists(path):
        return []
    return [tuple(map(float, line.split())) for line in open(path) if len(line.split()) == 3]


def spread(values, fmt="%.2f"):
    if not values:
        return "n/a"
    return "%s / %s / %s" % (fmt % min(values), fmt % statistics.median(values), fmt % max(values))


def fmtTime(t):
    if t >= 1e6:
        return "%.2f ms" % (t / 1e6)
    if t >= 1e3:
        return "%.2f µs" % (t / 1e3)
    return "%.0f ns" % t


# ---- Report

@dataclasses.dataclass
class Figures:
    """What write() measured for the tables beyond the goals: times in ms, memory in KiB."""
    times: dict        # routine (and "lines fixed", "lines slope") -> time per frame
    startRunner: list  # launch to first present through the runner, one figure a run
    startReal: list    # the same for PRAXI912 under Xvfb
    modeReal: list     # launch to the first video mode under Xvfb
    modeRunner: list   # the same through the runner
    startGl: list      # launch to first present over SDL's OpenGL renderer
    cores: dict        # k -> launch to first present on k cores
    runnerRss: int     # the runner's peak resident memory over a cycle
    cpuPlain: dict     # cpuFigures("plain"): cpu, hwm, fps, present
    cpuEffects: dict   # the same with glow and glare
    cpuGl: dict        # the same over SDL's OpenGL renderer


class Report:
    def __init__(self, root, out, cpuSeconds, cuts):
        self.root, self.out, self.cpuSeconds, self.cuts = root, out, cpuSeconds, cuts
        self.cycle = readCycle(out)
        self.runs = benchmarks(out)
        self.goals = []   # (goal, figure text, met, bound when missed)
        self.kernelRows = []

    def ns(self, program, name):
        return statistics.median(self.runs[(program, name)])

    def goal(self, text, figure, met, bound=""):
        self.goals.append((text, figure, met, bound))

    # Kernels: ratio of each repetition to the same repetition of the other.
    def ratio(self, what, program, name, other, otherName, limit, faster, everyRun):
        mine, theirs = self.runs[(program, name)], self.runs[(other, otherName)]
        ratios = [(f / t if faster else t / f) for t, f in zip(mine, theirs)]
        judged = (min(ratios) if faster else max(ratios)) if everyRun else statistics.median(ratios)
        met = judged >= limit if faster else judged <= limit
        rule = "%s %.2f ×%s" % ("≥" if faster else "≤", limit, ", every run" if everyRun else ", median")
        self.kernelRows.append("| %s | %s | %s | %s | %s | %s | %s |" % (
            what, fmtTime(statistics.median(mine)), otherName + " (" + other + ")",
            fmtTime(statistics.median(theirs)), spread(ratios), rule, "met" if met else "**missed**"))
        return met, ratios

    def kernels(self):
        line = self.ratio("IMGLine, 4096 random lines", "imaging_bench", "BM_Lines/IMGLine",
                          "imaging_bench", "BM_LinePixelStoresOnly", 1.15, False, False)
        self.goal("IMGLine within 1.15 × of the stores-only floor (the same pixels written at addresses "
                  "worked out in advance)", spread(line[1]) + " ×", line[0],
                  "the floor itself is plain stores; what is left is the line walk and its border tests "
                  "(src/imaging/IMGKernels.cpp)")
        gfx = self.ratio("IMGLine, 4096 random lines", "imaging_bench", "BM_Lines/IMGLine",
                         "imaging_bench", "BM_SDLgfxLineColor", 2.0, True, False)
        floorOverGfx = [g / f for g, f in zip(self.runs[("imaging_bench", "BM_SDLgfxLineColor")],
                                              self.runs[("imaging_bench", "BM_LinePixelStoresOnly")])]
        self.goal("IMGLine at least 2 × as fast as SDL_gfx lineColor", spread(gfx[1]) + " ×", gfx[0],
                  "out of reach: the stores-only floor is only %s × as fast as SDL_gfx (min / median / max), "
                  "so no line kernel can reach 2 ×" % spread(floorOverGfx))
        for op, limit, everyRun in [("IMGClear", 1.5, False), ("IMGCopyTo", 1.5, False), ("IMGFade", 1.5, True),
                                    ("IMGFXGlow", 4.0, True), ("IMGFXGlare", 3.0, True)]:
            met, ratios = self.ratio(op + ", 256 × 256", "imaging_bench", "BM_Pass/" + op,
                                     "imaging_bench", "BM_Memcpy256KiB", limit, False, everyRun)
            self.goal("%s within %.1f × of memcpy of 256 KiB%s" % (op, limit, " in every run" if everyRun else ""),
                      spread(ratios) + " ×", met,
                      "every output pixel reads five taps and adds them per channel; glare's byte blocks issue "
                      "14 vector operations per 16 pixels with AVX-512BW and 17 per 8 with AVX2 besides their "
                      "loads and store (objdump of glareBlocks16's and glareBlocks8's loops), so they are bound "
                      "by issue, not by memory"
                      if op.startswith("IMGFX") else "")
        for op in ["RASTERDrawRows", "RASTERBlendRows"]:
            met, ratios = self.ratio(op + ", 256 × 256", "effects_bench", "BM_" + op,
                                     "effects_bench", "BM_Memcpy256KiB", 4.0, False, False)
            self.goal(op + " within 4 × of memcpy", spread(ratios) + " ×", met)
        for op, ref in [("IMGFXGlow", "ReferenceGlow"), ("IMGFXGlare", "ReferenceGlare")]:
            met, ratios = self.ratio(op + " against its per-pixel definition", "imaging_bench", "BM_Pass/" + op,
                                     "imaging_bench", "BM_Pass/" + ref, 10.0, True, False)
            self.goal(op + " at least 10 × faster than its per-pixel definition", spread(ratios) + " ×", met)

    # Callgrind: per-routine instruction totals of each cut run.
    def dumps(self, tag):
        files = sorted(glob.glob(os.path.join(self.out, "cg-%s.out.*" % tag)), key=lambda p: int(p.rsplit(".", 1)[1]))
        files.append(os.path.join(self.out, "cg-%s.out" % tag))
        totals = []
        for f in files:
            m = re.search(r"^totals:\s+(\d+)", open(f).read(), re.M)
            totals.append(int(m.group(1)) if m else 0)
        return totals  # [start-up, step 0 ... step N-1, tail]

    def linesDrawn(self, tag, first, frames):
        # a frame draws the previous frame's count plus one line
        counts = {}
        for line in open(os.path.join(self.out, "cg-%s.hash" % tag)):
            m = re.match(r"frame (\d+) .* lines=(-?\d+)", line)
            if m:
                counts[int(m.group(1))] = int(m.group(2))
        return sum(counts.get(f - 1, 0) + 1 for f in range(first, first + frames))

    def linesStep(self):
        """The step whose frames change the line count: the lines benchmark."""
        lines, starts = {}, partStarts(os.path.join(self.out, "natural.parts"))
        for line in open(os.path.join(self.out, "natural.hash")):
            m = re.match(r"frame (\d+) .* lines=(-?\d+)", line)
            if m:
                lines[int(m.group(1))] = int(m.group(2))
        for j in range(len(self.cycle)):
            frames = range(starts[j], starts[j + 1])
            if any(lines.get(f) != lines.get(f - 1, 0) for f in frames):
                return j
        sys.exit("bench_report: no step changes the line count")

    def instructions(self):
        cutRuns = []
        for cut in self.cuts:
            lengths = cutLengths(self.out, self.cycle, int(cut))
            starts = [sum(lengths[:j]) for j in range(len(self.cycle))]
            got = partStarts(os.path.join(self.out, "cg-%s.parts" % cut))[:len(self.cycle)]
            if got != starts:
                sys.exit("routine starts of run %s are not as planned: %s, not %s" % (cut, got, starts))
            cutRuns.append(dict(tag=cut, lengths=lengths, starts=starts, totals=self.dumps(cut)))
        first, last = cutRuns[0], cutRuns[-1]
        blank = {}  # dump number -> instructions in PRAXI912Blank
        for line in open(os.path.join(self.out, "cg-%s.blank" % last["tag"])):
            p = line.split()
            if len(p) == 2:
                blank[int(p[0])] = int(p[1])
        self.linesAt = self.linesStep()
        instr = {}
        # Word steps run whole in every run: their frames are what is left of
        # each dump once its blank pause is taken off; the first step runs
        # partly without glow, so it is left out. Step j is dump j + 2.
        words = [j for j, s in enumerate(self.cycle) if s["word"] and j > 0]
        for name in {self.cycle[j]["name"] for j in words}:
            same = [j for j in words if self.cycle[j]["name"] == name]
            instr[name] = sum(last["totals"][1 + j] - blank[j + 2] for j in same) / sum(last["lengths"][j] for j in same)
        for j, step in enumerate(self.cycle):
            if not step["word"] and j != self.linesAt:
                df = last["lengths"][j] - first["lengths"][j]
                instr[step["name"]] = (last["totals"][1 + j] - first["totals"][1 + j]) / df
        # Lines benchmark: frame = A + B * lines drawn, from the three cut runs.
        j = self.linesAt
        eqs = []
        for r0, r1 in [(cutRuns[0], cutRuns[1]), (cutRuns[1], cutRuns[2])]:
            frames = r1["lengths"][j] - r0["lengths"][j]
            lines = (self.linesDrawn(r1["tag"], r1["starts"][j], r1["lengths"][j]) -
                     self.linesDrawn(r0["tag"], r0["starts"][j], r0["lengths"][j]))
            eqs.append((frames, lines, r1["totals"][1 + j] - r0["totals"][1 + j]))
        (f1, l1, c1), (f2, l2, c2) = eqs
        det = f1 * l2 - f2 * l1
        self.lineB = (f1 * c2 - f2 * c1) / det
        self.lineA = (c1 * l2 - c2 * l1) / det
        self.startupInstr = statistics.median([r["totals"][0] for r in cutRuns])
        self.instr = instr

    # Frame times from the present stamps of whole cycles.
    def frameTimes(self, i):
        stamps = readStamps(os.path.join(self.out, "frames-%d.stamps" % i))["present"]
        parts, lines = [], {}
        for line in open(os.path.join(self.out, "frames-%d.hash" % i)):
            m = re.match(r"part (\d+) (.+)", line)
            if m:
                parts.append(int(m.group(1)))
            m = re.match(r"frame (\d+) .* lines=(-?\d+)", line)
            if m:
                lines[int(m.group(1))] = int(m.group(2))
        bounds = parts + [max(lines) + 1]
        per, lineFrames = {}, []
        for j, step in enumerate(self.cycle):
            first = parts[j]
            present0 = first + 32 * (j + 1)  # each routine opens with 32 blank presents
            n = bounds[j + 1] - first
            ivals = [(stamps[present0 + k] - stamps[present0 + k - 1]) / 1e6 for k in range(1, n)]
            per.setdefault(step["name"], []).extend(ivals)
            if j == self.linesAt:
                lineFrames = [(lines.get(first + k - 1, 0) + 1, ivals[k - 1]) for k in range(1, n)]
        med = {name: statistics.median(v) for name, v in per.items()}
        xs, ys = zip(*lineFrames)
        mx, my = statistics.mean(xs), statistics.mean(ys)
        slope = sum((x - mx) * (y - my) for x, y in lineFrames) / sum((x - mx) ** 2 for x in xs)
        med["lines fixed"] = my - slope * mx
        med["lines slope"] = slope
        return med

    def cpuFigures(self, name):
        ticks, hz, wall, t0, t1 = map(int, open(os.path.join(self.out, "cpu-%s.cpu" % name)).read().split())
        mem = dict(re.findall(r"(\w+):\s+(\d+) kB", open(os.path.join(self.out, "cpu-%s.mem" % name)).read()))
        fps, presentShare = float("nan"), float("nan")
        try:
            st = readStamps(os.path.join(self.out, "cpu-%s.stamps" % name))
            pairs = [(p, q) for p, q in zip(st["present"], st["shown"]) if t0 <= p <= t1]
            fps = len(pairs) / ((t1 - t0) / 1e9)
            presentShare = 100.0 * sum(q - p for p, q in pairs) / (t1 - t0)
        except (OSError, ValueError):
            pass
        return dict(cpu=100.0 * ticks / hz / (wall / 1e9), hwm=int(mem["VmHWM"]), fps=fps, present=presentShare)

    # The runner as a tool: what --hash and --png add, and the exit.
    def toolCosts(self):
        presents = sum(1 for line in open(os.path.join(self.out, "natural.hash"))
                       if line.startswith(("frame ", "blank ")))
        cpu = lambda r: r[1] + r[2]
        plain, hashed = timedRuns(self.out, "runner-plain"), timedRuns(self.out, "runner-hash")
        self.hashMs = [1e3 * (cpu(h) - cpu(p)) / presents for p, h in zip(plain, hashed)]
        self.goal("runner --hash at most 0.2 ms more per present (CPU time, %d presents of a cycle)" % presents,
                  spread(self.hashMs, "%.3f") + " ms", bool(self.hashMs) and statistics.median(self.hashMs) <= 0.2)
        frames = int(open(os.path.join(self.out, "png.frames")).read())
        short, png = timedRuns(self.out, "runner-short"), timedRuns(self.out, "runner-png")
        self.pngMs = [1e3 * (cpu(q) - cpu(p)) / frames for p, q in zip(short, png)]
        self.goal("runner --png at most 4 ms per frame (CPU time, %d frames)" % frames,
                  spread(self.pngMs) + " ms", bool(self.pngMs) and statistics.median(self.pngMs) <= 4.0)
        one = timedRuns(self.out, "runner-one")
        self.exitWait = [r[0] - cpu(r) for r in one]
        self.goal("a 1-frame runner run waits at most 0.05 s beyond its CPU time (wall − CPU)",
                  spread(self.exitWait) + " s (wall %s s)" % spread([r[0] for r in one]),
                  bool(one) and statistics.median(self.exitWait) <= 0.05,
                  "SDL_Quit joins SDL's audio thread at exit, which sleeps a device buffer per turn and up to "
                  "three turns before it sees the close (a headless run opens the device with 256 values, "
                  "5.8 ms, for that)")

    def write(self):
        self.kernels()
        self.instructions()
        runs = [self.frameTimes(i) for i in (1, 2, 3)]
        times = {k: statistics.median(r[k] for r in runs) for k in runs[0]}
        startReal, modeReal = launchToFirst(self.out, "start")
        startRunner, modeRunner = launchToFirst(self.out, "runner-start")
        startGl, modeGl = launchToFirst(self.out, "gl-start")
        cores = {k: launchToFirst(self.out, "cores%d" % k)[0] for k in range(1, 9)}
        runnerRss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                                  open(os.path.join(self.out, "runner-time.txt")).read()).group(1))
        cpuPlain, cpuEffects, cpuGl = self.cpuFigures("plain"), self.cpuFigures("effects"), self.cpuFigures("gl")
        med = lambda v: statistics.median(v) if v else float("nan")

        steady = dict(self.instr)
        heaviestTime = max((v, k) for k, v in times.items() if k in steady)
        self.goal("heaviest routine's frame, glow and glare on, under 2 ms (1/20 of 40 ms)",
                  "%s: %.3f ms, %.2f M instructions" % (heaviestTime[1], heaviestTime[0], steady[heaviestTime[1]] / 1e6),
                  heaviestTime[0] < BUDGET_MS / 20)
        self.goal("PRAXI912 at 25 frames per second under 5 % of one core", "%.2f %%" % cpuPlain["cpu"],
                  cpuPlain["cpu"] < 5.0,
                  "the program's own frames cost about %.2f %% at 25 a second; the rest is SDL's path to the X "
                  "server" % (100.0 * 25 * times[heaviestTime[1]] / 1000))
        self.goal("start-up to the first present on SDL's dummy driver (runner) at most 50 ms, median",
                  spread(startRunner, "%.0f") + " ms", med(startRunner) <= 50.0,
                  "%.0f ms of it pass before the first video mode is set (the process, its libraries and "
                  "SDL's start); the program's own start-up is %.0f M instructions, most of them the "
                  "instrument bank, built on up to 8 threads" % (med(modeRunner), self.startupInstr / 1e6))
        self.goal("start-up to the first present of PRAXI912 under Xvfb at most 100 ms, median",
                  spread(startReal, "%.0f") + " ms", med(startReal) <= 100.0,
                  "%.0f ms pass before the first video mode is set (SDL's start, the X11 connection and the "
                  "window)" % med(modeReal))
        peakMiB = max(cpuPlain["hwm"], cpuEffects["hwm"]) / 1024
        self.goal("peak resident memory under 32 MiB", "%.1f MiB" % peakMiB, peakMiB < 32,
                  "SDL2's X11 and audio libraries and their buffers; the runner over a cycle takes %.1f MiB"
                  % (runnerRss / 1024))
        self.toolCosts()
        self.lines(Figures(times=times, startRunner=startRunner, startReal=startReal, modeReal=modeReal,
                           modeRunner=modeRunner, startGl=startGl, cores=cores, runnerRss=runnerRss,
                           cpuPlain=cpuPlain, cpuEffects=cpuEffects, cpuGl=cpuGl))

    def lines(self, f):
        out, med = self.out, (lambda v: statistics.median(v) if v else float("nan"))
        cpuModel = "unknown"
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                cpuModel = line.split(":", 1)[1].strip()
                break
        commitFile = os.path.join(out, "commit")  # the one measured, recorded by bench.sh
        commit = open(commitFile).read().strip() if os.path.exists(commitFile) else subprocess.run(
            ["git", "-C", self.root, "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
        sdl = subprocess.run(["pkg-config", "--modversion", "sdl"], capture_output=True, text=True).stdout.strip()
        libc = subprocess.run(["ldd", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
        copier = open(os.path.join(out, "memcpy.routine")).read().strip() if os.path.exists(
            os.path.join(out, "memcpy.routine")) else "not profiled (perf missing)"

        md = ["# Performance\n",
              "Written by `scripts/bench.sh` (the report: `scripts/bench_report.py`); every figure below comes "
              "from one run of it. Figures given as three numbers are minimum / median / maximum.\n",
              "- Machine: %s, %d cores online; %s" % (cpuModel, os.cpu_count(), os.uname().release),
              "- Date: %s UTC; commit %s; SDL %s (SDL 1.2 API); Release build, GCC -O3, no -march" % (
                  datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), commit, sdl),
              "- Benchmarks: Google Benchmark, %s repetitions; a ratio pairs each repetition of one benchmark "
              "with the same repetition of the other, in the same program run." % os.environ.get("REPETITIONS", "5"),
              "- Load average as the run began: %s." % (open(os.path.join(out, "loadavg")).read().split()[0]
                                                         if os.path.exists(os.path.join(out, "loadavg")) else "not recorded"),
              "- The memcpy baseline copies 256 KiB between two page-aligned buffers of their own (%s). "
              "The copy routine it runs: %s.\n" % (libc, copier),
              "## Goals\n", "| goal | figure | result |", "|---|---|---|"]
        if os.environ.get("NOTE"):
            md.insert(md.index("## Goals\n"), "- " + os.environ["NOTE"] + "\n")
        for text, figure, met, _ in self.goals:
            md.append("| %s | %s | %s |" % (text, figure, "met" if met else "**missed**"))
        md += ["", "## Kernels against their peers and floors\n",
               "| work | time (median) | compared with | its time | ratio | goal | result |",
               "|---|---|---|---|---|---|---|"] + self.kernelRows
        md += ["", "Glyphs: `OBJ2DDraw` of one 8 × 8 glyph (\"A\", 3 segments) %s upright, %s turned; "
               "`LSCROLLDraw` of 512 turned glyphs with the step, widest spiral %s, tightest %s." % (
                   fmtTime(self.ns("vector_bench", "drawGlyph8/0")), fmtTime(self.ns("vector_bench", "drawGlyph8/100")),
                   fmtTime(self.ns("effects_bench", "BM_TextSpiral/0")), fmtTime(self.ns("effects_bench", "BM_TextSpiral/3")))]
        perLine = []
        for n in (1000, 10000, 100000):
            per = [t / n for t in self.runs[("imaging_bench", "BM_LinesPerFrame/%d" % n)]]
            perLine.append("%d lines %s ns" % (n, spread(per, "%.0f")))
        md += ["", "Cost per line of `IMGLine` as a frame grows (random lines into one 256 × 256 canvas, "
               "`BM_LinesPerFrame`): " + "; ".join(perLine) + "."]

        md += ["", "## Whole frames, glow and glare on\n",
               "Through the headless runner (dummy video and audio drivers, virtual clock, no sleeping). "
               "Instructions: callgrind, the runner's own hooks (copy of the presented picture, sound pull) "
               "left out; each part cut short after K frames by space, and the difference of the runs with the "
               "smallest and largest K divided by the frames between them, so set-up and blank cancel (the lines "
               "benchmark: frame = fixed part + lines × cost per line, from all three runs); the interludes run "
               "whole and their blank pauses are taken off. Time: median interval between presents in a whole "
               "cycle, the runner's hooks included, median of three cycles.\n",
               "| routine | instructions per frame | time per frame | share of the 40 ms budget |",
               "|---|---|---|---|"]
        linesName = self.cycle[self.linesAt]["name"]
        seen = []
        for step in self.cycle:
            name = step["name"]
            if name in seen or name == linesName:
                continue
            seen.append(name)
            md.append("| %s | %.2f M | %.3f ms | 1/%.0f |" % (name, self.instr[name] / 1e6, f.times[name],
                                                            BUDGET_MS / f.times[name]))
        md.append("| %s, apart from its lines | %.2f M | %.3f ms | 1/%.0f |" % (
            linesName, self.lineA / 1e6, f.times["lines fixed"], BUDGET_MS / f.times["lines fixed"]))
        md.append("| %s, each random line | %.0f | %.0f ns | |" % (linesName, self.lineB, f.times["lines slope"] * 1e6))
        md += ["", "The %s adds ten lines a frame while the measured rate keeps up, so its frame grows until it "
               "fills the budget; it is left out of the heaviest-routine goal. On this machine a 40 ms frame holds "
               "about %.0f lines." % (linesName, (BUDGET_MS - f.times["lines fixed"]) / f.times["lines slope"])]

        bank = {w: self.runs.get(("music_bench", "BM_BuildMusicBank/%d/real_time" % w), []) for w in (1, 2, 4, 8)}
        md += ["", "## Start-up, memory and CPU of the real program\n",
               "- Start-up, launch to first present, PRAXI912 under Xvfb: %s ms." % spread(f.startReal, "%.0f"),
               "- The same through the runner (dummy drivers): %s ms; start-up before the first routine is %.0f M "
               "instructions (callgrind)." % (spread(f.startRunner, "%.0f"), self.startupInstr / 1e6),
               "- The instrument bank (`BM_BuildMusicBank`, wall time) on 1, 2, 4 and 8 threads: %s." % "; ".join(
                   "%d: %s ms" % (w, spread([t / 1e6 for t in v])) for w, v in bank.items() if v),
               "- Start-up through the runner against the number of cores it may use (taskset to k cores), "
               "launch to first present: %s." % "; ".join("%d: %s ms" % (k, spread(v, "%.0f")) for k, v in f.cores.items() if v),
               "- Peak resident memory (VmHWM) of PRAXI912 under Xvfb after %d s: %.1f MiB as started, %.1f MiB "
               "with glow and glare; the runner over a whole cycle with dummy drivers: %.1f MiB." % (
                   self.cpuSeconds, f.cpuPlain["hwm"] / 1024, f.cpuEffects["hwm"] / 1024, f.runnerRss / 1024),
               "- CPU time over wall time of PRAXI912 at 25 frames per second over %d s under Xvfb (dummy audio "
               "driver, so the audio thread runs): %.2f %% as started (%.1f presents a second, %.1f %% of the wall "
               "time inside SDL's present), %.2f %% with glow and glare (%.1f presents a second, %.1f %% inside the "
               "present)." % (self.cpuSeconds, f.cpuPlain["cpu"], f.cpuPlain["fps"], f.cpuPlain["present"],
                              f.cpuEffects["cpu"], f.cpuEffects["fps"], f.cpuEffects["present"]),
               "- For comparison, SDL's default path over SDL2, its OpenGL renderer (Mesa's software rasteriser "
               "here), which the program turns off unless the environment asks for it (SDL12COMPAT_OPENGL_SCALING=1 "
               "SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1): CPU %.2f %%, %.1f %% of the wall time "
               "inside the present, peak memory %.1f MiB, start-up to first present %s ms." % (
                   f.cpuGl["cpu"], f.cpuGl["present"], f.cpuGl["hwm"] / 1024, spread(f.startGl, "%.0f")),
               "- Launch to the first video mode (SDL, the X11 connection and the window): %s ms under Xvfb, %s ms "
               "through the runner." % (spread(f.modeReal, "%.0f"), spread(f.modeRunner, "%.0f")),
               "", "## The runner as a tool\n",
               "- `--hash` over a whole cycle, glow and glare on: %s ms more CPU time per present." % spread(self.hashMs, "%.3f"),
               "- `--png` of every frame: %s ms more CPU time per frame." % spread(self.pngMs),
               "- A 1-frame run: wall time beyond its CPU time %s s." % spread(self.exitWait)]
        suite = os.environ.get("SUITE_FIGURES")
        if suite:
            md += ["", "## The test suite\n", suite]
        md += ["", "## What bounds the missed goals\n"]
        missed = ["- %s: %s; %s." % (text, figure, bound or "see the tables above")
                  for text, figure, met, bound in self.goals if not met]
        md += missed if missed else ["Every goal is met."]
        # Sections other scripts write (scripts/bench-video.sh, scripts/web-bench.sh) stay as they are.
        performance = os.path.join(self.root, "docs", "PERFORMANCE.md")
        before = open(performance).read() if os.path.exists(performance) else ""
        for name in KEPT_SECTIONS:
            kept = re.search(r"^## %s$.*?(?=^## |\Z)" % re.escape(name), before, re.M | re.S)
            if kept:
                md += ["", kept.group(0).rstrip("\n")]
        md += ["", "## Every benchmark (median)\n", "| program | benchmark | time |", "|---|---|---|"]
        for (program, name), ts in sorted(self.runs.items()):
            md.append("| %s | %s | %s |" % (program, name, fmtTime(statistics.median(ts))))
        md.append("")
        open(performance, "w").write("\n".join(md) + "\n")


def main(argv):
    if len(argv) == 4 and argv[1] == "keys":
        keys(int(argv[2]), argv[3])
    elif len(argv) >= 5 and argv[1] == "report":
        Report(argv[2], argv[3], int(argv[4]), argv[5:]).write()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
