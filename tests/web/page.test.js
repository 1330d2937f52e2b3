// The page as a person meets it: the screen at 4:3 in whole pixels, the keys
// as the keyboard layout means them, F5 for the sound and not for a reload,
// the speaker after the first key, and a plain page when the tutor ends.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

let served;
let browser;
before(async () => {
  served = await h.servePage();
  browser = await h.launchBrowser();
});
after(async () => {
  await browser.close();
  served.server.close();
});

// Waits until the canvas shows the runner's screen; `blink` pixels may
// differ where an entry cursor blinks on its own time.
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
    const differences = h.firstDifferences(await h.canvasColours(page), expected, 10);
    assert.fail(`the page never showed ${what}: ${differences.join('; ')}`);
  }
}

// Opens the page for a person (no key script) and waits for the main menu.
async function openLive(page, mainMenu) {
  await page.goto(h.pageUrl(served.url, {}));
  await page.evaluate(() => {
    window.reloadedSince = false;
    window.f5Kept = [];
    window.addEventListener('keydown', (event) => { if (event.key === 'F5') window.f5Kept.push(event.defaultPrevented); });
  });
  await waitForScreen(page, mainMenu, 'the main menu');
}

test('F5 switches the sound on instead of reloading; the speaker sounds after the first key', async () => {
  const mainMenu = h.runRunner({ keys: '' }).screenshot;
  const page = await browser.context.newPage();
  try {
    await openLive(page, mainMenu);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.equal(await page.evaluate(() => window.calcuvane.state.soundStarted), false);
    // Even with a control of the page in focus, F5 is the tutor's.
    await page.focus('#download-records');
    await page.keyboard.press('F5');
    await page.focus('#screen');
    assert.deepEqual(await page.evaluate(() => window.f5Kept), [true]);
    assert.equal(await page.evaluate(() => window.reloadedSince), false, 'F5 reloaded the page');
    assert.equal(await page.evaluate(() => window.calcuvane.state.soundStarted), true);

    // With the sound on, a right answer chimes. A pupil types at the pace of
    // the screens: keys typed ahead of a new screen are dropped.
    for (const key of ['1', 'A', 'n', 'n', 'Enter', 'L', 'e', 'e', 'Enter', 'A', '1', 'C']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(300);
    }
    await waitForScreen(page, h.runRunner({ keys: '1Ann{enter}Lee{enter}A1C' }).screenshot, 'the problem', 16);
    for (const key of ['1', '2', 'Enter', '5', 'Enter']) await page.keyboard.press(key);
    await page.waitForFunction(() => window.calcuvane.state.tonesStarted >= 2, null, { timeout: 10000 });
  } finally {
    await page.close();
  }
});

test('the keys are the characters the layout gives; quitting leaves a plain page', async () => {
  const mainMenu = h.runRunner({ keys: '' }).screenshot;
  const quitQuestion = h.runRunner({ keys: '5' }).screenshot;
  const page = await browser.context.newPage();
  try {
    await openLive(page, mainMenu);
    await page.keyboard.press('5');
    await waitForScreen(page, quitQuestion, 'the quit question');
    // The Y of a German keyboard sits where a US keyboard has Z: the
    // character counts, not the key's place.
    await page.evaluate(() => {
      for (const type of ['keydown', 'keyup']) {
        document.getElementById('screen').dispatchEvent(
          new KeyboardEvent(type, { key: 'y', code: 'KeyZ', bubbles: true, cancelable: true }));
      }
    });
    await page.waitForFunction(() => window.calcuvane.state.status !== null, null, { timeout: 10000 });
    assert.equal(await page.evaluate(() => window.calcuvane.state.status), 0);
    assert.equal(await page.isVisible('#screen'), false);
    assert.equal((await page.textContent('#ended p')).trim(), 'The tutor has ended — reload to start again');
    // The browser's own F5 is back once the tutor has ended.
    await page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'F5', cancelable: true })));
    assert.deepEqual(await page.evaluate(() => window.f5Kept), [false]);
  } finally {
    await page.close();
  }
});

test('a start-up that finds its data files missing ends on a page that says why', async () => {
  const page = await browser.context.newPage();
  try {
    // The page as served, its instructions text left out of the data.
    await page.route('**/index.js', async (route) => {
      const response = await route.fetch();
      const script = (await response.text()).replace('"/tutor/PAK/info.dat"', '"/tutor/PAK/elsewhere.dat"');
      await route.fulfill({ response, body: script });
    });
    assert.deepEqual(await h.runPage(page, served.url, {}), { status: 1, scriptRanOut: false });
    assert.equal((await page.textContent('#ended p')).trim(), 'The tutor has ended — reload to start again');
    assert.equal(await page.isVisible('#last-words'), true);
    const words = await page.textContent('#last-words');
    assert.match(words, /Some of the files necessary to run this program/);
    assert.match(words, /Program Aborted/);
  } finally {
    await page.close();
  }
});

test('the screen is shown at 4:3 in whole pixels', async () => {
  const kViewports = [
    { width: 1280, height: 960, across: 3, down: 4 },
    { width: 1920, height: 1080, across: 4, down: 5 },
    { width: 800, height: 600, across: 2, down: 2 },
    { width: 300, height: 200, across: 1, down: 1 },
  ];
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    for (const v of kViewports) {
      await page.setViewportSize({ width: v.width, height: v.height });
      await page.waitForFunction((want) => {
        const s = window.calcuvane.state.scale;
        return s && s.across === want.across && s.down === want.down;
      }, v, { timeout: 5000 }).catch(() => {});
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return { width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering };
      });
      assert.deepEqual(shown, { width: 320 * v.across, height: 200 * v.down, rendering: 'pixelated' },
        `${v.width} x ${v.height}`);
    }
  } finally {
    await page.close();
  }
});
