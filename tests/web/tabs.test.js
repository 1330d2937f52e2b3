// Several tabs of the page saving at once: each keeps its pupils' records on
// their own in the browser, so no tab's save takes another's away, and the
// same pupil practising different topics in two tabs keeps both.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

// A Practice of Adding Like Fractions by the named pupil, both entries right.
const adding = (first, last) => `1${first}{enter}${last}{enter}A1C12{enter}5{enter}{esc}`;
// Ann Lee's Practice of Subtracting Like Fractions, given up after one problem.
const kAnnSubtracting = '1Ann{enter}Lee{enter}B1C0{enter}0{enter}n{esc}{space}';
const kSubtractingLike = 4;

let served;
let browser;
h.serveForAllTests((page, chromium) => {
  served = page;
  browser = chromium;
});

// The record a tab made for its key script, as the desktop tutor makes it.
const kRecordBytes = 160;
function recordsOf(file) {
  const found = [];
  for (let at = 0; at < file.length; at += kRecordBytes) found.push(file.subarray(at, at + kRecordBytes));
  return found;
}

// Runs each key script in a tab of its own, all at once; then a new tab's
// Download gives what the browser keeps.
async function tabsAtOnce(scripts) {
  const tabs = await Promise.all(scripts.map(() => browser.context.newPage()));
  try {
    await Promise.all(tabs.map((tab, i) => h.runPage(tab, served.url, { keys: scripts[i] })));
    await tabs[0].goto(h.pageUrl(served.url, { keys: '' }));
    await tabs[0].waitForFunction(() => window.calcuvane && window.calcuvane.state.status !== null);
    return await h.downloadRecords(tabs[0]);
  } finally {
    await Promise.all(tabs.map((tab) => tab.close()));
  }
}

async function clearRecords() {
  const page = await browser.context.newPage();
  await page.goto(h.pageUrl(served.url, { keys: '' }));
  await h.forgetRecords(page);
  await page.close();
}

test('two and three tabs saving different pupils at once lose nobody', async () => {
  const pupils = [['Ann', 'Lee'], ['Bob', 'Ray'], ['Cid', 'Tye']];
  const desktop = pupils.map(([first, last]) => h.runRunner({ keys: adding(first, last) }).records);
  for (const count of [2, 3]) {
    await clearRecords();
    const kept = recordsOf(await tabsAtOnce(pupils.slice(0, count).map(([first, last]) => adding(first, last))));
    assert.equal(kept.length, count, `${count} tabs: ${kept.length} records kept`);
    // In the order of the pupils' names, each as the desktop tutor saves it.
    kept.forEach((record, i) => assert.ok(record.equals(desktop[i]), `${count} tabs: record ${i + 1} differs`));
  }
});

test('the same pupil in two tabs at once, practising different topics, keeps both', async () => {
  await clearRecords();
  const addingRecord = h.runRunner({ keys: adding('Ann', 'Lee') }).records;
  const subtractingRecord = h.runRunner({ keys: kAnnSubtracting }).records;
  const both = Buffer.from(addingRecord);
  for (const [at, size] of [[32 + 4 * kSubtractingLike, 4], [96 + 2 * kSubtractingLike, 2], [128 + 2 * kSubtractingLike, 2]]) {
    subtractingRecord.copy(both, at, at, at + size);
  }
  assert.ok(!both.equals(addingRecord), 'the two runs practise the same topic');
  const kept = await tabsAtOnce([adding('Ann', 'Lee'), kAnnSubtracting]);
  assert.ok(kept.equals(both), 'a topic was lost');
});
