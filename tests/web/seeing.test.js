// The choices for a pupil who sees the screen poorly or is troubled by its
// motion: the high-contrast palette (every pair of colours text is drawn in
// at 4.5:1, the layout unchanged), the cursor held lit when blinking is not
// wanted, the on-screen keys named in words, and the page whole at 200% text
// and at 320 CSS pixels across.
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

function luminance([r, g, b]) {
  const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

test('high contrast: every pair the screens write text in reaches 4.5:1, and every pixel keeps its place', async () => {
  const lessons = h.runRunner({ keys: '1Ann{enter}Lee{enter}A1C' }).screenshot;
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '1Ann{enter}Lee{enter}A1C' });
    await page.click('#contrast-switch');
    const palette = await page.evaluate(() => window.calcuvane.highContrastPalette);
    // Text in colours 1, 2 and 3 on 0, and in 0, 1 and 2 on a box of 3.
    for (const [ink, paper] of [[1, 0], [2, 0], [3, 0], [0, 3], [1, 3], [2, 3]]) {
      const ratio = contrast(palette[ink], palette[paper]);
      assert.ok(ratio >= 4.5, `colour ${ink} on ${paper}: ${ratio.toFixed(2)}:1`);
    }
    const shown = await page.evaluate((colours) => {
      const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
      const keys = colours.map((c) => c.join(','));
      const found = [];
      for (let i = 0; i < data.length; i += 4) found.push(keys.indexOf(`${data[i]},${data[i + 1]},${data[i + 2]}`));
      return found;
    }, palette);
    assert.deepEqual(h.firstDifferences(shown, lessons), [], 'the high-contrast screen is laid out differently');
    // Off again: the tutor's own colours, pixel for pixel.
    await page.click('#contrast-switch');
    await h.waitForScreen(page, lessons, 'the screen in its own colours');
  } finally {
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
});

// The entry cursor of the name prompt, lit or not, sampled over two seconds.
async function cursorSamples(page) {
  const samples = [];
  for (let i = 0; i < 20; ++i) {
    samples.push(await page.evaluate(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(144, 140, 8, 8).data;
      let lit = 0;
      for (let p = 0; p < data.length; p += 4) lit += data[p] | data[p + 1] | data[p + 2] ? 1 : 0;
      return lit > 0;
    }));
    await page.waitForTimeout(100);
  }
  return samples;
}

test('with reduced motion or "Stop blinking" the cursor is held lit after five seconds; otherwise it blinks', async () => {
  const mainMenu = h.runRunner({ keys: '' }).screenshot;
  for (const way of ['blinking', 'reduced motion', 'Stop blinking']) {
    const page = await browser.context.newPage();
    try {
      if (way === 'reduced motion') await page.emulateMedia({ reducedMotion: 'reduce' });
      await h.openLive(page, served.url, mainMenu);
      if (way === 'Stop blinking') await page.click('#steady-switch');
      await h.atPace(page, ['1'], (key) => page.keyboard.press(key));
      // Five seconds from the first blink, with a blink or two to spare.
      await page.waitForTimeout(6500);
      const samples = await cursorSamples(page);
      if (way === 'blinking') {
        assert.ok(samples.includes(true) && samples.includes(false), `${way}: ${samples}`);
      } else {
        assert.deepEqual(samples.filter((lit) => !lit), [], `${way}: the cursor went out`);
      }
    } finally {
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  }
});

test('the on-screen keys are named in words and Shift says whether it is pressed', async () => {
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    await page.click('#show-touch-keys');
    const named = await page.evaluate(() => Array.from(document.querySelectorAll('#touch-keys button'))
      .filter((b) => !/^[a-z0-9]$/i.test(b.textContent)).map((b) => b.getAttribute('aria-label') || b.textContent));
    assert.deepEqual(named.sort(), ['Backspace', 'Enter', 'Esc', 'Shift', 'Space']);
    assert.equal(await page.getAttribute('#touch-keys [data-name="Shift"]', 'aria-pressed'), 'false');
  } finally {
    await page.close();
  }
});

test('at 200% text and at 320 CSS pixels across nothing is cut off or needs a sideways scroll', async () => {
  const page = await browser.context.newPage();
  try {
    for (const [width, zoom] of [[320, 1], [1280, 2]]) {
      await page.setViewportSize({ width, height: 640 });
      await h.runPage(page, served.url, { keys: '' });
      await page.evaluate((z) => { document.documentElement.style.fontSize = `${z * 100}%`; document.body.style.fontSize = `${z * 15}px`; }, zoom);
      await page.click('#reader-switch');
      const cut = await page.evaluate(() => {
        const wide = document.documentElement.scrollWidth > document.documentElement.clientWidth + 1;
        const clipped = Array.from(document.querySelectorAll('#controls button, #about p, #about td, #reader'))
          .filter((e) => e.offsetParent !== null && (e.scrollWidth > e.clientWidth + 1 || e.getBoundingClientRect().right > innerWidth + 1))
          .map((e) => e.id || e.textContent.slice(0, 20));
        return { wide, clipped };
      });
      assert.deepEqual(cut, { wide: false, clipped: [] }, `${width} px at ${zoom * 100}%`);
      await page.evaluate(() => localStorage.clear());
    }
  } finally {
    await page.close();
  }
});
