// The browser build in the system's own headless Chromium: the page, the
// pictures bit for bit against the native runner (the SIMD program served,
// the plain one from the single file), the keys, touch, the fit to the
// screen, the restart, the offline copy, the sound and the pacing. The native
// runner is the oracle and runs at test time.
//
//   node web/test/page.test.mjs --site build-web --runner build/tools/runner/praxi912-runner
//        [--screenshot FILE] [--phone-shot FILE]
//        (--phone-shot: the phone page, rewritten only when its pixels change)
//   node web/test/page.test.mjs --site build-web --bench RUNS --figures FILE
//        [--frametimes build/tools/frametimes/praxi912-frametimes --core N]
//        (only the measurements: RUNS rounds, each a session of each program
//        without hashing and three native sessions pinned to core N between
//        them, so both sides meet the same load)
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { HOLD_MS, launch, serve, sleep } from './browser.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: 'build-web' },
    runner: { type: 'string', default: 'build/tools/runner/praxi912-runner' },
    screenshot: { type: 'string' },
    'phone-shot': { type: 'string' },
    figures: { type: 'string' },
    bench: { type: 'string' },
    frametimes: { type: 'string' },
    core: { type: 'string', default: '0' },
  },
});
const site = resolve(options.site);
const runnerPath = resolve(options.runner);

const HASHED = 600;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const NO_SIMD = () => { WebAssembly.validate = () => false; };  // the page then loads the plain program

// ---- Reporting

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok' : 'not ok'} - ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// ---- The native oracle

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

// ---- The page

// Opens a page of the site (or another URL) with the test hook, waits until
// it is ready and clicks its start overlay. before runs in the page before
// its own scripts (one function or several); viewport replaces the desktop one.
async function start(browser, url, { before = [], viewport = null } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  for (const script of [before].flat()) await page.evaluateOnNewDocument(script);
  const requests = [];
  page.on('request', (request) => { if (!request.url().startsWith('data:')) requests.push(request.url()); });
  page.on('pageerror', (error) => console.log(`# page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 });
  if (viewport && viewport.hasTouch) await page.tap('#overlay');
  else await page.click('#overlay');
  return { page, requests };
}
const served = (base, hashes) => `${base}/PRAXI912.html?hash=${hashes}`;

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

// ---- Answering a command

// Gives a command through `act` (a key, a tap) and finds the frame whose key
// poll saw it: the first present that differs from the native run with the
// commands so far (`pressed`, runner key arguments FRAME:KEY). Then the
// native run with this command too must match the page present for present.
async function answersLike(page, pressed, act, runnerKey, name) {
  const before = await presents(page);
  const oracle = nativePresents(before + 300, pressed);
  await act();
  await sleep(800);
  const web = await page.evaluate(() => window.praxiHashes.slice());
  const differs = firstDifference(web, oracle, before);
  if (!check(differs >= before, `${name}: the picture answers`, `present ${differs}`)) return false;
  const frame = oracle[differs].frame - 1;  // the present after the poll names the next frame
  pressed.push(`${frame}:${runnerKey}`);
  const answer = nativePresents(web.length + 100, pressed);
  const still = firstDifference(web, answer);
  return check(still === -1, `${name}: present for present what the native program shows for ${runnerKey} at frame ${frame}`,
    still === -1 ? `${web.length} presents` : `present ${still} differs`);
}

// The first n presents of the latest start against the runner's.
async function firstPresentsMatch(page, n, what) {
  await waitPresents(page, n);
  const web = await page.evaluate((m) => window.praxiHashes.slice(0, m), n);
  const native = nativePresents(n);
  const differs = firstDifference(web, native);
  return check(web.length === n && differs === -1, `${what}: the first ${n} presents equal the native runner's`,
    differs === -1 ? '' : `present ${differs}: ${web[differs]} against ${native[differs].image}`);
}

const routinesSince = (page, from) => page.evaluate((f) => window.praxiRoutines.slice(f).map((r) => r.name), from);

// ---- Session 1: the picture, bit for bit; sound; pacing

async function pictureSoundPacing(browser, base) {
  const { page, requests } = await start(browser, served(base, HASHED));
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
  check(await page.evaluate(() => window.praxiProgram) === 'simd', 'the served page runs the SIMD program here');

  // Pacing at 25 inside the warp grid, which lasts 20 s.
  const routines = await page.evaluate(() => window.praxiRoutines.length);
  await waitRoutine(page, 'warp grid', routines);
  await sleep(1000);
  const at25 = await rate(page, 5);
  check(at25.oneRoutine && Math.abs(at25.fps - 25) <= 2, 'paced at 25 frames per second', at25.fps.toFixed(2));

  await firstPresentsMatch(page, HASHED, 'SIMD program, served');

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

  const own = new Set(['PRAXI912.html', 'PRAXI912.js', 'PRAXI912.wasm', 'sw.js', 'PRAXI912.webmanifest',
    'icon-192.png', 'icon-512.png'].map((f) => `${base}/${f}`));
  const strangers = requests.map((url) => url.split('?')[0]).filter((url) => !own.has(url));
  check(strangers.length === 0, 'the page asks for nothing but its own files', strangers.join(' '));

  await page.close();
}

// ---- Session 2: the keys on a desktop

async function keys(browser, base) {
  const { page } = await start(browser, served(base, 100000));
  const pressed = [];
  const controls = await page.evaluate(() => [document.getElementById('controls').hidden,
    getComputedStyle(document.getElementById('keys')).display]);
  check(controls[0] && controls[1] !== 'none', 'desktop: the key table shows, the touch controls do not');

  await waitRoutine(page, 'warp grid', 0);
  await waitPresents(page, (await presents(page)) + 60);
  const routines = await page.evaluate(() => window.praxiRoutines.length);
  // A click beside the picture leaves the focus on the page body: the keys still act.
  await page.mouse.click(3, 3);
  check(await page.evaluate(() => document.activeElement === document.body), 'a click on the margin: focus on the page body');
  await answersLike(page, pressed, () => press(page, 'Space'), 'space', 'space after a click on the margin');
  const next = await routinesSince(page, routines);
  check(next[0] === 'interlude', 'space: the warp grid gives way to the interlude', next.join(', '));

  await waitPresents(page, (await presents(page)) + 40);
  await answersLike(page, pressed, () => press(page, 'g'), 'g', '"g"');

  // Ctrl with a key is the browser's: the program does not see it.
  const beforeCtrl = await presents(page);
  const oracle = nativePresents(beforeCtrl + 200, pressed);
  await page.keyboard.down('Control');
  await press(page, 'g');
  await page.keyboard.up('Control');
  await sleep(800);
  const afterCtrl = await page.evaluate(() => window.praxiHashes.slice());
  check(firstDifference(afterCtrl, oracle) === -1, 'Ctrl+g: the program does not see it');

  // The read-out shows the measured rate, which depends on the clock, so it is
  // checked against the native picture: differences only in the read-out's
  // 128 x 32 corner (and the glow's reach around it).
  await press(page, '8');
  await sleep(800);
  let view = await shown(page);
  let native = null;
  for (let tries = 0; tries < 20 && !native; tries++) {
    const run = nativePresents(view.presents + 100, pressed);
    const entry = run[view.presents - 1];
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

  await page.click('#overlay');
  const again = await page.waitForFunction(() => window.praxiState() === 'running' && window.praxiStarts === 2,
    { timeout: 10000 }).then(() => true, () => false);
  check(again, 'after Esc one click starts it again');
  await firstPresentsMatch(page, 100, 'after the restart');
  await sleep(1000);
  const sound = await page.evaluate(() => window.praxiAudio);
  check(sound.callbacks > 0 && sound.nonSilent > 0, 'after the restart the music plays again', `${sound.callbacks} callbacks`);
  await page.close();
}

// ---- Session 3: a phone

const COMMANDS = ['next part', '25 fps', '50 fps', 'read-out', 'trails', 'faster', 'slower', 'glow', 'glare', 'quit'];

async function phone(browser, base) {
  const { page } = await start(browser, served(base, 100000), { viewport: PHONE });
  const look = await page.evaluate(() => ({
    controls: !document.getElementById('controls').hidden,
    keys: getComputedStyle(document.getElementById('keys')).display,
    buttons: Array.from(document.querySelectorAll('#controls button'), (b) => {
      const r = b.getBoundingClientRect();
      return { text: b.textContent, name: b.getAttribute('aria-label') || b.textContent, w: r.width, h: r.height,
        inside: r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth };
    }),
  }));
  check(look.controls && look.keys === 'none', 'phone: the touch controls show, the key table does not');
  check(look.buttons.map((b) => b.text).join() === COMMANDS.join(), 'phone: one button a command', look.buttons.map((b) => b.text).join());
  const small = look.buttons.filter((b) => b.w < 44 || b.h < 44 || !b.name || !b.inside);
  check(small.length === 0, 'phone: every button named, at least 44 CSS pixels a side, on the screen',
    small.map((b) => `${b.text} ${b.w.toFixed(0)}x${b.h.toFixed(0)}`).join(', '));

  const pressed = [];
  await waitRoutine(page, 'warp grid', 0);
  await waitPresents(page, (await presents(page)) + 60);
  let routines = await page.evaluate(() => window.praxiRoutines.length);
  await answersLike(page, pressed, () => page.tap('#controls button[data-key="32"]'), 'space', 'tap "next part"');
  check((await routinesSince(page, routines))[0] === 'interlude', 'tap "next part": the warp grid gives way to the interlude');

  await waitPresents(page, (await presents(page)) + 40);
  await answersLike(page, pressed, () => page.tap('#controls button[data-key="71"]'), 'g', 'tap "glow"');

  // A press held past several frames acts once, as a held key does.
  await waitPresents(page, (await presents(page)) + 40);
  await answersLike(page, pressed, async () => {
    const box = await page.$eval('#controls button[data-key="71"]', (b) => {
      const r = b.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.touchscreen.touchStart(box.x, box.y);
    await sleep(400);
    await page.touchscreen.touchEnd();
  }, 'g', 'held "glow"');

  routines = await page.evaluate(() => window.praxiRoutines.length);
  await answersLike(page, pressed, () => page.tap('#canvas'), 'space', 'tap on the picture');
  check((await routinesSince(page, routines))[0] !== undefined, 'tap on the picture: the next routine starts',
    (await routinesSince(page, routines)).join(', '));

  // Full screen: the largest step, centred, the panel away until a tap,
  // which brings it back and is no command.
  await page.tap('#fullscreen');
  await page.waitForFunction(() => !!document.fullscreenElement && document.body.classList.contains('hide-panel'),
    { timeout: 5000 }).catch(() => {});
  await sleep(300);  // the resize that follows
  const full = await page.evaluate(() => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    return { on: !!document.fullscreenElement, panel: getComputedStyle(document.getElementById('panel')).display,
      step: c.width * devicePixelRatio / 256, dx: c.left - (innerWidth - c.right), dy: c.top - (innerHeight - c.bottom),
      largest: Math.floor((innerWidth - 16) * devicePixelRatio / 256), routines: window.praxiRoutines.length };
  });
  check(full.on && full.panel === 'none' && Math.abs(full.step - full.largest) < 0.01 &&
    Math.abs(full.dx) < 1 && Math.abs(full.dy) < 1, 'full screen: the largest step, centred, no panel',
    `step ${full.step.toFixed(2)} of ${full.largest}, off centre by ${full.dx.toFixed(2)}, ${full.dy.toFixed(2)}`);
  await page.tap('#canvas');
  await sleep(600);
  const back = await page.evaluate(() => [getComputedStyle(document.getElementById('panel')).display,
    window.praxiRoutines.length]);
  check(back[0] !== 'none' && back[1] === full.routines, 'full screen: a tap brings the panel back and gives no command');
  await page.evaluate(() => document.exitFullscreen());

  await page.tap('#controls button[data-key="27"]');
  const ended = await page.waitForFunction(() => window.praxiState() === 'ended', { timeout: 10000 })
    .then(() => true, () => false);
  check(ended, 'tap "quit": the page ends');
  await page.tap('#overlay');
  const again = await page.waitForFunction(() => window.praxiState() === 'running' && window.praxiStarts === 2,
    { timeout: 10000 }).then(() => true, () => false);
  check(again, 'after "quit" one tap starts it again');
  await firstPresentsMatch(page, 100, 'phone, after the restart');
  await page.close();
}

// ---- Session 4: the picture's size on screens of every shape

// The largest whole number of device pixels a picture pixel that fits beside
// (landscape) or above (portrait) the panel, worked out by hand: at 390 CSS
// pixels and 3 device pixels each, 4 device pixels make 341.3 CSS pixels.
const SCREENS = [
  { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, step: 4 },
  { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, step: 4 },
  { width: 1280, height: 800, deviceScaleFactor: 1, step: 3 },
  { width: 800, height: 1280, deviceScaleFactor: 1, step: 3 },
  { width: 1920, height: 1080, deviceScaleFactor: 1, step: 4 },
  { width: 1080, height: 1920, deviceScaleFactor: 1, step: 4 },
];

async function sizes(browser, base) {
  for (const screen of SCREENS) {
    const page = await browser.newPage();
    await page.setViewport(screen);
    await page.goto(`${base}/PRAXI912.html`);
    await page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 });
    const got = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const c = box('canvas'), p = box('panel');
      const apart = c.right <= p.left || p.right <= c.left || c.bottom <= p.top || p.bottom <= c.top;
      return { dpr: devicePixelRatio, w: c.width, left: c.left, top: c.top, apart,
        inside: c.left >= 0 && c.top >= 0 && c.right <= innerWidth && c.bottom <= innerHeight && p.bottom <= innerHeight };
    });
    // Layout keeps 1/64 of a CSS pixel, so 1024 / 3 CSS pixels come out a
    // hair short; painting snaps them to the 1024 device pixels.
    const step = got.w * got.dpr / 256;
    const onPixels = [got.left, got.top].every((v) => Math.abs(v * got.dpr - Math.round(v * got.dpr)) < 0.1);
    check(Math.abs(got.w * got.dpr - 256 * screen.step) < 0.1 && onPixels && got.inside && got.apart,
      `${screen.width} x ${screen.height} at ${screen.deviceScaleFactor}: ${screen.step} device pixels a picture pixel, ` +
      'on whole device pixels, picture and panel on the screen',
      `${step.toFixed(3)} (${got.w.toFixed(2)} CSS px) at ${got.left.toFixed(2)}, ${got.top.toFixed(2)}` +
      `${got.inside ? '' : ', off the screen'}${got.apart ? '' : ', over the panel'}`);
    await page.close();
  }
}

// ---- Session 5: the single file from disk, with the plain program

async function singleFile(browser) {
  const url = `file://${join(site, 'praxi912-single.html')}?hash=${HASHED}`;
  const { page, requests } = await start(browser, url, { before: NO_SIMD });
  check(await page.evaluate(() => window.praxiProgram) === 'plain', 'single file: without SIMD it runs the plain program');
  await firstPresentsMatch(page, HASHED, 'plain program, single file from disk');
  const strangers = requests.filter((u) => u.split('?')[0] !== url.split('?')[0]);
  check(strangers.length === 0, 'single file: it asks for nothing else', strangers.join(' '));
  await page.close();
}

// ---- Session 6: offline after one visit

async function offline(browser) {
  const { server, port } = await serve(site);
  const base = `http://127.0.0.1:${port}`;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${base}/PRAXI912.html`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 }).catch(() => {});
  const kept = await page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('praxi912-'));
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => r.url.split('/').pop()) : [];
    return { names, files };
  });
  const worker = await (await fetch(`${base}/sw.js`)).text();
  check(kept.names.length === 1 && worker.includes(`'${kept.names[0]}'`) && kept.files.length === 7,
    'offline: one copy, named as this build\'s worker names it, with the page\'s files', `${kept.names} ${kept.files}`);
  server.kill();
  await page.setOfflineMode(true);
  await page.goto(`${base}/PRAXI912.html?hash=100`);
  await page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 });
  await page.click('#overlay');
  await firstPresentsMatch(page, 100, 'offline, server gone');
  await context.close();
}

// ---- Session 7: a browser without WebAssembly, then one without Web Audio

async function unavailable(browser, base) {
  const noWasm = await browser.newPage();
  await noWasm.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await noWasm.goto(`${base}/PRAXI912.html`);
  await sleep(1000);
  const said = await noWasm.evaluate(() => [window.praxiState(), document.getElementById('message').textContent]);
  check(said[0] === 'failed' && /WebAssembly/.test(said[1]), 'without WebAssembly the page says so', said[1]);
  await noWasm.close();

  const { page } = await start(browser, served(base, 0),
    { before: () => { delete window.AudioContext; delete window.webkitAudioContext; } });
  await page.waitForFunction(() => window.praxiFrameTimes.length >= 25, { timeout: 30000, polling: 100 });
  const note = await page.evaluate(() => [window.praxiState(), !document.getElementById('audio').hidden,
    document.getElementById('audio').textContent, window.praxiAudio.callbacks]);
  check(note[0] === 'running' && note[1] && /without its music/.test(note[2]) && note[3] === 0,
    'without Web Audio the page says so and runs silently', note[2]);
  await page.close();
}

// ---- Pictures of the page

// The phone page stopped at one present, so the picture is the same every
// time; the file is rewritten only when its pixels change.
async function phoneShot(browser, base, path) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.goto(`${base}/PRAXI912.html?hash=400&hold=400`);
  await page.waitForFunction(() => window.praxiState() === 'ready', { timeout: 30000 });
  await page.tap('#overlay');
  await waitPresents(page, 400);
  await sleep(500);
  const fresh = `${site}/web-phone.png`;
  await page.screenshot({ path: fresh });
  await page.close();
  const pixels = (file) => execFileSync('convert', [file, '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 26 });
  const same = existsSync(path) && pixels(path).equals(pixels(fresh));
  if (!same) copyFileSync(fresh, path);
  console.log(`# phone page: ${same ? 'unchanged' : 'written to'} ${path}`);
}

// ---- Measurements

// Work per frame over the first 600 frames and the page's times, hashing off;
// the present's copy into the page's canvas (putImageData) timed on its own.
async function measure(browser, base, before) {
  const { page } = await start(browser, served(base, 0), {
    before: [...before, () => {
      window.praxiPuts = [];  // [start, duration]
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        const from = performance.now();
        put.apply(this, args);
        window.praxiPuts.push([from, performance.now() - from]);
      };
    }],
  });
  await page.waitForFunction(() => window.praxiFrameTimes.length >= 600, { timeout: 90000, polling: 100 });
  // The copies inside the measured frames: after the first frame's notice, up to the last one's.
  const times = await page.evaluate(() => {
    const first = window.praxiFrameEnds[0], last = window.praxiFrameEnds[599];
    const puts = window.praxiPuts.filter(([at]) => at > first && at < last).map(([, ms]) => ms);
    return { ...window.praxiTimes, program: window.praxiProgram, frames: window.praxiFrameTimes.slice(1, 600), puts };
  });
  await page.close();
  return times;
}

// The native frames 1 ... 599 of one session, as the page reports its own.
function nativeFrames() {
  const out = execFileSync('taskset', ['-c', options.core, resolve(options.frametimes), '-n', '601'], { encoding: 'utf8' });
  return out.split('\n').filter(Boolean).map(Number).slice(1, 600);
}

// ---- Main

const { server, port } = await serve(site);
const base = `http://127.0.0.1:${port}`;
const { browser, profile } = await launch();
const figures = {};
try {
  if (options.bench) {
    figures.runs = [];
    figures.native = [];
    for (let run = 0; run < Number(options.bench); run++) {
      figures.runs.push(await measure(browser, base, []));
      for (let i = 0; options.frametimes && i < 3; i++) figures.native.push(nativeFrames());
      figures.runs.push(await measure(browser, base, [NO_SIMD]));
    }
    check(figures.runs.length > 0, `${figures.runs.length} measured sessions`);
  } else {
    await pictureSoundPacing(browser, base);
    await keys(browser, base);
    await phone(browser, base);
    await sizes(browser, base);
    await singleFile(browser);
    await offline(browser);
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
  if (options['phone-shot']) await phoneShot(browser, base, resolve(options['phone-shot']));
} catch (error) {
  check(false, 'the browser session ran to its end', error.message);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
if (options.figures) {
  const size = (name) => statSync(join(site, name)).size;
  figures.sizes = { wasm: size('PRAXI912.wasm'), plain: size('PRAXI912-plain.wasm'), js: size('PRAXI912.js'),
    html: size('PRAXI912.html'), single: size('praxi912-single.html') };
  writeFileSync(options.figures, JSON.stringify(figures, null, 2) + '\n');
}
console.log(failures === 0 ? 'browser: all checks passed' : `browser: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
