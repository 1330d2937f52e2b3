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

const { startServer, stopServer } = h;
function asTeacher(server, what) {
  const credentials = Buffer.from(`teacher:${kPassphrase}`).toString('base64');
  return fetch(server.url + what, { headers: { Authorization: `Basic ${credentials}` } });
}
const { classRecords } = h;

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

test('with a class code the page takes it from the link and out of the address bar, or asks for it once', async () => {
  const coded = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-coded-'));
  fs.writeFileSync(path.join(coded, 'passphrase'), kPassphrase + '\n', { mode: 0o600 });
  fs.writeFileSync(path.join(coded, 'code'), 'maple 42\n', { mode: 0o600 });
  const codeServer = await startServer(coded, 0, ['--class-code-file', path.join(coded, 'code')]);
  const finished = (tab) => tab.waitForFunction(() => window.calcuvane && window.calcuvane.state.status !== null, null,
    { timeout: 60000 });
  try {
    const linked = await browser.context.newPage();
    try {
      await linked.goto(h.pageUrl(codeServer.url, { keys: adding('Eve', 'Fox') }) + '&code=maple%2042');
      await finished(linked);
      assert.ok(!linked.url().includes('code='), linked.url());
      assert.ok(linked.url().includes('keys='), 'the rest of the link stays');
      assert.equal(await linked.textContent('#records-state'), 'Records saved to the class server');
      assert.ok(classRecords(coded).has('FOX/EVE'));
    } finally {
      await linked.close();
    }

    const asked = await browser.context.newPage();
    const questions = [];
    try {
      await asked.addInitScript(() => localStorage.removeItem('calcuvane-class-code'));
      asked.on('dialog', (dialog) => {
        questions.push(dialog.message());
        dialog.accept(questions.length === 1 ? 'maple 4' : 'maple 42');
      });
      await h.runPage(asked, codeServer.url, { keys: adding('Gus', 'Hay') });
      // The wrong code's wait may hold the first try back: the save is kept and sent again.
      await asked.waitForFunction(() => window.calcuvane.state.pendingSaves === 0, null, { timeout: 20000 });
      assert.equal(await asked.textContent('#records-state'), 'Records saved to the class server');
      assert.ok(classRecords(coded).has('HAY/GUS'), 'the save refused for a wrong code was sent with the right one');
      assert.ok(questions.length >= 2 && questions.every((q) => /class code/.test(q)), questions.join(' | '));
    } finally {
      await asked.close();
    }
  } finally {
    await stopServer(codeServer);
    fs.rmSync(coded, { recursive: true, force: true });
  }
});

test('the page runs whole under its Content-Security-Policy, which no other site may frame it past', async () => {
  const tab = await browser.context.newPage();
  const violations = [];
  tab.on('console', (message) => { if (/Content.Security.Policy/i.test(message.text())) violations.push(message.text()); });
  try {
    const answer = await tab.goto(h.pageUrl(server.url, { keys: kReport }));
    const policy = answer.headers()['content-security-policy'] || '';
    assert.match(policy, /^default-src 'none'; script-src 'self' 'sha256-[A-Za-z0-9+/=]+' 'wasm-unsafe-eval'; /);
    assert.match(policy, /frame-ancestors 'none'$/);
    await tab.waitForFunction(() => window.calcuvane && window.calcuvane.state.status !== null, null, { timeout: 60000 });
    await tab.evaluate(() => window.calcuvane.sendPending());
    assert.deepEqual(violations, []);
  } finally {
    await tab.close();
  }
});

test('a revisit of the page costs at most 5 KB: each file asked after and answered 304', async () => {
  const tab = await browser.context.newPage();
  try {
    await h.runPage(tab, server.url, { keys: '' });
    const sizes = [];
    tab.on('requestfinished', (request) => {
      sizes.push(request.sizes().then((size) => ({ url: request.url(), bytes: size.responseHeadersSize + size.responseBodySize })));
    });
    await h.runPage(tab, server.url, { keys: '' });
    const got = await Promise.all(sizes);
    const total = got.reduce((sum, one) => sum + one.bytes, 0);
    assert.ok(got.length >= 4, got.map((one) => one.url).join(' '));
    assert.ok(total <= 5 * 1024, `${total} bytes: ${JSON.stringify(got)}`);
  } finally {
    await tab.close();
  }
});
