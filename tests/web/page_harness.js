// What every browser test needs: the built page served on 127.0.0.1, a
// headless Chromium with a fresh profile, and the headless runner to compare
// with. The folders come from the environment (the Makefile sets them).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawn, spawnSync } = require('node:child_process');
const { before, after } = require('node:test');
const { chromium } = require('playwright-core');

const repo = path.resolve(__dirname, '..', '..');
const pageDir = process.env.CALCUVANE_WEB_DIR || path.join(repo, 'build', 'web');
const nativeDir = process.env.CALCUVANE_NATIVE_DIR || path.join(repo, 'build');
const chromiumPath = process.env.CALCUVANE_CHROMIUM || '/usr/bin/chromium';
const kStart = '2026-01-05 09:00:00';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

// A static server for the page's folder (or another), as any host would serve it.
function servePage(folder = pageDir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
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

// Chromium for this closed network, its profile in a fresh folder; options
// (a touch screen, say) add to the usual ones. The page's service worker is
// kept out unless asked for, so that every request goes where a test can
// see it (serviceWorkers: 'allow' lets it in).
async function launchBrowser(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    serviceWorkers: 'block',
    viewport: { width: 1280, height: 960 },
    acceptDownloads: true,
    ...options,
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

// Opens the page for a person (no key script) and waits for the main menu.
async function openLive(page, base, mainMenu) {
  await page.goto(pageUrl(base, {}));
  await waitForScreen(page, mainMenu, 'the main menu');
}

// Does what a pupil does to give one key (`give`), at the pace of the
// screens: then waits until the tutor waits for the next key. Keys typed
// ahead of a new screen would be dropped, as the tutor drops them.
async function atPace(page, keys, give) {
  for (const key of keys) {
    const before = await page.evaluate(() => window.calcuvane.state.waitingRead);
    await give(key);
    await page.waitForFunction((read) => window.calcuvane.state.waitingRead > read, before, { timeout: 10000 });
  }
}

// Waits until the canvas shows the runner's screen; `blink` pixels may
// differ where an entry cursor blinks on its own time.
// Waits (up to 10 s) until the test's own condition holds, such as a page's
// question having been asked, before the pupil presses on.
async function until(condition) {
  for (let tries = 0; tries < 200 && !condition(); ++tries) await new Promise((done) => setTimeout(done, 50));
}

async function waitForScreen(page, expected, what, blink = 0) {
  const shown = await page.waitForFunction(([want, most]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
    const palette = [0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF];
    let differing = 0;
    for (let i = 0; i < want.length; ++i) {
      const rgb = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
      if (rgb !== palette[want[i]] && ++differing > most) return false;
    }
    return true;
  }, [expected, blink], { timeout: 10000, polling: 50 }).catch(() => null);
  if (shown === null) {
    const differences = firstDifferences(await canvasColours(page), expected, 10);
    throw new Error(`the page never showed ${what}: ${differences.join('; ')}`);
  }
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

// A printer description that prints plain text into PRINTOUT.TXT in the
// tutor's folder, so that the runner's printed bytes can be read back.
const kFileDescription = 'printerName "To a file"\nunitsPerInch 10\ndeviceName "PRINTOUT.TXT"\n' +
  'moveSequence " "\nfont "Pica" 10 ""\n';

// The headless runner in a folder of its own holding the same PAK (and, when
// given, the records file); gives its status, screenshot, records and printed
// bytes.
function runRunner({ keys, start = kStart, records, printToFile = false } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-runner-'));
  try {
    fs.cpSync(path.join(nativeDir, 'PAK'), path.join(dir, 'PAK'), { recursive: true });
    if (records) fs.writeFileSync(path.join(dir, 'studat.dat'), records);
    if (printToFile) {
      const source = path.join(dir, 'file.txt');
      fs.writeFileSync(source, kFileDescription);
      execFileSync(path.join(nativeDir, 'tools', 'printer_description', 'calcuvane-printer-description'),
        ['compile', source, path.join(dir, 'PAK', 'printer.pd')]);
    }
    const screenshot = path.join(dir, 'screen.png');
    const result = spawnSync(path.join(nativeDir, 'calcuvane-headless'),
      ['--dir', dir, '--start', start, '--keys', keys, '--screenshot', screenshot], { encoding: 'latin1' });
    const read = (name) => (fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name)) : null);
    return {
      status: result.status, stderr: result.stderr, screenshot: fs.existsSync(screenshot) ? pngColours(screenshot) : null,
      records: read('studat.dat'), printed: read('PRINTOUT.TXT'), history: read('history.csv'),
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The bytes of the page's print jobs so far.
async function printJobs(page) {
  const jobs = await page.evaluate(() => window.calcuvane.state.printJobs.map((job) => Array.from(job)));
  return jobs.map((job) => Buffer.from(job));
}

// Clears what the page keeps in this browser (every tab lets go of it).
async function forgetRecords(page) {
  await page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.deleteDatabase('calcuvane');
    request.onsuccess = request.onerror = request.onblocked = () => resolve();
  }));
}

// The page's records file as its "Download records" gives it.
async function downloadRecords(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-records')]);
  assertName(download.suggestedFilename(), 'studat.dat');
  const file = await download.path();
  return fs.readFileSync(file);
}
function assertName(name, expected) {
  if (name !== expected) throw new Error(`the download is named ${name}, not ${expected}`);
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

// A class folder's records by pupil, "LAST/FIRST".
function classRecords(folder) {
  const kRecordBytes = 160;
  const file = fs.existsSync(path.join(folder, 'studat.dat')) ? fs.readFileSync(path.join(folder, 'studat.dat')) : Buffer.alloc(0);
  const found = new Map();
  for (let at = 0; at < file.length; at += kRecordBytes) {
    const record = file.subarray(at, at + kRecordBytes);
    const name = (offset) => record.toString('latin1', offset, offset + 16).replace(/\0.*$/s, '').toUpperCase();
    found.set(`${name(0)}/${name(16)}`, Buffer.from(record));
  }
  return found;
}

// The violations of WCAG 2.0 and 2.1, A and AA, that axe finds on the page now.
let axeSource = null;
async function axeViolations(page) {
  if (axeSource === null) axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const found = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
  }));
  return found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// The class server over a class folder holding its passphrase file, serving
// the built page, on the given port (0: any free one).
function startServer(folder, port = 0, more = []) {
  return launchServer(['--records', folder, '--listen', `127.0.0.1:${port}`, '--web', pageDir,
    '--teacher-passphrase-file', path.join(folder, 'passphrase'), ...more]);
}
// The server over a school's folder (kept with `schoolTool`).
function startSchoolServer(school, port = 0) {
  return launchServer(['--school', school, '--listen', `127.0.0.1:${port}`, '--web', pageDir]);
}
function schoolTool(school, ...words) {
  return execFileSync(path.join(nativeDir, 'calcuvane-school'), ['--school', school, ...words], { encoding: 'utf8' });
}
function launchServer(args) {
  const program = spawn(path.join(nativeDir, 'calcuvane-server'), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  program.stderr.resume();
  return new Promise((resolve, reject) => {
    let said = '';
    program.stdout.on('data', (chunk) => {
      said += chunk;
      const address = /pupils open (http:\/\/127\.0\.0\.1:\d+)\//.exec(said);
      if (address) resolve({ program, url: address[1] + '/', port: Number(new URL(address[1]).port) });
    });
    program.on('exit', (status) => reject(new Error(`the class server ended (${status}): ${said}`)));
  });
}
function stopServer(server) {
  return new Promise((resolve) => {
    server.program.removeAllListeners('exit');
    server.program.on('exit', resolve);
    server.program.kill('SIGTERM');
  });
}

// Every test file serves the page once and opens one browser for all its
// tests; `use` is handed both before the first test runs.
function serveForAllTests(use, browserOptions) {
  let served;
  let browser;
  before(async () => {
    served = await servePage();
    browser = await launchBrowser(browserOptions);
    use(served, browser);
  });
  after(async () => {
    await browser.close();
    served.server.close();
  });
}

module.exports = {
  serveForAllTests, startServer, startSchoolServer, schoolTool, stopServer,
  kStart, repo, nativeDir, pageDir, servePage, launchBrowser, pageUrl, runPage, openLive, atPace, until, waitForScreen,
  canvasColours, runRunner, pngColours, firstDifferences, printJobs, downloadRecords, forgetRecords, axeViolations,
  classRecords,
};
