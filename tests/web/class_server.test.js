// The page served by the real class server on loopback: pupils' pages sign
// in and save through it (three at once), a new visit signs in with what it
// keeps, the teacher's views show every pupil, and a save made while the
// server is away is kept in the browser and sent once it is back.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./page_harness.js');

const kPassphrase = 'chalk and slate';
const adding = (first, last) => `1${first}{enter}${last}{enter}A1C12{enter}5{enter}{esc}`;
const kReport = '3Ann{enter}Lee{enter}{enter}';
const kRecordBytes = 160;

const { startServer, stopServer } = h;
function asTeacher(server, what) {
  const credentials = Buffer.from(`teacher:${kPassphrase}`).toString('base64');
  return fetch(server.url + what, { headers: { Authorization: `Basic ${credentials}` } });
}
// The class file's records by pupil, "LAST/FIRST".
function classRecords(folder) {
  const file = fs.existsSync(path.join(folder, 'studat.dat')) ? fs.readFileSync(path.join(folder, 'studat.dat')) : Buffer.alloc(0);
  const found = new Map();
  for (let at = 0; at < file.length; at += kRecordBytes) {
    const record = file.subarray(at, at + kRecordBytes);
    const name = (offset) => record.toString('latin1', offset, offset + 16).replace(/\0.*$/s, '').toUpperCase();
    found.set(`${name(0)}/${name(16)}`, Buffer.from(record));
  }
  return found;
}

let folder;
let server;
let browser;
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-class-'));
  fs.writeFileSync(path.join(folder, 'passphrase'), kPassphrase + '\n', { mode: 0o600 });
  server = await startServer(folder);
  browser = await h.launchBrowser();
});
after(async () => {
  await browser.close();
  if (server) await stopServer(server);
  fs.rmSync(folder, { recursive: true, force: true });
});

test('three pupils at once save through the server; a new visit signs in with its record; the teacher sees all', async () => {
  const pupils = [['Ann', 'Lee'], ['Bob', 'Ray'], ['Cid', 'Tye']];
  const tabs = await Promise.all(pupils.map(() => browser.context.newPage()));
  try {
    await Promise.all(tabs.map((tab, i) => h.runPage(tab, server.url, { keys: adding(...pupils[i]) })));
    for (const tab of tabs) {
      assert.equal(await tab.textContent('#records-state'), 'Records saved to the class server');
    }
    const stored = classRecords(folder);
    assert.deepEqual([...stored.keys()].sort(), ['LEE/ANN', 'RAY/BOB', 'TYE/CID']);
    for (const [first, last] of pupils) {
      const desktop = h.runRunner({ keys: adding(first, last) }).records;
      assert.ok(stored.get(`${last.toUpperCase()}/${first.toUpperCase()}`).equals(desktop), `${first} ${last} differs`);
    }

    // With nothing kept in the browser, Ann's report prints her counts as
    // the desktop tutor prints them from the class file.
    await h.forgetRecords(tabs[0]);
    await h.runPage(tabs[0], server.url, { keys: kReport });
    const report = h.runRunner({ keys: kReport, records: fs.readFileSync(path.join(folder, 'studat.dat')), printToFile: true });
    const jobs = await h.printJobs(tabs[0]);
    assert.equal(jobs.length, 1);
    assert.equal(jobs[0].toString('latin1'), report.printed.toString('latin1'));
  } finally {
    await Promise.all(tabs.map((tab) => tab.close()));
  }

  const csv = await (await asTeacher(server, 'api/class.csv')).text();
  const lines = csv.trim().split('\r\n');
  assert.equal(lines[0], 'last_name,first_name,topic,tried,correct,percent,last_practice');
  assert.deepEqual(lines.slice(1).sort(), ['Lee,Ann', 'Ray,Bob', 'Tye,Cid']
    .map((names) => `${names},Adding Like Fractions,2,2,100,2026-01-05`));
  const classPage = await asTeacher(server, 'class');
  assert.equal(classPage.status, 200);
  const html = await classPage.text();
  for (const name of ['Lee', 'Ray', 'Tye']) assert.ok(html.includes(name), `the class page lacks ${name}`);
});

test('a save made while the server is away is kept in the browser and sent when it answers again', async () => {
  const page = await browser.context.newPage();
  try {
    await h.openLive(page, server.url, h.runRunner({ keys: '' }).screenshot);
    const type = (keys) => h.atPace(page, keys, (key) => page.keyboard.press(key));
    await type(['1', 'D', 'a', 'n', 'Enter', 'O', 'r', 'r', 'Enter', 'A', '1', 'C', '1', '2', 'Enter', '5']);
    const port = server.port;
    await stopServer(server);
    server = null;
    // The Practice's save at its end, and the save at the menu of modes.
    await type(['Enter', 'Escape']);
    await page.waitForFunction(() => window.calcuvane.state.pendingSaves === 1, null, { timeout: 15000 });
    assert.match(await page.textContent('#records-state'), /class server cannot be reached.*sent when it answers again/);
    const finished = h.runRunner({ keys: adding('Dan', 'Orr') }).records;
    const before = classRecords(folder).get('ORR/DAN');
    assert.ok(!before || !before.equals(finished), 'the Practice reached the stopped server');

    server = await startServer(folder, port);
    await page.waitForFunction(() => window.calcuvane.state.pendingSaves === 0, null, { timeout: 20000 });
    assert.equal(await page.textContent('#records-state'), 'Records saved to the class server');
    assert.ok(classRecords(folder).get('ORR/DAN').equals(finished), 'the kept save is not the one sent');
  } finally {
    await page.close();
  }
});
