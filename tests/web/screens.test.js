// The page's canvas against the headless runner's screenshot, pixel for
// pixel, for the same start and key script.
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

const kScreens = [
  { name: 'the main menu', keys: '' },
  { name: 'a Practice problem of Adding Like Fractions', keys: '1Ann{enter}Lee{enter}A1C' },
  { name: 'a Demonstration of Subtracting Mixed Numbers, later start', keys: '1Bob{enter}Ray{enter}C2A {space}',
    start: '2026-03-17 14:25:09' },
  { name: 'the worksheet menu', keys: '4' },
];

for (const screen of kScreens) {
  test(`${screen.name} looks as in the headless runner`, async () => {
    const runner = h.runRunner({ keys: screen.keys, start: screen.start });
    assert.equal(runner.status, 3, runner.stderr);
    const page = await browser.context.newPage();
    try {
      const ended = await h.runPage(page, served.url, { keys: screen.keys, start: screen.start });
      assert.deepEqual(ended, { status: 3, scriptRanOut: true });
      const shown = await h.canvasColours(page);
      const expected = runner.screenshot;
      assert.equal(shown.length, 320 * 200);
      assert.ok(!shown.includes(-1), 'the canvas holds a colour outside the four of mode 4');
      const differences = h.firstDifferences(shown, expected);
      assert.deepEqual(differences, [], `pixels differ: ${differences.join('; ')}`);
    } finally {
      await page.close();
    }
  });
}
