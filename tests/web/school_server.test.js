// The page on the school's own server (calcuvane-server --school, kept with
// calcuvane-school): under its policy, the class list as the school wrote
// it, a pupil of it saving into the class's folder, a name off it refused at
// sign-in, a PIN asked for, a code made new mid-Practice losing nothing, and
// the pupils' answers in the class's history, which the teacher's pages show.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./page_harness.js');
const { adding, classUrl, finished, answering, sameRecord } = require('./school_fixture.js');

let school;
let server;
let browser;
const code = (className) => h.schoolTool(school, 'code', className).trim();
before(async () => {
  school = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-school-'));
  h.schoolTool(school, 'add-class', '5B');
  h.schoolTool(school, 'add-class', '6A');
  const list = `${school}.csv`;
  fs.writeFileSync(list, '\ufeffSurname;Forename;pin\r\nO\'Brien;Seán;\r\nLee;Ann;\r\nRay;Bob;4321\r\n');
  h.schoolTool(school, 'import-roster', '5B', list);
  fs.writeFileSync(`${school}.pw`, 'red kite\n', { mode: 0o600 });
  h.schoolTool(school, 'add-teacher', 'alice', '--passphrase-file', `${school}.pw`);
  h.schoolTool(school, 'assign', 'alice', '5B');
  server = await h.startSchoolServer(school);
  browser = await h.launchBrowser();
});
after(async () => {
  await browser.close();
  await h.stopServer(server);
  fs.rmSync(school, { recursive: true, force: true });
  fs.rmSync(`${school}.csv`, { force: true });
  fs.rmSync(`${school}.pw`, { force: true });
});

test('the page under the school\'s policy: the list as written, a pupil on it saving, one off it refused, a PIN', async () => {
  const tab = await browser.context.newPage();
  const violations = [];
  tab.on('console', (message) => { if (/Content.Security.Policy/i.test(message.text())) violations.push(message.text()); });
  try {
    const answer = await tab.goto(classUrl(server.url, { keys: adding('Ann', 'Lee') }, '5b', code('5B')));
    assert.match(answer.headers()['content-security-policy'] || '', /^default-src 'none'; script-src 'self' 'sha256-/);
    await finished(tab);
    assert.ok(!tab.url().includes('code='), tab.url());
    assert.deepEqual(await tab.$$eval('#roster button', (buttons) => buttons.map((b) => b.textContent).sort()),
      ['Ann Lee', 'Bob Ray', 'Seán O\'Brien']);
    sameRecord(h.classRecords(path.join(school, '5B')).get('LEE/ANN'), adding('Ann', 'Lee'));

    await tab.goto(classUrl(server.url, { keys: '1Zed{enter}Quinn{enter}' }, '5B'));
    await finished(tab);
    assert.match(await tab.textContent('#roster-note'), /^Zed Quinn is not on the list of class 5B/);
    assert.ok(!h.classRecords(path.join(school, '5B')).has('QUINN/ZED'));

    await tab.goto(classUrl(server.url, { keys: adding('Bob', 'Ray') }, '5B'));
    await tab.waitForSelector('#ask-dialog[open]', { timeout: 60000 });
    await tab.fill('#ask-input', '1111');
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => document.getElementById('ask-dialog').open &&
      /not right/.test(document.getElementById('ask-note').textContent));
    await tab.fill('#ask-input', '4321');
    await tab.keyboard.press('Enter');
    await finished(tab);
    sameRecord(h.classRecords(path.join(school, '5B')).get('RAY/BOB'), adding('Bob', 'Ray'));
    assert.deepEqual(violations, []);
  } finally {
    await tab.close();
  }
});

test('a code made new in the middle of a Practice loses nothing: the page asks for it and sends the save again', async () => {
  const tab = await browser.context.newPage();
  try {
    let fresh = '';
    const asked = [];
    tab.on('dialog', (dialog) => {
      asked.push(dialog.message());
      dialog.accept(fresh);
    });
    await tab.goto(classUrl(server.url, {}, '6A', code('6A')));
    await h.waitForScreen(tab, h.runRunner({ keys: '' }).screenshot, 'the main menu');
    const type = (keys) => h.atPace(tab, keys, (key) => tab.keyboard.press(key));
    await type(['1', 'D', 'a', 'n', 'Enter', 'O', 'r', 'r', 'Enter', 'A', '1', 'C', '1', '2', 'Enter', '5']);
    fresh = h.schoolTool(school, 'new-code', '6A').trim();
    // The answer's history line is refused for the old code and the page asks
    // for the new one at once: the pupil answers before pressing on.
    await type(['Enter']);
    await h.until(() => asked.length > 0);
    await type(['Escape']);
    await tab.waitForFunction(() => window.calcuvane.state.recordsSaved >= 2 && window.calcuvane.state.pendingSaves === 0,
      null, { timeout: 20000 });
    assert.equal(asked.length, 1);
    assert.match(asked[0], /class code of 6A/);
    sameRecord(h.classRecords(path.join(school, '6A')).get('ORR/DAN'), adding('Dan', 'Orr'));
  } finally {
    await tab.close();
  }
});

test('a pupil\'s answers reach the class\'s history; its dashboard and the pupil\'s page pass axe', async () => {
  const kHeader = 'time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent';
  const linesOf = (text) => text.split('\n').filter((line) => line !== '' && line !== kHeader);
  const file = path.join(school, '5B', 'history.csv');
  const kept = () => linesOf(fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '');
  // The class's lines of one pupil ("Last,First"), once as many as wanted are there.
  const pupilLines = async (names, want) => {
    const of = () => kept().filter((line) => line.includes(`,${names},`));
    for (let tries = 0; tries < 200 && of().length < want; ++tries) await new Promise((resolve) => setTimeout(resolve, 50));
    return of();
  };
  const allSent = (tab) => tab.waitForFunction(() => window.calcuvane.state.pendingHistory === 0 &&
    window.calcuvane.state.pendingSaves === 0, null, { timeout: 20000 });
  const desktop = linesOf(h.runRunner({ keys: adding('Ann', 'Lee') }).history.toString());
  const tab = await browser.context.newPage();
  try {
    await tab.goto(classUrl(server.url, { keys: adding('Ann', 'Lee') }, '5B', code('5B')));
    await finished(tab);
    await allSent(tab);
    assert.deepEqual(await pupilLines('Lee,Ann', desktop.length), desktop, 'each line once, as the desktop writes it');

    // A pupil with a PIN: the lines go with it, as the saves do.
    const bob = linesOf(h.runRunner({ keys: adding('Bob', 'Ray') }).history.toString());
    await tab.goto(classUrl(server.url, { keys: adding('Bob', 'Ray') }, '5B'));
    await tab.waitForSelector('#ask-dialog[open]', { timeout: 60000 });
    await tab.fill('#ask-input', '4321');
    await tab.keyboard.press('Enter');
    await finished(tab);
    await allSent(tab);
    assert.deepEqual(await pupilLines('Ray,Bob', bob.length), bob);

    await tab.setExtraHTTPHeaders({ Authorization: `Basic ${Buffer.from('alice:red kite').toString('base64')}` });
    for (const where of ['classes/5B', 'classes/5B?range=all', 'classes/5B/pupils/Lee/Ann?range=all']) {
      const answer = await tab.goto(server.url + where);
      assert.equal(answer.status(), 200, where);
      assert.ok(await tab.$('svg'), `${where}: no plot`);
      assert.deepEqual(await h.axeViolations(tab), [], where);
    }
  } finally {
    await tab.close();
  }
});
