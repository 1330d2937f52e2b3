// The page for a pupil who cannot see the screen: the "Screen reader" switch,
// its live region saying what changed in words, F2 for the whole screen, and
// WCAG 2.1 A and AA as axe-core checks them in each state a lesson passes
// through, with the restore dialog open, and on the teacher's class view.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

const kSignIn = '1Ann{enter}Lee{enter}';

let served;
let browser;
h.serveForAllTests((page, chromium) => {
  served = page;
  browser = chromium;
});

const violations = h.axeViolations;

// Runs a key script with the reader on; what it said, and the live region last.
async function runReading(page, keys) {
  await page.goto(h.pageUrl(served.url, { keys }) + '&reader=1');
  await page.waitForFunction(() => window.calcuvane && window.calcuvane.state.status !== null, null, { timeout: 60000 });
  return page.evaluate(() => ({
    said: window.calcuvane.state.spoken.said.join('\n'),
    region: document.getElementById('reader-said').textContent,
    role: document.getElementById('reader-said').getAttribute('role'),
    copy: document.getElementById('reader-copy').textContent,
  }));
}

test('the live region says each state of a lesson in words, and axe finds nothing in any of them', async () => {
  const states = [
    { name: 'the main menu', keys: '', region: ['1. Fraction Lessons', '5. Quit', 'Make selection'], copy: '5. Quit' },
    { name: 'a Demonstration step', keys: kSignIn + 'C1A',
      region: ['Example 1', '1 and 4 over 9 plus 6 and 5 over 7', 'The LCD is 63.'], copy: 'The LCD is 63.' },
    { name: 'a correction in Examples with Help', keys: kSignIn + 'A1B1{enter}',
      region: ['wrong, 4 plus 1 equals 5', "That's how we do it"], copy: 'wrong, 4 plus 1 equals 5' },
    { name: 'two digits typed and one rubbed out', keys: kSignIn + 'A1C13{bs}', region: ['rub out 3'],
      said: ['4 over 12 plus 1 over 12 equals question mark over blank', '1\n3\nrub out 3'],
      copy: '4 over 12 plus 1 over 12 equals question mark over 1' },
    { name: 'a verdict', keys: kSignIn + 'A1C12{enter}5{enter}{esc}',
      region: ['Congratulations!', 'your score of 100%', 'Adding Unlike Fractions'], copy: 'your score of 100%' },
  ];
  const page = await browser.context.newPage();
  try {
    for (const state of states) {
      const heard = await runReading(page, state.keys);
      assert.equal(heard.role, 'status', state.name);
      for (const words of state.region) assert.ok(heard.region.includes(words), `${state.name}: "${words}" in\n${heard.region}`);
      for (const words of state.said || []) assert.ok(heard.said.includes(words), `${state.name}: "${words}" in\n${heard.said}`);
      // The text copy is the whole screen as it is now.
      assert.ok(heard.copy.includes(state.copy), `${state.name}: the text copy\n${heard.copy}`);
      assert.deepEqual(await violations(page), [], state.name);
    }
    // The restore dialog, open over a lesson question.
    await page.goto(h.pageUrl(served.url, { keys: kSignIn + 'A1C' }) + '&reader=1');
    await page.waitForFunction(() => window.calcuvane.state.status !== null, null, { timeout: 60000 });
    await page.evaluate(() => document.getElementById('restore-dialog').showModal());
    await page.evaluate(() => { document.getElementById('restore-question').textContent = 'Restore 2 pupils?'; });
    assert.deepEqual(await violations(page), [], 'the restore dialog');
  } finally {
    await page.close();
  }
});

test('the switch is the first control Tab reaches, is remembered, and F2 says the whole screen without the tutor', async () => {
  const mainMenu = h.runRunner({ keys: '' }).screenshot;
  const page = await browser.context.newPage();
  try {
    await h.openLive(page, served.url, mainMenu);
    const screen = () => page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return { role: canvas.getAttribute('role'), label: canvas.getAttribute('aria-label'), hidden: document.getElementById('reader').hidden };
    });
    assert.deepEqual(await screen(), { role: null, label: 'The tutor\'s screen', hidden: true });
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'reader-switch');
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute('#reader-switch', 'aria-pressed'), 'true');
    const on = await screen();
    assert.equal(on.role, 'application');
    assert.match(on.label, /tutor's screen.*F2/);
    await page.waitForFunction(() => document.getElementById('reader-said').textContent.includes('1. Fraction Lessons'));

    // F2: the whole screen again; the tutor is given no key.
    const read = await page.evaluate(() => window.calcuvane.state.waitingRead);
    const heard = await page.evaluate(() => window.calcuvane.state.spoken.heard);
    await page.keyboard.press('F2');
    await page.waitForFunction((n) => window.calcuvane.state.spoken.heard > n, heard);
    assert.match(await page.textContent('#reader-said'), /1\. Fraction Lessons[\s\S]*5\. Quit/);
    assert.equal(await page.evaluate(() => window.calcuvane.state.waitingRead), read, 'F2 reached the tutor');

    // A typed key is echoed.
    await h.atPace(page, ['1'], (key) => page.keyboard.press(key));
    await page.waitForFunction(() => document.getElementById('reader-said').textContent.includes('First name:'));

    // Remembered in the browser: on again after a reload.
    await page.reload();
    await h.waitForScreen(page, mainMenu, 'the main menu again');
    assert.equal(await page.getAttribute('#reader-switch', 'aria-pressed'), 'true');
    assert.equal((await screen()).role, 'application');
    await page.click('#reader-switch');
    assert.deepEqual(await screen(), { role: null, label: 'The tutor\'s screen', hidden: true });
  } finally {
    await page.evaluate(() => localStorage.clear()).catch(() => {});
    await page.close();
  }
});

test('the teacher\'s class view: tables with headings and a caption, and nothing axe finds', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'calcuvane-class-'));
  const passphrase = 'chalk and slate';
  fs.writeFileSync(path.join(folder, 'passphrase'), passphrase + '\n', { mode: 0o600 });
  const program = spawn(path.join(h.nativeDir, 'calcuvane-server'), ['--records', folder, '--listen', '127.0.0.1:0',
    '--web', h.pageDir, '--teacher-passphrase-file', path.join(folder, 'passphrase')], { stdio: ['ignore', 'pipe', 'ignore'] });
  const page = await browser.context.newPage();
  try {
    const url = await new Promise((resolve, reject) => {
      let said = '';
      program.stdout.on('data', (chunk) => {
        said += chunk;
        const address = /pupils open (http:\/\/127\.0\.0\.1:\d+)\//.exec(said);
        if (address) resolve(address[1] + '/');
      });
      program.on('exit', (status) => reject(new Error(`the class server ended (${status}): ${said}`)));
    });
    const credentials = Buffer.from(`teacher:${passphrase}`).toString('base64');
    await page.setExtraHTTPHeaders({ Authorization: `Basic ${credentials}` });
    await page.goto(url + 'class');
    assert.equal(await page.evaluate(() => document.querySelectorAll('table caption').length), 1);
    assert.ok(await page.evaluate(() => document.querySelectorAll('thead th[scope=col]').length > 0));
    assert.deepEqual(await violations(page), [], 'the class view');
  } finally {
    await page.close();
    program.kill('SIGTERM');
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
