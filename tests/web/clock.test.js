// A pupil's page runs on the browser's day: two fresh browsers opened
// seconds apart pose different first problems, and a Practice finished in
// one is dated today in its records.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

let served;
h.serveForAllTests((page) => {
  served = page;
});

function localToday() {
  const now = new Date();
  return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
}
const sameDay = (a, b) => a.year === b.year && a.month === b.month && a.day === b.day;

// The operands of the problem on the canvas, left of the answer and its cursor.
function operands(colours) {
  const rows = [];
  for (let y = 32; y < 64; ++y) rows.push(colours.slice(y * 320, y * 320 + 200).join(''));
  return rows.join('\n');
}

// A fresh browser as a pupil opens the page (no query): its first problem,
// and the date of the Practice given up after it.
async function pupilInFreshBrowser(mainMenu) {
  const browser = await h.launchBrowser();
  try {
    const page = await browser.context.newPage();
    await page.goto(served.url);
    await h.waitForScreen(page, mainMenu, 'the main menu');
    const type = (keys) => h.atPace(page, keys, (key) => page.keyboard.press(key));
    await type(['1', 'A', 'n', 'n', 'Enter', 'L', 'e', 'e', 'Enter', 'A', '1', 'C']);
    const problem = operands(await h.canvasColours(page));
    await type(['0', 'Enter', '0', 'Enter', 'n', 'Escape', ' ']);
    await page.evaluate(() => window.calcuvane.recordsKept());
    const record = await h.downloadRecords(page);
    assert.equal(record.length, 160);
    return { problem, dated: { year: record.readUInt16LE(32), day: record[34], month: record[35] } };
  } finally {
    await browser.close();
  }
}

test('two fresh browsers seconds apart get different problems, dated today', async () => {
  const mainMenu = h.runRunner({ keys: '' }).screenshot;
  const before = localToday();
  const first = await pupilInFreshBrowser(mainMenu);
  await new Promise((resolve) => setTimeout(resolve, 2000));  // the seed counts seconds
  const second = await pupilInFreshBrowser(mainMenu);
  assert.notEqual(first.problem, second.problem, 'two pupils seconds apart got the same problem');
  for (const { dated } of [first, second]) {
    assert.ok(sameDay(dated, before) || sameDay(dated, localToday()), `the Practice is dated ${JSON.stringify(dated)}`);
  }
});
