// The browser build in the system's own headless Chromium: the page, the
// pictures bit for bit against the native runner, the keys, the sound and the
// pacing. The native runner is the oracle and runs at test time.
//
//   node web/test/page.test.mjs --site build-web --runner build/tools/runner/praxi912-runner
//        [--screenshot FILE]
//   node web/test/page.test.mjs --site build-web --bench RUNS --figures FILE
//        (only the measurements: RUNS sessions without hashing)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: 'build-web' },
    runner: { type: 'string', default: 'build/tools/runner/praxi912-runner' },
    screenshot: { type: 'string' },
    figures: { type: 'string' },
    bench: { type: 'string' },
  },
});
const site = resolve(options.site);
const runnerPath = resolve(options.runner);

const HOLD_MS = 150;               // a press and release between two key polls is lost
const HASHED = 600;

// ---- Reporting ---------------------------------------------------------------

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok' : 'not ok'} - ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- The native oracle -------------------------------------------------------

// One entry per present, in order: { tag: 'frame' | 'blank', frame, image }.
function nativePresents(frames, keys = []) {
  const args = ['--hash', '-n', String(frames), ...keys.flatMap((k) => ['-k', k])];
  const out = execFileSync(runnerPath, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  return out.split('\n').filter(Boolean).map((line) => {
    const [tag, frame] = line.split(' ');
    return { tag, frame: Number(frame), image: /image=([0-9a-f]{16})/.exec(line)[1] };
  });
}

// The frame's picture as the runner presents it, as RGB bytes.
function nativePicture(frame, keys) {
  const dir = mkdtempSync(join(tmpdir(), 'praxi-web-'));
  try {
    execFileSync(runnerPath, ['-n', String(frame + 1), '--png', String(frame), '--png-prefix', `${dir}/`,
      ...keys.flatMap((k) => ['-k', k])]);
    const name = `${dir}/${String(frame).padStart(6, '0')}.png`;
    return execFileSync('convert', [name, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 22 });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function firstDifference(a, b, from = 0) {
  for (let i = from; i < Math.min(a.length, b.length); i++) if (a[i] !== b[i].image) return i;
  return -1;
}

// ---- The page ----------------------------------------------------------------

function serve(dir) {
  return new Promise((done, failed) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    server.on('error', failed);
    server.stdout.on('data', (text) => {
      const port = /port (\d+)/.exec(String(text));
      if (port) done({ server, port: Number(port[1]) });
    });
  });
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (scripts/setup.sh --web installs it)');
}

async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'praxi-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--autoplay-policy=no-user-gesture-required', '--window-size=900,700'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    defaultViewport: { width: 900, height: 700 } });
  return { browser, profile };
}

// Opens the page with the test hook and clicks its start overlay; before
// runs in the page before its own scripts.
async function start(browser, base, hashes, before = null) {
  const page = await browser.newPage();
  if (before) await page.evaluateOnNewDocument(before);
  const requests = [];
  page.on('request', (request) => { if (!request.url().startsWith('data:')) requests.push(request.url()); });
  page.on('pageerror', (error) => console.log(`# page error: ${error.message}`));
  await page.goto(`${base}/PRAXI912.html?hash=${hashes}`);
  await page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 });
  await page.click('#overlay');
  return { page, requests };
}

const presents = (page) => page.evaluate(() => window.praxiHashes.length);
const waitPresents = (page, n, timeout = 60000) =>
  page.waitForFunction((m) => window.praxiHashes.length >= m, { timeout, polling: 50 }, n);

async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(HOLD_MS);
  await page.keyboard.up(key);
}

// The canvas as shown, with the number of presents it shows.
const shown = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const rgba = canvas.getContext('2d').getImageData(0, 0, 256, 256).data;
  return { presents: window.praxiHashes.length, rgba: Array.from(rgba) };
});

// Frames presented per second over a window inside one routine.
async function rate(page, seconds) {
  const before = await page.evaluate(() => [window.praxiFrameTimes.length, performance.now(), window.praxiRoutines.length]);
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => [window.praxiFrameTimes.length, performance.now(), window.praxiRoutines.length]);
  return { fps: (after[0] - before[0]) / ((after[1] - before[1]) / 1000), oneRoutine: after[2] === before[2] };
}

const waitRoutine = (page, name, after) => page.waitForFunction((n, a) =>
  window.praxiRoutines.some((r, i) => i >= a && r.name === n), { timeout: 60000, polling: 50 }, name, after);

// ---- Session 1: the picture, bit for bit; sound; pacing ------------------------

async function pictureSoundPacing(browser, base) {
  const { page, requests } = await start(browser, base, HASHED);
  const clicked = Date.now();
  let lit = 0;
  while (Date.now() - clicked < 3000 && lit === 0) {
    lit = await page.evaluate(() => {
      const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 256, 256).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) n += (data[i] | data[i + 1] | data[i + 2]) !== 0;
      return n;
    });
    if (lit === 0) await sleep(50);
  }
  check(lit > 0, 'within 3 s of the click the canvas shows a picture', `${lit} lit pixels`);

  // Pacing at 25 inside the warp grid, which lasts 20 s.
  const routines = await page.evaluate(() => window.praxiRoutines.length);
  await waitRoutine(page, 'warp grid', routines);
  await sleep(1000);
  const at25 = await rate(page, 5);
  check(at25.oneRoutine && Math.abs(at25.fps - 25) <= 2, 'paced at 25 frames per second', at25.fps.toFixed(2));

  await waitPresents(page, HASHED);
  const web = await page.evaluate((n) => window.praxiHashes.slice(0, n), HASHED);
  const native = nativePresents(HASHED);
  const differs = firstDifference(web, native);
  check(web.length === HASHED && differs === -1, `the first ${HASHED} presents equal the native runner's`,
    differs === -1 ? '' : `present ${differs}: ${web[differs]} against ${native[differs].image}`);

  const audio = await page.evaluate(() => window.praxiAudio);
  check(audio.callbacks > 0 && audio.nonSilent > 0, 'the audio callback runs and plays sound',
    `${audio.callbacks} callbacks, ${audio.nonSilent} non-zero values`);

  // "6", then pacing at 50 inside the waves (500 frames).
  const beforeSix = await page.evaluate(() => window.praxiRoutines.length);
  await press(page, '6');
  await waitRoutine(page, 'waves', beforeSix);
  await sleep(1000);
  const at50 = await rate(page, 5);
  check(at50.oneRoutine && Math.abs(at50.fps - 50) <= 3, 'after "6" paced at 50 frames per second', at50.fps.toFixed(2));

  const own = new Set(['PRAXI912.html', 'PRAXI912.js', 'PRAXI912.wasm'].map((f) => `${base}/${f}`));
  const strangers = requests.map((url) => url.split('?')[0]).filter((url) => !own.has(url));
  check(strangers.length === 0, 'the page asks for nothing but its own three files', strangers.join(' '));

  await page.close();
}

// ---- Session 2: the keys ------------------------------------------------------

async function keys(browser, base) {
  const { page } = await start(browser, base, 100000);
  const pressed = [];  // runner key arguments, FRAME:KEY

  // Presses a key and finds the frame whose key poll saw it: the first present
  // that differs from the native run with the keys so far. Then the native run
  // with this key too must match the page present for present.
  async function pressAndMatch(key, runnerKey, name) {
    const before = await presents(page);
    const oracle = nativePresents(before + 300, pressed);
    await press(page, key);
    await sleep(800);
    const web = await page.evaluate(() => window.praxiHashes.slice());
    const differs = firstDifference(web, oracle, before);
    if (!check(differs >= before, `${name}: the picture answers the key`, `present ${differs}`)) return;
    const frame = oracle[differs].frame - 1;  // the present after the poll names the next frame
    pressed.push(`${frame}:${runnerKey}`);
    const answer = nativePresents(web.length + 100, pressed);
    const still = firstDifference(web, answer);
    check(still === -1, `${name}: present for present what the native program shows for it at frame ${frame}`,
      still === -1 ? `${web.length} presents` : `present ${still} differs`);
  }

  await waitRoutine(page, 'warp grid', 0);
  await waitPresents(page, (await presents(page)) + 60);
  const routines = await page.evaluate(() => window.praxiRoutines.length);
  await pressAndMatch('Space', 'space', 'space');
  const next = await page.evaluate(() => window.praxiRoutines.slice());
  check(next.length > routines && next[routines].name === 'interlude', 'space: the warp grid gives way to the interlude',
    next.slice(routines).map((r) => r.name).join(', '));

  await waitPresents(page, (await presents(page)) + 40);
  await pressAndMatch('g', 'g', '"g"');

  // The read-out shows the measured rate, which depends on the clock, so it is
  // checked against the native picture: differences only in the read-out's
  // 128 x 32 corner (and the glow's reach around it).
  await press(page, '8');
  await sleep(800);
  let view = await shown(page);
  let native = null;
  for (let tries = 0; tries < 20 && !native; tries++) {
    const oracle = nativePresents(view.presents + 100, pressed);
    const entry = oracle[view.presents - 1];
    if (entry && entry.tag === 'frame') native = nativePicture(entry.frame, pressed);
    else { await sleep(100); view = await shown(page); }
  }
  let inside = 0, outside = 0;
  for (let y = 0; y < 256 && native; y++) {
    for (let x = 0; x < 256; x++) {
      const p = y * 256 + x;
      const same = view.rgba[4 * p] === native[3 * p] && view.rgba[4 * p + 1] === native[3 * p + 1] &&
        view.rgba[4 * p + 2] === native[3 * p + 2];
      if (!same && x < 132 && y < 36) inside++;
      else if (!same) outside++;
    }
  }
  check(native && inside > 0 && outside === 0, '"8": the read-out appears in the top-left corner, nothing else changes',
    `${inside} pixels differ there, ${outside} elsewhere`);

  await press(page, 'Escape');
  await page.waitForFunction(() => window.praxiState() === 'ended', { timeout: 10000 }).catch(() => {});
  const end = await page.evaluate(() => ({ state: window.praxiState(), hashes: window.praxiHashes.slice(-32),
    overlay: !document.getElementById('overlay').hidden && document.getElementById('action').textContent }));
  check(end.state === 'ended' && end.overlay === 'ended', 'Esc: the page reaches its ended state', `${end.state}`);
  const black = nativePresents(1)[0].image;  // the first present of all shows the black canvas
  check(end.hashes.length === 32 && end.hashes[0] !== black && end.hashes.slice(1).every((h) => h === black),
    'Esc: the picture fades to black over the last 32 presents');
  const callbacks = await page.evaluate(() => window.praxiAudio.callbacks);
  await sleep(1000);
  const later = await page.evaluate(() => window.praxiAudio.callbacks);
  check(later === callbacks, 'Esc: the music stops with the picture', `${later - callbacks} callbacks after the end`);
  const again = await Promise.all([page.waitForNavigation({ timeout: 10000 }), page.click('#overlay')])
    .then(() => page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 }))
    .then(() => true, () => false);
  check(again, 'after the end a click loads it again, ready to start');
  await page.close();
}

// ---- Session 3: a browser without WebAssembly, then one without Web Audio -------

async function unavailable(browser, base) {
  const noWasm = await browser.newPage();
  await noWasm.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await noWasm.goto(`${base}/PRAXI912.html`);
  await sleep(1000);
  const said = await noWasm.evaluate(() => [window.praxiState(), document.getElementById('message').textContent]);
  check(said[0] === 'failed' && /WebAssembly/.test(said[1]), 'without WebAssembly the page says so', said[1]);
  await noWasm.close();

  const { page } = await start(browser, base, 0,
    () => { delete window.AudioContext; delete window.webkitAudioContext; });
  await page.waitForFunction(() => window.praxiFrameTimes.length >= 25, { timeout: 30000, polling: 100 });
  const note = await page.evaluate(() => [window.praxiState(), !document.getElementById('audio').hidden,
    document.getElementById('audio').textContent, window.praxiAudio.callbacks]);
  check(note[0] === 'running' && note[1] && /without its music/.test(note[2]) && note[3] === 0,
    'without Web Audio the page says so and runs silently', note[2]);
  await page.close();
}

// ---- Measurements -----------------------------------------------------------------

// Work per frame over the first 600 frames and the page's times, hashing off.
async function measure(browser, base) {
  const { page } = await start(browser, base, 0);
  await page.waitForFunction(() => window.praxiFrameTimes.length >= 599, { timeout: 90000, polling: 100 });
  const times = await page.evaluate(() => ({ ...window.praxiTimes, frames: window.praxiFrameTimes.slice(0, 599) }));
  await page.close();
  return times;
}

// ---- Main ------------------------------------------------------------------------

const { server, port } = await serve(site);
const base = `http://127.0.0.1:${port}`;
const { browser, profile } = await launch();
const figures = {};
try {
  if (options.bench) {
    figures.runs = [];
    for (let run = 0; run < Number(options.bench); run++) figures.runs.push(await measure(browser, base));
    check(figures.runs.length > 0, `${figures.runs.length} measured sessions`);
  } else {
    await pictureSoundPacing(browser, base);
    await keys(browser, base);
    await unavailable(browser, base);
  }
  if (options.screenshot) {
    const page = await browser.newPage();
    await page.goto(`${base}/PRAXI912.html`);
    await page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 });
    await page.click('#overlay');
    await sleep(6000);  // into the warp grid
    await page.screenshot({ path: options.screenshot });
    await page.close();
  }
} catch (error) {
  check(false, 'the browser session ran to its end', error.message);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
if (options.figures) {
  const size = (name) => statSync(join(site, name)).size;
  figures.sizes = { wasm: size('PRAXI912.wasm'), js: size('PRAXI912.js'), html: size('PRAXI912.html') };
  writeFileSync(options.figures, JSON.stringify(figures, null, 2) + '\n');
}
console.log(failures === 0 ? 'browser: all checks passed' : `browser: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
