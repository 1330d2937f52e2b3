// The page as an installable web app: after one visit its service worker
// starts it with no network, from a static host and from the class server,
// with the browser offline and with the server stopped; the state line then
// says where the records really are; the class server's /api/ never comes
// from the worker's cache.
'use strict';

const { test, before } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./page_harness.js');

const kAway = /class server cannot be reached.*sent when it answers again/;

let mainMenu;
before(() => {
  mainMenu = h.runRunner({ keys: '' }).screenshot;
});

// A visit as a pupil's; it returns once the service worker keeps the page.
async function firstVisit(page, url) {
  await page.goto(url);
  await h.waitForScreen(page, mainMenu, 'the main menu');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
}

// A fresh start of the page with what the browser kept.
async function startAgain(browser, url) {
  const page = await browser.context.newPage();
  await page.goto(url);
  await h.waitForScreen(page, mainMenu, 'the main menu, with no network');
  return page;
}

test('the installable page is a manifest with icons and a worker that lists its files', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(h.pageDir, 'manifest.json'), 'utf8'));
  assert.equal(manifest.start_url, './');
  for (const icon of manifest.icons) assert.ok(fs.existsSync(path.join(h.pageDir, icon.src)), icon.src);
  const worker = fs.readFileSync(path.join(h.pageDir, 'service-worker.js'), 'utf8');
  const listed = JSON.parse(/const kFiles = (\[.*\]);/.exec(worker)[1].replace(/'/g, '"'));
  for (const name of listed) assert.ok(fs.existsSync(path.join(h.pageDir, name)), `${name} is not in the build`);
  assert.ok(listed.includes('index.wasm') && listed.includes('index.data'), listed.join(' '));
  assert.ok(!listed.some((name) => name.startsWith('api')), 'the worker keeps the class server\'s answers');
});

test('from a static host the page starts offline and with its host stopped, its records in the browser', async () => {
  const served = await h.servePage();
  const browser = await h.launchBrowser({ serviceWorkers: 'allow' });
  try {
    await firstVisit(await browser.context.newPage(), served.url);
    await browser.context.setOffline(true);
    const offline = await startAgain(browser, served.url);
    assert.match(await offline.textContent('#records-state'), /^Records kept in this browser/);
    await browser.context.setOffline(false);
    await new Promise((resolve) => served.server.close(resolve));
    const stopped = await startAgain(browser, served.url);
    assert.match(await stopped.textContent('#records-state'), /^Records kept in this browser/);
  } finally {
    served.server.close();
    await browser.close();
  }
});

test('a new version served replaces the kept page at the next visit', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-page-copy-'));
  fs.cpSync(h.pageDir, folder, { recursive: true });
  const served = await h.servePage(folder);
  const browser = await h.launchBrowser({ serviceWorkers: 'allow' });
  try {
    const page = await browser.context.newPage();
    await firstVisit(page, served.url);
    // A new build: the page changed, and so the worker's version.
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<title>New '));
    const worker = path.join(folder, 'service-worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const kVersion = '[^']*'/, "const kVersion = 'next'"));
    await page.reload();
    const kept = () => page.evaluate(async () => (await caches.keys()).join());
    for (let tries = 0; tries < 200 && (await kept()) !== 'calcuvane-page-next'; ++tries) await page.waitForTimeout(100);
    assert.equal(await kept(), 'calcuvane-page-next', 'the new version was not taken');
    await browser.context.setOffline(true);
    const again = await startAgain(browser, served.url);
    assert.equal(await again.title(), 'New Calcuvane Fractions');
  } finally {
    served.server.close();
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('from the class server the page starts with the server stopped and says its saves wait for it', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-offline-'));
  fs.writeFileSync(path.join(folder, 'passphrase'), 'chalk and slate\n', { mode: 0o600 });
  let server = await h.startServer(folder);
  const browser = await h.launchBrowser({ serviceWorkers: 'allow' });
  try {
    const first = await browser.context.newPage();
    await firstVisit(first, server.url);
    assert.equal(await first.textContent('#records-state'), 'Records saved to the class server');
    // The class server's own answers are never the worker's.
    const cached = await first.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys()) {
        for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname);
      }
      return names;
    });
    assert.ok(cached.length > 0 && !cached.some((name) => name.startsWith('/api/') || name === '/class'), cached.join(' '));
    await h.stopServer(server);
    server = null;

    for (const offline of [false, true]) {
      await browser.context.setOffline(offline);
      const page = await startAgain(browser, first.url());
      const type = (keys) => h.atPace(page, keys, (key) => page.keyboard.press(key));
      await type(['1', 'A', 'n', 'n', 'Enter', 'L', 'e', 'e', 'Enter']);
      assert.match(await page.textContent('#records-state'), kAway, offline ? 'browser offline' : 'server stopped');
      await page.close();
    }
  } finally {
    await browser.close();
    if (server) await h.stopServer(server);
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
