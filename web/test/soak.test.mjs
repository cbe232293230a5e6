// A long run of the page in the system's headless Chromium under a seeded
// storm of every command key but Esc and q: each minute a 20-second burst (a
// key every quarter to half second, space included), then 40 calm seconds (a
// key every 2 to 6 seconds, no space, so routines also run to their end).
// Every 5 seconds it samples the JavaScript heap after a full collection, the
// resident memory of the page's renderer process, the frames the program
// polled and the page's audio callbacks.
//
//   node web/test/soak.test.mjs --site build-web --seconds 60 [--seed 912]
//
// It fails on a console error or page error, when the page stops running,
// when an audio window has no callback or plays only silence, when the frame
// rate inside the routines leaves the target in force by more than 10 %, or
// when, from the reference sample on (60 s, or a third of shorter runs), the
// heap or the renderer's memory grows by more than its bound (below).
import { readFileSync, rmSync } from 'node:fs';
import { resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { HOLD_MS, launch, serve, sleep } from './browser.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: 'build-web' },
    seconds: { type: 'string', default: '60' },
    seed: { type: 'string', default: '912' },
  },
});
const seconds = Number(options.seconds);
const seed = Number(options.seed);
if (!Number.isInteger(seconds) || seconds < 10 || seconds > 99999 || !Number.isInteger(seed) || seed < 0) {
  console.error('soak.test.mjs: --seconds takes whole seconds, 10 to 99999, --seed a whole number');
  process.exit(2);
}

const SAMPLE_MS = 5000;
const REFERENCE_MS = Math.min(60000, Math.floor(seconds / 3) * 1000);
// The heap after a full collection holds some 1.4 MiB; a leak of a few bytes
// a frame passes 256 KiB within ten minutes.
const HEAP_BOUND = 256 * 1024;
// The renderer's resident memory (some 175 MiB) also moves with what the
// browser itself caches and returns, by up to about 1.5 MiB; one leaked
// image a part change (256 KiB) passes the bound within ten minutes.
const RSS_BOUND = 4 * 1024 * 1024;
const RATE_TOLERANCE = 0.10;

const BURST_KEYS = ['Space', '5', '6', '8', 'u', 'i', 'g', 'b', 'm'];
const CALM_KEYS = BURST_KEYS.filter((key) => key !== 'Space');

// ---- The storm

// mulberry32: a small seeded generator, the same storm for the same seed.
function generator(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(seed);
const pick = (list) => list[Math.floor(random() * list.length)];
const between = (low, high) => low + Math.floor(random() * (high - low));

// The next key and the pause after it, at ms into the run.
function nextPress(ms) {
  if (ms % 60000 < 20000) return { key: pick(BURST_KEYS), hold: between(HOLD_MS, 250), pause: between(250, 500) };
  return { key: pick(CALM_KEYS), hold: between(HOLD_MS, 250), pause: between(2000, 6000) };
}

// Holds the key for at least hold ms and until two key polls have followed
// the press (the page's own rule for a touch), so that no poll misses it,
// not even across a part change. Returns the page time of the press.
async function press(page, key, hold) {
  const polls = () => page.evaluate(() => window.praxiFrameEnds.length);
  const at = await page.evaluate(() => performance.now());
  const before = await polls();
  await page.keyboard.down(key);
  await sleep(hold);
  await page.waitForFunction((n) => window.praxiFrameEnds.length >= n + 2, { timeout: 10000, polling: 10 }, before);
  await page.keyboard.up(key);
  return at;
}

// ---- The samples

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

function residentKiB(pid) {
  return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
}

// The renderer that runs the page: the one whose resident memory rises by
// most of a 64 MiB buffer the page fills (the browser keeps others: its own
// pages', a spare).
async function pageRenderer(page, browserSession) {
  const renderers = (await browserSession.send('SystemInfo.getProcessInfo')).processInfo
    .filter((p) => p.type === 'renderer').map((p) => p.id);
  const before = new Map(renderers.map((id) => [id, residentKiB(id)]));
  await page.evaluate(() => { window.praxiSoakProbe = new Uint8Array(64 << 20).fill(1); });
  const grown = renderers.filter((id) => residentKiB(id) - before.get(id) > 48 * 1024);
  await page.evaluate(() => { delete window.praxiSoakProbe; });
  if (grown.length !== 1) throw new Error(`no single renderer holds the page (${grown.length} of ${renderers.length})`);
  return grown[0];
}

// Frames per second inside the routines over one window and the target in
// force over the same time. ends: the key polls' page times, from the last
// poll of the previous window on; starts: the routines' start times; changes:
// [page time, target] of every "5" and "6". A routine's set-up and its
// fade-to-black pause neither pace nor poll keys, so an interval in which a
// routine starts counts neither its frame nor its time.
function pacing(ends, starts, changes) {
  let frames = 0, time = 0, expected = 0, skipped = 0;
  for (let i = 1; i < ends.length; i++) {
    const [from, to] = [ends[i - 1], ends[i]];
    if (starts.some((at) => at >= from && at < to)) {
      skipped++;
      continue;
    }
    const target = changes.filter(([at]) => at <= from).at(-1)[1];
    frames++;
    time += to - from;
    expected += (to - from) * target;
  }
  return { fps: time ? frames / (time / 1000) : 0, target: time ? expected / time : 0, skipped };
}

// ---- The run

const errors = [];
const { server, port } = await serve(resolve(options.site));
const { browser, profile } = await launch();
const samples = [];
let presses = 0;
let failed = null;
try {
  const page = (await browser.pages())[0];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(`console: ${message.text()}`); });
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('error', (error) => errors.push(`page crashed: ${error.message}`));
  await page.goto(`http://127.0.0.1:${port}/PRAXI912.html?hash=0`);
  await page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 });
  const renderer = await pageRenderer(page, await browser.target().createCDPSession());
  await page.click('#overlay');  // the gesture that lets the sound start
  const session = await page.createCDPSession();

  const changes = [[0, 25]];  // the target in force from a page time on
  let lastEnd = null;
  let starts = [];  // the routines started since the last poll taken
  let heard = { callbacks: 0, nonSilent: 0 };
  // Takes the reports since the last sample (so that they never pile up in
  // the page's heap), then the heap after a full collection.
  const sample = async (ms) => {
    const report = await page.evaluate(() => {
      const taken = { ends: window.praxiFrameEnds, starts: window.praxiRoutines.map((r) => r.at),
        audio: { ...window.praxiAudio }, state: window.praxiState() };
      window.praxiFrameEnds = [];
      window.praxiFrameTimes = [];
      window.praxiRoutines = [];
      return taken;
    });
    await session.send('HeapProfiler.collectGarbage');
    const heap = (await session.send('Runtime.getHeapUsage')).usedSize;
    const ends = lastEnd === null ? report.ends : [lastEnd, ...report.ends];
    starts.push(...report.starts);
    const paced = pacing(ends, starts, changes);
    if (ends.length) lastEnd = ends.at(-1);
    starts = starts.filter((at) => at >= lastEnd);
    samples.push({ ms, heap, rss: residentKiB(renderer) * 1024, state: report.state, ...paced,
      callbacks: report.audio.callbacks - heard.callbacks, nonSilent: report.audio.nonSilent - heard.nonSilent });
    heard = report.audio;
  };

  const begun = Date.now();
  const elapsed = () => Date.now() - begun;
  let nextSample = SAMPLE_MS;
  let nextKey = 0;
  await session.send('HeapProfiler.enable');
  await page.evaluate(() => { window.praxiFrameEnds = []; window.praxiFrameTimes = []; });
  while (elapsed() < seconds * 1000) {
    if (elapsed() >= nextSample) {
      await sample(elapsed());
      nextSample += SAMPLE_MS;
    } else if (elapsed() >= nextKey) {
      const { key, hold, pause } = nextPress(elapsed());
      const at = await press(page, key, hold);
      if (key === '5' || key === '6') changes.push([at, key === '5' ? 25 : 50]);
      presses++;
      nextKey = elapsed() + pause;
    } else {
      await sleep(Math.min(nextSample, nextKey, seconds * 1000) - elapsed());
    }
  }
  if (samples.length === 0 || samples.at(-1).ms < seconds * 1000) await sample(elapsed());
} catch (error) {
  failed = error.message;
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}

// ---- The verdict

// One line a sample: its time, the target in force and the frames per
// second inside the routines, the routines started, the audio callbacks and
// non-zero values a second, the heap and the renderer's resident memory.
const KiB = (bytes) => Math.round(bytes / 1024);
console.log('     s  target    fps  starts  audio/s  non-silent/s  heap KiB  renderer KiB');
samples.forEach((s, i) => {
  const span = (s.ms - (i ? samples[i - 1].ms : 0)) / 1000;
  console.log(`${(s.ms / 1000).toFixed(1).padStart(6)}  ${s.target.toFixed(1).padStart(6)}  ${s.fps.toFixed(1).padStart(5)}` +
    `  ${String(s.skipped).padStart(6)}  ${(s.callbacks / span).toFixed(1).padStart(7)}` +
    `  ${Math.round(s.nonSilent / span).toString().padStart(12)}  ${String(KiB(s.heap)).padStart(8)}` +
    `  ${String(KiB(s.rss)).padStart(12)}`);
});

const problems = [...errors];
if (failed) problems.push(`the run stopped: ${failed}`);
const late = samples.filter((s) => s.ms >= REFERENCE_MS);
// The largest climb of a series: memory the browser returns is no leak,
// memory that comes back after it counts from the low point.
const climb = (key) => {
  let low = Infinity, most = 0;
  for (const s of late) {
    low = Math.min(low, s[key]);
    most = Math.max(most, s[key] - low);
  }
  return most;
};
if (late.length < 2) problems.push(`too few samples from ${REFERENCE_MS / 1000} s on`);
else {
  if (climb('heap') > HEAP_BOUND) problems.push(`the heap grew by ${KiB(climb('heap'))} KiB from ${REFERENCE_MS / 1000} s on`);
  if (climb('rss') > RSS_BOUND) problems.push(`the renderer's memory grew by ${KiB(climb('rss'))} KiB from ${REFERENCE_MS / 1000} s on`);
}
for (const s of samples) {
  const at = `at ${s.ms / 1000} s`;
  if (s.state !== 'running') problems.push(`the page is ${s.state} ${at}`);
  if (s.callbacks <= 0 || s.nonSilent <= 0) problems.push(`no sound ${at} (${s.callbacks} callbacks, ${s.nonSilent} non-zero values)`);
  if (Math.abs(s.fps - s.target) > RATE_TOLERANCE * s.target) {
    problems.push(`${s.fps.toFixed(1)} frames per second against a target of ${s.target.toFixed(1)} ${at}`);
  }
}

// min/median/max of a series, in the unit format gives.
const figures = (key, format = String) => {
  const values = samples.map((s) => s[key]);
  return [Math.min(...values), median(values), Math.max(...values)].map(format).join('/');
};
const fixed = (v) => v.toFixed(1);
const inKiB = (v) => String(KiB(v));
if (samples.length) console.log(`# min/median/max of the samples: fps ${figures('fps', fixed)}, target ${figures('target', fixed)}, ` +
  `audio callbacks a window ${figures('callbacks')}, heap ${figures('heap', inKiB)} KiB, ` +
  `renderer ${figures('rss', inKiB)} KiB`);
if (late.length) {
  console.log(`# from ${REFERENCE_MS / 1000} s on: the heap grew by at most ${KiB(climb('heap'))} KiB ` +
    `(bound ${KiB(HEAP_BOUND)}), the renderer by at most ${KiB(climb('rss'))} KiB (bound ${KiB(RSS_BOUND)})`);
}
for (const problem of problems) console.log(`not ok - ${problem}`);
console.log(problems.length === 0
  ? `soak web: passed, ${seconds} s, ${presses} key presses, ${samples.length} samples`
  : `soak web: FAILED, ${problems.length} problem(s) in ${seconds} s, ${presses} key presses`);
process.exit(problems.length === 0 ? 0 : 1);
