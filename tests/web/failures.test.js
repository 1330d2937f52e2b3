// A page that cannot load or run the tutor says so, in words a teacher can
// act on, instead of staying black.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

let served;
let browser;
h.serveForAllTests((page, chromium) => {
  served = page;
  browser = chromium;
});

const kFailures = [
  { name: 'a missing index.data', missing: 'index.data', says: /index\.data, did not come from the web server/ },
  { name: 'a missing index.wasm', missing: 'index.wasm', says: /index\.wasm, did not come whole from the web server/ },
  { name: 'a missing index.js', missing: 'index.js', says: /index\.js did not come from the web server/ },
  { name: 'a browser without WebAssembly', withoutWebAssembly: true, says: /needs WebAssembly/ },
];

for (const failure of kFailures) {
  test(`${failure.name} is said on the page`, async () => {
    const page = await browser.context.newPage();
    try {
      if (failure.missing) await page.route(`**/${failure.missing}`, (route) => route.fulfill({ status: 404, body: '' }));
      if (failure.withoutWebAssembly) await page.addInitScript(() => { delete window.WebAssembly; });
      await page.goto(h.pageUrl(served.url, {}));
      await page.waitForSelector('#failure', { state: 'visible', timeout: 10000 });
      assert.match(await page.textContent('#failure'), failure.says);
      assert.match(await page.textContent('#failure-advice'), /\S/, 'no advice on what to do');
      assert.equal(await page.isVisible('#loading'), false);
    } finally {
      await page.close();
    }
  });
}

test('while the tutor loads, a line says so', async () => {
  const page = await browser.context.newPage();
  try {
    // The data held back until the loading line has been seen.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/index.data', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(h.pageUrl(served.url, {}), { waitUntil: 'domcontentloaded' });
    await page.waitForSelector('#loading', { state: 'visible' });
    assert.match(await page.textContent('#loading'), /^Loading the tutor/);
    release();
    await page.waitForFunction(() => window.calcuvane.state.frames > 0, null, { timeout: 10000 });
    assert.equal(await page.isVisible('#loading'), false);
  } finally {
    await page.close();
  }
});
