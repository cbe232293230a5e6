// What the browser tests share: the site served on 127.0.0.1 and the
// system's own headless Chromium (never a downloaded one).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const HOLD_MS = 150;  // a press and release between two key polls is lost

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A static server for dir on a free port: { server, port }.
export function serve(dir) {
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

// The browser on a fresh profile (the caller removes it): { browser, profile }.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'praxi-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--autoplay-policy=no-user-gesture-required', '--window-size=900,700'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    defaultViewport: { width: 900, height: 700 } });
  return { browser, profile };
}
