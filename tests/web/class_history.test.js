// The page served by the real class server sends the pupil's answers to the
// class's history: the lines land in the class folder's history.csv as the
// desktop tutor writes them, a resend doubles nothing, and lines made while
// the server is away wait in the browser (across a reload) until it is back.
// The teacher's dashboard and a pupil's page, as served, pass axe.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./page_harness.js');

const kPassphrase = 'chalk and slate';
const adding = (first, last) => `1${first}{enter}${last}{enter}A1C12{enter}5{enter}{esc}`;
const kHeader = 'time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent';

let folder;
let server;
let browser;
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-history-'));
  fs.writeFileSync(path.join(folder, 'passphrase'), kPassphrase + '\n', { mode: 0o600 });
  server = await h.startServer(folder);
  browser = await h.launchBrowser();
});
after(async () => {
  await browser.close();
  if (server) await h.stopServer(server);
  fs.rmSync(folder, { recursive: true, force: true });
});

function serverHistory() {
  const file = path.join(folder, 'history.csv');
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
}
// The lines of a history file, the header left out.
const linesOf = (text) => text.split('\n').filter((line) => line !== '' && line !== kHeader);
// Until every line the page kept is on the server's side.
const historySent = (tab) => tab.waitForFunction(() => window.calcuvane.state.pendingHistory === 0 &&
  window.calcuvane.state.pendingSaves === 0, null, { timeout: 20000 });
async function waitForServerLines(want) {
  for (let tries = 0; tries < 200 && linesOf(serverHistory()).length < want.length; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return linesOf(serverHistory());
}

test('a Practice worked through the page reaches the class\'s history.csv as the desktop writes it, once', async () => {
  const desktop = linesOf(h.runRunner({ keys: adding('Ann', 'Lee') }).history.toString());
  assert.equal(desktop.length, 2, 'an answer and the Practice');
  const tab = await browser.context.newPage();
  try {
    await h.runPage(tab, server.url, { keys: adding('Ann', 'Lee') });
    await historySent(tab);
    assert.deepEqual(await waitForServerLines(desktop), desktop);
    assert.ok(serverHistory().startsWith(kHeader + '\n'));
    assert.deepEqual(await tab.evaluate(() => window.calcuvane.history()), [],
      'nothing of the class server\'s kept as the page\'s own history');

    // The same Practice at the same moment again: its lines are the ones kept.
    await h.runPage(tab, server.url, { keys: adding('Ann', 'Lee') });
    await historySent(tab);
    assert.deepEqual(linesOf(serverHistory()), desktop, 'a resend doubles nothing');
    assert.equal(await tab.textContent('#records-state'), 'Records saved to the class server');
  } finally {
    await tab.close();
  }
});

test('lines made while the server is away wait in the browser, through a reload, and go once it is back', async () => {
  const desktop = linesOf(h.runRunner({ keys: adding('Dan', 'Orr') }).history.toString());
  const before = linesOf(serverHistory());
  const tab = await browser.context.newPage();
  try {
    await h.openLive(tab, server.url, h.runRunner({ keys: '' }).screenshot);
    const type = (keys) => h.atPace(tab, keys, (key) => tab.keyboard.press(key));
    await type(['1', 'D', 'a', 'n', 'Enter', 'O', 'r', 'r', 'Enter', 'A', '1', 'C', '1', '2', 'Enter', '5']);
    const port = server.port;
    await h.stopServer(server);
    server = null;
    await type(['Enter', 'Escape']);
    await tab.waitForFunction(() => window.calcuvane.state.pendingSaves === 1 &&
      window.calcuvane.state.pendingHistory === 1, null, { timeout: 15000 });
    assert.deepEqual(linesOf(serverHistory()), before, 'nothing reached the stopped server');
    await tab.close();

    // A new visit on this computer sends what the last one kept.
    server = await h.startServer(folder, port);
    const again = await browser.context.newPage();
    try {
      await h.runPage(again, server.url, { keys: '' });
      await historySent(again);
      const kept = await waitForServerLines(before.concat(desktop));
      // Typed at a person's pace: the times are the page's own.
      const untimed = (lines) => lines.map((line) => line.replace(/^[^,]*,/, ''));
      assert.deepEqual(untimed(kept.slice(before.length)), untimed(desktop));
      assert.equal(await again.textContent('#records-state'), 'Records saved to the class server');
    } finally {
      await again.close();
    }
  } finally {
    if (!tab.isClosed()) await tab.close();
  }
});

test('the teacher\'s dashboard and a pupil\'s page, as served, have no accessibility violation', async () => {
  assert.ok(linesOf(serverHistory()).length > 0, 'the tests before kept a history');
  const tab = await browser.context.newPage();
  try {
    const credentials = Buffer.from(`teacher:${kPassphrase}`).toString('base64');
    await tab.setExtraHTTPHeaders({ Authorization: `Basic ${credentials}` });
    for (const where of ['class', 'class?range=all', 'pupils/Lee/Ann', 'pupils/Lee/Ann?range=all']) {
      const answer = await tab.goto(server.url + where);
      assert.equal(answer.status(), 200, where);
      assert.ok(await tab.$('svg'), `${where}: no plot`);
      assert.deepEqual(await h.axeViolations(tab), [], where);
    }
  } finally {
    await tab.close();
  }
});
