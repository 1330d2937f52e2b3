// The page as a person meets it: the screen at 4:3 in whole pixels, the keys
// as the keyboard layout means them, F5 for the sound and not for a reload,
// the speaker after the first key, and a plain page when the tutor ends.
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

// Opens the page for a person (no key script) and waits for the main menu.
async function openLive(page, mainMenu) {
  await page.goto(h.pageUrl(served.url, {}));
  await page.evaluate(() => {
    window.reloadedSince = false;
    window.f5Kept = [];
    window.addEventListener('keydown', (event) => { if (event.key === 'F5') window.f5Kept.push(event.defaultPrevented); });
  });
  await h.waitForScreen(page, mainMenu, 'the main menu');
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
    await h.waitForScreen(page, h.runRunner({ keys: '1Ann{enter}Lee{enter}A1C' }).screenshot, 'the problem', 16);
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
    await h.waitForScreen(page, quitQuestion, 'the quit question');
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

test('the screen fills the window at 4:3, sharp, with the controls and the state line in view', async () => {
  const kWindows = [[800, 600], [1024, 768], [1280, 800], [1366, 768], [1920, 1080]];
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    for (const [width, height] of kWindows) {
      const where = `${width} x ${height}`;
      await page.setViewportSize({ width, height });
      await page.waitForTimeout(100);
      const shown = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        return { screen: box('screen'), state: box('records-state'), controls: box('controls'),
          rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
      });
      const { screen } = shown;
      assert.ok(Math.abs(screen.width * 3 / 4 - screen.height) <= 1, `${where}: ${screen.width} x ${screen.height} is not 4:3`);
      // The side that limits a 4:3 screen in this window.
      const [filled, side] = width * 3 > height * 4 ? [screen.height, height] : [screen.width, width];
      assert.ok(filled >= 0.8 * side, `${where}: the screen fills ${filled} of ${side}`);
      assert.equal(shown.rendering, 'pixelated', where);
      for (const [name, box] of [['screen', screen], ['controls', shown.controls], ['state line', shown.state]]) {
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, `${where}: the ${name} is out of the window`);
      }
    }
  } finally {
    await page.close();
  }
});

test('a whole number of device pixels across where that keeps most of the size, else the largest 4:3', async () => {
  const kCases = [
    { room: [1408, 1056], shown: [1280, 960] },   // 4 across loses 9%
    { room: [928, 696], shown: [928, 696] },      // 2 across would lose 31%
    { room: [2000, 500], shown: [640, 480] },     // the height limits
    { room: [300, 200], shown: [266, 200] },      // smaller than one to one
  ];
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    for (const c of kCases) {
      const box = await page.evaluate(([w, h]) => window.calcuvane.screenBox(w, h), c.room);
      assert.deepEqual([box.width, box.height], c.shown, `in ${c.room.join(' x ')}`);
    }
  } finally {
    await page.close();
  }
});

test('the page says what the tutor is, its keys, where the records are and how to move them', async () => {
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    const about = await page.textContent('#about');
    for (const words of [/fractions and mixed numerals/, /Backspace/, /F5/, /F11/, /kept in this browser/,
      /"Download records"/, /"Restore records…"/, /another computer/]) {
      assert.match(about, words);
    }
    assert.equal(await page.textContent('#records-state'), 'Records kept in this browser');
    assert.equal(await page.isVisible('#records-state'), true);
  } finally {
    await page.close();
  }
});

test('Tab reaches every control with a ring and comes back; keys on a control', async () => {
  const mainMenu = h.runRunner({ keys: '' }).screenshot;
  const lessons = h.runRunner({ keys: '1' }).screenshot;
  const page = await browser.context.newPage();
  const focused = () => page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { id: element.id, ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
  });
  try {
    await openLive(page, mainMenu);
    const reached = [];
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press('Tab');
      // Past the last control the focus leaves the page, and the screen takes it back.
      await page.waitForFunction(() => document.activeElement !== document.body);
      const now = await focused();
      if (now.id === 'screen') break;
      reached.push(now);
    }
    assert.equal((await focused()).id, 'screen', 'Tab never came back to the screen');
    assert.deepEqual(reached.map((r) => r.id), ['reader-switch', 'steady-switch', 'contrast-switch', 'fullscreen',
      'download-records', 'restore-button', 'show-touch-keys'],
      JSON.stringify(reached));
    assert.deepEqual(reached.filter((r) => !r.ring), [], 'a control without a visible focus ring');

    // On a control, Space and Enter work it and reach no one else; the keys
    // then belong to the screen again.
    const read = await page.evaluate(() => window.calcuvane.state.waitingRead);
    await page.focus('#show-touch-keys');
    await page.keyboard.press('Space');
    assert.equal(await page.isVisible('#touch-keys'), true);
    assert.equal((await focused()).id, 'screen');
    await page.focus('#show-touch-keys');
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#touch-keys'), false);
    assert.equal(await page.evaluate(() => window.calcuvane.state.waitingRead), read, 'the tutor was given a key');

    // Any key the tutor reads goes to it from a control, and takes the focus along.
    await page.focus('#download-records');
    await page.keyboard.press('1');
    await h.waitForScreen(page, lessons, 'the lessons\' sign-in');
    assert.equal((await focused()).id, 'screen');
  } finally {
    await page.close();
  }
});

test('F11 is the page\'s full screen; what the tutor reads never reaches the browser', async () => {
  const page = await browser.context.newPage();
  try {
    await openLive(page, h.runRunner({ keys: '' }).screenshot);
    await page.evaluate(() => {
      window.kept = {};
      window.addEventListener('keydown', (event) => { window.kept[event.key] = event.defaultPrevented; });
    });
    // From the page's words, not the screen: the keys are the tutor's all the same.
    await page.focus('#about');
    for (const key of ['Backspace', 'Space', 'Escape', 'Tab']) await page.keyboard.press(key);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById('stage'), null, { timeout: 5000 });
    const screen = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect());
    const display = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    assert.ok(screen.height >= 0.9 * display[1] || screen.width >= 0.9 * display[0], 'full screen is not filled');
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => window.kept), { Backspace: true, ' ': true, Escape: true, Tab: false, F11: true });
  } finally {
    await page.close();
  }
});
