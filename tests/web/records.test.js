// The pupils' records in the browser: kept after every save, the same bytes
// as the desktop tutor's file, there again after a reload, and restored from
// a file a teacher brings.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

// Ann Lee's Practice of Adding Like Fractions, both entries right.
const kPractice = '1Ann{enter}Lee{enter}A1C12{enter}5{enter}{esc}';
// The progress report for Ann Lee, printed.
const kReport = '3Ann{enter}Lee{enter}{enter}';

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

test('restored records replace the kept ones; a file of torn records is refused', async () => {
  const bobs = h.runRunner({ keys: '1Bob{enter}Ray{enter}A1C' }).records;
  const anns = h.runRunner({ keys: kPractice }).records;
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: kPractice });
    assert.ok((await keptRecords(page)).equals(anns));
    // Restoring starts the tutor again; this one stops at the main menu.
    await h.runPage(page, served.url, { keys: '' });

    const reloaded = page.waitForEvent('load');
    await page.setInputFiles('#restore-records', { name: 'studat.dat', mimeType: 'application/octet-stream', buffer: bobs });
    await reloaded;
    await page.waitForFunction(() => window.calcuvane && window.calcuvane.state.status !== null);
    assert.ok((await keptRecords(page)).equals(bobs), 'the restored records are not the ones kept');

    const torn = Buffer.concat([anns, Buffer.alloc(40)]);
    await page.setInputFiles('#restore-records', { name: 'torn.dat', mimeType: 'application/octet-stream', buffer: torn });
    await page.waitForFunction(() => /not a records file/.test(document.getElementById('message').textContent));
    assert.ok((await keptRecords(page)).equals(bobs), 'a refused file changed the records');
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
