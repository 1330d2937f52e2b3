// What every browser test needs: the built page served on 127.0.0.1, a
// headless Chromium with a fresh profile, and the headless runner to compare
// with. The folders come from the environment (the Makefile sets them).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const repo = path.resolve(__dirname, '..', '..');
const pageDir = process.env.CALCUVANE_WEB_DIR || path.join(repo, 'build', 'web');
const nativeDir = process.env.CALCUVANE_NATIVE_DIR || path.join(repo, 'build');
const chromiumPath = process.env.CALCUVANE_CHROMIUM || '/usr/bin/chromium';
const kStart = '2026-01-05 09:00:00';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// A static server for the page's folder, as any host would serve it.
function servePage() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(pageDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(pageDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// Chromium for this closed network, its profile in a fresh folder.
async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1280, height: 960 },
    acceptDownloads: true,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

function pageUrl(base, { keys, start = kStart } = {}) {
  const query = new URLSearchParams();
  if (start) query.set('start', start);
  if (keys !== undefined) query.set('keys', keys);
  return `${base}?${query}`;
}

// Opens the page and waits until its run is over (the script ran out or the
// tutor ended).
async function runPage(page, base, options) {
  await page.goto(pageUrl(base, options));
  await page.waitForFunction(() => window.calcuvane && window.calcuvane.state.status !== null, null,
    { timeout: 60000 });
  return page.evaluate(() => ({ status: window.calcuvane.state.status, scriptRanOut: window.calcuvane.state.scriptRanOut }));
}

// The canvas as 320 x 200 colour numbers 0 to 3 of the BIOS palette.
async function canvasColours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
    const palette = ['0,0,0', '85,255,255', '255,85,255', '255,255,255'];
    const colours = [];
    for (let i = 0; i < data.length; i += 4) colours.push(palette.indexOf(`${data[i]},${data[i + 1]},${data[i + 2]}`));
    return colours;
  });
}

// The headless runner in a folder of its own holding the same PAK; gives the
// folder, its status and what the run left.
function runRunner({ keys, start = kStart, printer } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-runner-'));
  fs.cpSync(path.join(nativeDir, 'PAK'), path.join(dir, 'PAK'), { recursive: true });
  if (printer) fs.copyFileSync(printer, path.join(dir, 'PAK', 'printer.pd'));
  const screenshot = path.join(dir, 'screen.png');
  const result = spawnSync(path.join(nativeDir, 'calcuvane-headless'),
    ['--dir', dir, '--start', start, '--keys', keys, '--screenshot', screenshot], { encoding: 'latin1' });
  return { dir, status: result.status, screenshot, stderr: result.stderr };
}

// A PNG of the runner as colour numbers, read back through ImageMagick.
function pngColours(file) {
  const rgb = execFileSync('convert', [file, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 22 });
  const palette = ['0,0,0', '85,255,255', '255,85,255', '255,255,255'];
  const colours = [];
  for (let i = 0; i < rgb.length; i += 3) colours.push(palette.indexOf(`${rgb[i]},${rgb[i + 1]},${rgb[i + 2]}`));
  return colours;
}

// Where two screens differ, for a failure message.
function firstDifferences(a, b, most = 5) {
  const found = [];
  for (let i = 0; i < Math.max(a.length, b.length) && found.length < most; ++i) {
    if (a[i] !== b[i]) found.push(`(${i % 320},${Math.floor(i / 320)}): page ${a[i]} runner ${b[i]}`);
  }
  return found;
}

module.exports = {
  kStart, repo, nativeDir, pageDir, servePage, launchBrowser, pageUrl, runPage, canvasColours, runRunner,
  pngColours, firstDifferences,
};
