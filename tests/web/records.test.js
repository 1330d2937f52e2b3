// The pupils' records in the browser: kept after every save, the same bytes
// as the desktop tutor's file, there again after a reload, and restored from
// a file a teacher brings.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const h = require('./page_harness.js');

// Ann Lee's Practice of Adding Like Fractions, both entries right.
const kPractice = '1Ann{enter}Lee{enter}A1C12{enter}5{enter}{esc}';
// The progress report for Ann Lee, printed.
const kReport = '3Ann{enter}Lee{enter}{enter}';

let served;
let browser;
h.serveForAllTests((page, chromium) => {
  served = page;
  browser = chromium;
});

async function keptRecords(page) {
  await page.evaluate(() => window.calcuvane.recordsKept());
  return h.downloadRecords(page);
}

test('a Practice result is kept, downloads as the desktop file, and is there after a reload', async () => {
  const desktop = h.runRunner({ keys: kPractice });
  assert.equal(desktop.records.length, 160);
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: kPractice });
    const downloaded = await keptRecords(page);
    assert.ok(downloaded.equals(desktop.records), 'the downloaded records differ from the desktop tutor\'s');

    // A new run of the page finds the pupil's counts: its progress report
    // prints them as the desktop tutor prints them from the same file.
    await h.runPage(page, served.url, { keys: kReport });
    const report = h.runRunner({ keys: kReport, records: desktop.records, printToFile: true });
    const jobs = await h.printJobs(page);
    assert.equal(jobs.length, 1);
    assert.ok(report.printed.includes('Ann Lee'), report.printed.toString('latin1'));
    assert.equal(jobs[0].toString('latin1'), report.printed.toString('latin1'));
  } finally {
    await page.close();
  }
});

// Ann Lee's Practice of Subtracting Like Fractions: one problem answered
// wrong and given up, then the verdict.
const kSubtracting = '1Ann{enter}Lee{enter}B1C0{enter}0{enter}n{esc}{space}';
const kSubtractingLike = 4;

// A record with one topic's date and counts taken from another.
function withTopic(record, from, index) {
  const merged = Buffer.from(record);
  for (const [at, size] of [[32 + 4 * index, 4], [96 + 2 * index, 2], [128 + 2 * index, 2]]) {
    from.copy(merged, at, at, at + size);
  }
  return merged;
}

async function restore(page, name, buffer) {
  await page.setInputFiles('#restore-records', { name, mimeType: 'application/octet-stream', buffer });
}
async function messageMatches(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('message').textContent),
    pattern.source, { timeout: 10000 });
}

test('Restore refuses a file with any record the tutor could not have made, naming it', async () => {
  const anns = h.runRunner({ keys: kPractice }).records;
  const bobs = h.runRunner({ keys: '1Bob{enter}Ray{enter}A1C12{enter}5{enter}{esc}' }).records;
  const withDigit = Buffer.from(bobs);
  withDigit.write('B0b', 16, 'latin1');
  const negative = Buffer.from(bobs);
  negative.writeInt16LE(-1, 96);
  const moreRight = Buffer.from(bobs);
  moreRight.writeInt16LE(3, 128);
  const badDate = Buffer.from(bobs);
  badDate.writeUInt8(31, 34);   // 31 January stays real; the 13th month does not
  badDate.writeUInt8(13, 35);
  const cases = [
    { name: 'torn', bytes: Buffer.concat([anns, Buffer.alloc(40)]), why: /must hold whole records of 160 bytes/ },
    { name: 'empty', bytes: Buffer.alloc(0), why: /must hold whole records of 160 bytes/ },
    { name: 'text', bytes: Buffer.from('x'.repeat(160)), why: /record 1: the last name is not 1 to 15 letters/ },
    { name: 'digit', bytes: Buffer.concat([anns, withDigit]), why: /record 2: the first name is not 1 to 15 letters/ },
    { name: 'negative', bytes: negative, why: /record 1: a count is negative/ },
    { name: 'more right', bytes: Buffer.concat([anns, anns, moreRight]), why: /record 3: more answers right than tried/ },
    { name: 'date', bytes: badDate, why: /record 1: a date is not a real date/ },
  ];
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: kPractice });
    for (const { name, bytes, why } of cases) {
      await page.evaluate(() => { document.getElementById('message').textContent = ''; });
      await restore(page, name + '.dat', bytes);
      await messageMatches(page, new RegExp('is not a records file: (it )?' + why.source + '.*Nothing was restored'))
        .catch(async () => { throw new Error(`${name}: the page said "${await page.textContent('#message')}"`); });
      assert.equal(await page.evaluate(() => document.getElementById('restore-dialog').open), false, name);
      assert.ok((await keptRecords(page)).equals(anns), `the ${name} file changed the records`);
    }
  } finally {
    await page.close();
  }
});

test('Restore merges a good file after asking: new pupils added, the later Practice of each topic kept', async () => {
  const anns = h.runRunner({ keys: kPractice }).records;
  const annSubtracting = h.runRunner({ keys: kSubtracting, start: '2026-02-01 09:00:00' }).records;
  const bobs = h.runRunner({ keys: '1Bob{enter}Ray{enter}A1C12{enter}5{enter}{esc}' }).records;
  // The file's Ann has no Adding Like Fractions: the kept one stays.
  const file = Buffer.concat([annSubtracting, bobs]);
  const merged = Buffer.concat([withTopic(anns, annSubtracting, kSubtractingLike), bobs]);
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: kPractice });
    const question = () => page.waitForFunction(() => document.getElementById('restore-dialog').open)
      .then(() => page.textContent('#restore-question'));

    await restore(page, 'class.dat', file);
    assert.equal(await question(), 'Restore "class.dat": 1 pupil added, 1 updated?');
    await page.keyboard.press('Enter');   // the question opens on Cancel
    await messageMatches(page, /Nothing was restored/);
    assert.ok((await keptRecords(page)).equals(anns), 'a refused restore changed the records');

    await restore(page, 'class.dat', file);
    await question();
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter');
    await messageMatches(page, /Records restored: 1 pupil added, 1 updated/);
    assert.ok((await keptRecords(page)).equals(merged), 'the records are not the merge');

    // The tutor signs Ann in with the merged record and saves over it.
    await h.runPage(page, served.url, { keys: kPractice });
    assert.ok((await keptRecords(page)).equals(merged), 'a later save lost what was restored');
    await restore(page, 'class.dat', file);
    await messageMatches(page, /already kept as it is: nothing to restore/);
  } finally {
    await page.close();
  }
});

test('a Restore agreed to in the middle of a lesson waits until its results are saved', async () => {
  const bobs = h.runRunner({ keys: '1Bob{enter}Ray{enter}A1C12{enter}5{enter}{esc}' }).records;
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    await h.forgetRecords(page);
    await h.openLive(page, served.url, h.runRunner({ keys: '' }).screenshot);
    const type = (keys) => h.atPace(page, keys, (key) => page.keyboard.press(key));
    await type(['1', 'A', 'n', 'n', 'Enter', 'L', 'e', 'e', 'Enter', 'A', '1', 'C', '1', '2']);
    await restore(page, 'bob.dat', bobs);
    await page.waitForFunction(() => document.getElementById('restore-dialog').open);
    await page.click('#restore-yes');
    await messageMatches(page, /restored once this lesson's results are saved/);
    assert.equal(await page.evaluate(() => window.calcuvane.state.recordsRestored || 0), 0, 'restored during the lesson');
    await page.focus('#screen');
    await type(['Enter', '5', 'Enter', 'Escape']);
    await messageMatches(page, /Records restored: 1 pupil added/);
    const kept = await keptRecords(page);
    assert.equal(kept.length, 2 * 160);
    assert.ok(kept.subarray(160).equals(bobs), 'Bob is not kept as restored');
  } finally {
    await page.close();
  }
});

test('records an earlier page kept as one whole file are kept a pupil a record after the upgrade', async () => {
  const both = Buffer.concat([h.runRunner({ keys: kPractice }).records,
    h.runRunner({ keys: '1Bob{enter}Ray{enter}A1C12{enter}5{enter}{esc}' }).records]);
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    await h.forgetRecords(page);
    // A page of the same origin without the tutor writes what an earlier page kept.
    await page.route('**/blank', (route) => route.fulfill({ body: '<!doctype html>', contentType: 'text/html' }));
    await page.goto(served.url + 'blank');
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      const request = indexedDB.open('calcuvane', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => {
        const transaction = request.result.transaction('files', 'readwrite');
        transaction.objectStore('files').put(new Uint8Array(bytes), 'studat.dat');
        transaction.oncomplete = () => { request.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
      request.onerror = () => reject(request.error);
    }), Array.from(both));
    await h.runPage(page, served.url, { keys: '' });
    assert.ok((await keptRecords(page)).equals(both), 'the upgrade lost or changed a record');
  } finally {
    await page.close();
  }
});

// As a browser does that refuses a page its storage (cookies blocked).
function blockStorage() {
  Object.defineProperty(window, 'indexedDB', {
    get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
  });
}

test('with the storage blocked the state line says so and Download gives the records played', async () => {
  const desktop = h.runRunner({ keys: kPractice });
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  try {
    await page.addInitScript(blockStorage);
    await h.runPage(page, served.url, { keys: '' });
    assert.match(await page.textContent('#records-state'), /keeps no records \(its storage is blocked\)/);
    await page.click('#download-records');
    await page.waitForFunction(() => /No pupil has any records yet/.test(document.getElementById('message').textContent));

    await h.runPage(page, served.url, { keys: kPractice });
    assert.equal(await page.evaluate(() => window.calcuvane.leavingLoses()), true, 'no warning for records about to be lost');
    assert.ok((await h.downloadRecords(page)).equals(desktop.records), 'the downloaded records are not the ones played');
    assert.equal(await page.evaluate(() => window.calcuvane.leavingLoses()), false, 'a warning after the records were downloaded');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('the browser is asked to keep its storage at the first save, and its answer shown', async () => {
  const page = await browser.context.newPage();
  try {
    await page.addInitScript(() => {
      window.keepAsked = 0;
      navigator.storage.persist = () => { window.keepAsked += 1; return Promise.resolve(true); };
    });
    await h.runPage(page, served.url, { keys: '' });
    assert.equal(await page.evaluate(() => window.keepAsked), 0, 'asked before anything was saved');
    assert.equal(await page.textContent('#records-state'), 'Records kept in this browser');

    await h.runPage(page, served.url, { keys: kPractice });
    await page.evaluate(() => window.calcuvane.recordsKept());
    assert.equal(await page.evaluate(() => window.keepAsked), 1);
    assert.equal(await page.textContent('#records-state'), 'Records kept in this browser — the browser has agreed to keep them.');
  } finally {
    await page.close();
  }
});

test('leaving the page warns while a lesson is under way, not at its menus', async () => {
  const page = await browser.context.newPage();
  const leavingWarns = () => page.evaluate(() => {
    const event = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(event);
    return event.defaultPrevented;
  });
  try {
    await h.openLive(page, served.url, h.runRunner({ keys: '' }).screenshot);
    const type = (keys) => h.atPace(page, keys, (key) => page.keyboard.press(key));
    await type(['1', 'A', 'n', 'n', 'Enter', 'L', 'e', 'e', 'Enter', 'A', '1']);
    assert.equal(await leavingWarns(), false, 'a warning at the menu of modes');
    await type(['C', '1', '2', 'Enter', '5', 'Enter']);
    assert.equal(await leavingWarns(), true, 'no warning in the middle of a Practice');
    await type(['Escape']);
    await h.waitForScreen(page, h.runRunner({ keys: kPractice }).screenshot, 'the menu of modes');
    assert.equal(await leavingWarns(), false, 'a warning after the Practice was saved');
  } finally {
    await page.close();
  }
});

async function downloadHistory(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-history')]);
  assert.equal(download.suggestedFilename(), 'history.csv');
  return fs.readFileSync(await download.path());
}

test('the history downloads beside the records as the desktop tutor writes it, and restores without doubling', async () => {
  const desktop = h.runRunner({ keys: kPractice });
  assert.ok(desktop.history, 'the desktop tutor kept no history');
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    await h.forgetRecords(page);
    await h.runPage(page, served.url, { keys: kPractice });
    await page.evaluate(() => window.calcuvane.recordsKept());
    assert.ok((await h.downloadRecords(page)).equals(desktop.records));
    const history = await downloadHistory(page);
    assert.equal(history.toString(), desktop.history.toString());

    // Into an empty browser, then once more: the second time adds nothing.
    await h.forgetRecords(page);
    await h.runPage(page, served.url, { keys: '' });
    await h.forgetRecords(page);
    for (const added of [/2 lines added/, /0 lines added/]) {
      await page.evaluate(() => { document.getElementById('message').textContent = ''; });
      await page.setInputFiles('#restore-records', { name: 'history.csv', mimeType: 'text/csv', buffer: history });
      await messageMatches(page, added);
    }
    const kept = await page.evaluate(() => window.calcuvane.history());
    assert.deepEqual(kept, desktop.history.toString().trim().split('\n').slice(1));
  } finally {
    await page.close();
  }
});
