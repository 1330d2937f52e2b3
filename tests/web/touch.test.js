// A tablet has no keyboard: on a touch screen the page offers keys of its
// own, enough for a pupil to sign in and work a lesson by touch alone.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

let served;
let browser;
before(async () => {
  served = await h.servePage();
  browser = await h.launchBrowser({ hasTouch: true, viewport: { width: 1024, height: 768 } });
});
after(async () => {
  await browser.close();
  served.server.close();
});

// Ann Lee signs in (capitals by Shift), picks Adding Like Fractions, level 1,
// Practice, and answers the first problem.
// Each entry is what gives the tutor one key.
const kTaps = ['1', ['⇧', 'a'], 'n', 'n', 'Enter', ['⇧', 'l'], 'e', 'e', 'Enter', 'a', '1', 'c', '1', '2', 'Enter', '5',
  'Enter'];
const kSameKeys = '1Ann{enter}Lee{enter}A1C12{enter}5{enter}';

test('a pupil signs in and answers a Practice problem by touch alone', async () => {
  const page = await browser.context.newPage();
  try {
    await page.addInitScript(() => {
      window.keyboardEvents = 0;
      window.addEventListener('keydown', () => { window.keyboardEvents += 1; }, true);
    });
    await h.openLive(page, served.url, h.runRunner({ keys: '' }).screenshot);
    assert.equal(await page.isVisible('#touch-keys'), true, 'a touch screen gets no keys of the page\'s own');
    await h.atPace(page, kTaps, async (labels) => {
      for (const label of [].concat(labels)) {
        await page.locator('#touch-keys button', { hasText: new RegExp(`^${label}$`, 'i') }).first().tap();
      }
    });
    await h.waitForScreen(page, h.runRunner({ keys: kSameKeys }).screenshot, 'the verdict on the answer', 16);
    assert.equal(await page.evaluate(() => window.keyboardEvents), 0);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  } finally {
    await page.close();
  }
});
