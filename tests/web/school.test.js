// The page of a school's server: the class chosen by the teacher's link or
// asked, its list beside the screen typing a chosen name at the tutor's
// prompts, a name off the list refused as the pupil signs in, a class code
// changed mid-way losing nothing, two classes in one browser kept apart,
// and a pupil's PIN asked for, a wrong one refused; axe finds nothing in
// the page's questions or beside its class list.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');
const { startSchool, adding, classUrl, finished, answering, sameRecord } = require('./school_fixture.js');

const kReport = '3Ann{enter}Lee{enter}{enter}';
const kFifthCode = 'MAPLE42X';
const kSixthCode = 'BIRCH7QZ';

function school() {
  return startSchool({
    '5B': { code: kFifthCode, roster: [
      { last: 'OBRIEN', first: 'SEAN', shown: 'Seán O\'Brien' },
      { last: 'LEE', first: 'ANN', shown: 'Ann Lee' },
      { last: 'RAY', first: 'BOB', shown: 'Bob Ray', pin: '4321' },
    ] },
    '6A': { code: kSixthCode, roster: null },
  });
}

let browser;
before(async () => { browser = await h.launchBrowser(); });
after(async () => { await browser.close(); });
// A test with its own school and tab, closed after it however it ends.
function schoolTest(title, work) {
  test(title, async () => {
    const served = await school();
    const tab = await browser.context.newPage();
    try {
      await work(served, tab);
    } finally {
      await tab.close();
      await served.close();
    }
  });
}

schoolTest('a link names the class and its code: nothing is asked, the code leaves the address bar, the list is shown', async (served, tab) => {
  const asked = answering(tab, []);
  await tab.goto(classUrl(served.url, { keys: adding('Ann', 'Lee') }, '5b', kFifthCode.toLowerCase()));
  await finished(tab);
  assert.deepEqual(asked, []);
  assert.ok(!tab.url().includes('code='), tab.url());
  assert.ok(tab.url().includes('class=5b'), tab.url());
  assert.equal(await tab.textContent('#class-name'), 'Class 5B');
  assert.deepEqual(await tab.$$eval('#roster button', (buttons) => buttons.map((b) => b.textContent)),
    ['Seán O\'Brien', 'Ann Lee', 'Bob Ray']);
  assert.equal(await tab.textContent('#records-state'), 'Records saved to the class server');
  assert.deepEqual(await h.axeViolations(tab), []);
  sameRecord(served.records.get('5B/LEE/ANN'), adding('Ann', 'Lee'));
});

schoolTest('asked, the pupil chooses the class and types its code once; the next visit to it asks nothing', async (served, tab) => {
  const asked = answering(tab, [kSixthCode.toLowerCase()]);
  await tab.goto(classUrl(served.url, { keys: adding('Cid', 'Tye') }));
  await tab.waitForSelector('#ask-dialog[open]');
  assert.equal(await tab.textContent('#ask-label'), 'Which class are you in?');
  assert.deepEqual(await h.axeViolations(tab), []);
  assert.deepEqual(await tab.$$eval('#ask-choices button', (buttons) => buttons.map((b) => b.textContent)), ['5B', '6A']);
  // A class that is not there is said so, and asked again; by keyboard,
  // the class's name in any case.
  await tab.keyboard.type('7C');
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => /no class "7C"/.test(document.getElementById('ask-note').textContent));
  await tab.keyboard.type('6a');
  await tab.keyboard.press('Enter');
  await finished(tab);
  sameRecord(served.records.get('6A/TYE/CID'), adding('Cid', 'Tye'));
  assert.equal(await tab.textContent('#class-name'), 'Class 6A');
  assert.equal(await tab.$$eval('#roster li', (items) => items.length), 0);
  assert.equal(asked.length, 1);
  assert.match(asked[0], /class code of 6A/);

  await tab.goto(classUrl(served.url, { keys: kReport }, '6A'));
  await finished(tab);
  assert.equal(asked.length, 1, 'the kept code was asked for again');
});

schoolTest('a name chosen from the list is typed at the name prompts; a name off it is refused as the pupil signs in', async (served, tab) => {
  await tab.goto(classUrl(served.url, {}, '5B', kFifthCode));
  await h.waitForScreen(tab, h.runRunner({ keys: '' }).screenshot, 'the main menu');
  await h.atPace(tab, ['1'], (key) => tab.keyboard.press(key));
  // By keyboard: Tab reaches the list from the screen, Enter chooses.
  const onName = () => tab.evaluate(() => document.activeElement.textContent === 'Seán O\'Brien');
  for (let presses = 0; presses < 12 && !(await onName()); ++presses) await tab.keyboard.press('Tab');
  assert.ok(await onName(), 'Tab never reached the class list');
  await tab.keyboard.press('Enter');
  await h.waitForScreen(tab, h.runRunner({ keys: '1Sean{enter}Obrien{enter}' }).screenshot, 'the signed-in pupil');
  assert.ok(served.log.some((one) => one.method === 'GET' && one.route === '/api/classes/5B/pupils/OBRIEN/SEAN'),
    JSON.stringify(served.log));
  assert.equal(await tab.textContent('#roster-note'), '');

  await tab.goto(classUrl(served.url, { keys: '1Zed{enter}Quinn{enter}' }, '5B'));
  await finished(tab);
  assert.match(await tab.textContent('#roster-note'), /^Zed Quinn is not on the list of class 5B/);
  assert.ok(!served.log.some((one) => one.method === 'PUT'), 'a save was sent');
});

schoolTest('a class code changed in the middle of a Practice loses nothing: the page asks for the new one and sends it', async (served, tab) => {
  const asked = answering(tab, ['NEWCODE9']);
  await tab.goto(classUrl(served.url, {}, '6A', kSixthCode));
  await h.waitForScreen(tab, h.runRunner({ keys: '' }).screenshot, 'the main menu');
  const type = (keys) => h.atPace(tab, keys, (key) => tab.keyboard.press(key));
  await type(['1', 'D', 'a', 'n', 'Enter', 'O', 'r', 'r', 'Enter', 'A', '1', 'C', '1', '2', 'Enter', '5']);
  served.classes['6A'].code = 'NEWCODE9';
  // The answer's history line is refused for the old code and the page asks
  // for the new one at once: the pupil answers before pressing on.
  await type(['Enter']);
  await h.until(() => asked.length > 0);
  await type(['Escape']);
  await tab.waitForFunction(() => window.calcuvane.state.recordsSaved >= 2 && window.calcuvane.state.pendingSaves === 0,
    null, { timeout: 20000 });
  assert.equal(asked.length, 1);
  assert.match(asked[0], /class code/);
  sameRecord(served.records.get('6A/ORR/DAN'), adding('Dan', 'Orr'));
});

schoolTest('two classes in one browser are kept apart: their codes, their pupils of one name, their records', async (served, tab) => {
  const asked = answering(tab, [kSixthCode]);
  await tab.goto(classUrl(served.url, { keys: adding('Ann', 'Lee') }, '5B', kFifthCode));
  await finished(tab);
  // Ann Lee of 6A is another pupil: her report is a new pupil's, not 5B's.
  await tab.goto(classUrl(served.url, { keys: kReport }, '6A'));
  await finished(tab);
  assert.equal(asked.length, 1, '5B\'s code was sent to 6A');
  const jobs = await h.printJobs(tab);
  const report = h.runRunner({ keys: kReport, printToFile: true });
  assert.equal(jobs.length, 1);
  assert.equal(jobs[0].toString('latin1'), report.printed.toString('latin1'));
  assert.ok(!served.records.has('6A/LEE/ANN'));
  const keys = await tab.evaluate(() => new Promise((resolve) => {
    indexedDB.open('calcuvane').onsuccess = (event) => {
      event.target.result.transaction('pupils').objectStore('pupils').getAllKeys().onsuccess = (got) => resolve(got.target.result);
    };
  }));
  assert.deepEqual(keys, ['5B/LEE/ANN']);
});

schoolTest('a pupil with a PIN types it after the names; a wrong one is refused, and it is never kept', async (served, tab) => {
  await tab.goto(classUrl(served.url, { keys: adding('Bob', 'Ray') }, '5B', kFifthCode));
  await tab.waitForSelector('#ask-dialog[open]', { timeout: 60000 });
  assert.equal(await tab.textContent('#ask-label'), 'The PIN of Bob Ray (4 digits):');
  assert.equal(await tab.getAttribute('#ask-input', 'type'), 'password');
  assert.deepEqual(await h.axeViolations(tab), []);
  await tab.fill('#ask-input', '1111');
  await tab.click('#ask-ok');
  await tab.waitForFunction(() => document.getElementById('ask-dialog').open &&
    /not right/.test(document.getElementById('ask-note').textContent));
  await tab.fill('#ask-input', '4321');
  await tab.keyboard.press('Enter');
  await finished(tab);
  sameRecord(served.records.get('5B/RAY/BOB'), adding('Bob', 'Ray'));
  assert.equal(served.wrongPins.get('5B/RAY/BOB'), 1);
  assert.ok(served.log.filter((one) => one.method === 'PUT').every((one) => one.pin === '4321'));
  const stored = await tab.evaluate(() => JSON.stringify(Object.assign({}, localStorage)));
  assert.ok(!stored.includes('4321'), stored);
});
