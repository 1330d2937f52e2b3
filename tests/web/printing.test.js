// Printing in the browser: a job becomes pages of 66 monospaced lines, the
// bytes as the printer received them, for the browser's print dialog and as
// a text download.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

// A worksheet of Adding Like Fractions, level I, and its answer sheet; then quit.
const kWorksheet = '4A1{enter}xC5y';

let served;
let browser;
h.serveForAllTests((page, chromium) => {
  served = page;
  browser = chromium;
});

// The printed lines as paper shows them: a line feed ends a line, a
// carriage return goes back to its start.
function paperLines(bytes) {
  const lines = bytes.toString('latin1').replace(/\r/g, '').split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

const kPapers = [{ format: 'A4', size: '595.92 x 842.88 pts (A4)' }, { format: 'Letter', size: '612 x 792 pts (letter)' }];

// Text lines compared word by word: the PDF's text keeps the words, not
// every blank between them.
function inWords(lines) {
  return lines.map((line) => line.trim().split(/\s+/).join(' ')).filter((line) => line !== '');
}

// A PDF's sheets: their paper size and the lines on each, through poppler.
function pdfSheets(pdf) {
  const file = path.join(os.tmpdir(), `calcuvane-print-${process.pid}.pdf`);
  fs.writeFileSync(file, pdf);
  try {
    const size = /Page size:\s+(.*)/.exec(execFileSync('pdfinfo', [file], { encoding: 'latin1' }))[1].trim();
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'latin1' });
    const pages = text.split('\f');
    if (pages[pages.length - 1].trim() === '') pages.pop();
    return { size, lines: pages.map((page) => inWords(page.split('\n'))) };
  } finally {
    fs.rmSync(file, { force: true });
  }
}

test('a printed worksheet becomes print pages with the runner\'s printed text', async () => {
  const desktop = h.runRunner({ keys: kWorksheet, printToFile: true });
  assert.equal(desktop.status, 0, desktop.stderr);
  const expectedLines = paperLines(desktop.printed);
  assert.equal(expectedLines.length, 2 * 66);

  const page = await browser.context.newPage();
  try {
    assert.deepEqual(await h.runPage(page, served.url, { keys: kWorksheet }), { status: 0, scriptRanOut: false });
    const jobs = await h.printJobs(page);
    assert.ok(Buffer.concat(jobs).equals(desktop.printed), 'the page\'s printer received other bytes');
    assert.equal(await page.isVisible('#print-bar'), true);

    const sheets = await page.$$eval('.print-page', (pages) => pages.map((sheet) => sheet.textContent.split('\n')));
    assert.equal(sheets.length, 2);
    assert.deepEqual(sheets.flat(), expectedLines);

    // On paper: the print view alone, each printed page whole on one sheet
    // of the paper the browser prints on.
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.isVisible('#tutor'), false);
    assert.equal(await page.isVisible('.print-page >> nth=0'), true);
    for (const paper of kPapers) {
      const pdf = await page.pdf({ format: paper.format, preferCSSPageSize: true });
      const sheets = pdfSheets(pdf);
      assert.equal(sheets.size, paper.size, `the sheets are not ${paper.format}`);
      assert.deepEqual(sheets.lines, [expectedLines.slice(0, 66), expectedLines.slice(66)].map(inWords),
        `a worksheet page does not fit on ${paper.format}`);
    }
    await page.emulateMedia({ media: 'screen' });

    // The browser's own print dialog is one click away.
    await page.evaluate(() => { window.printCalls = 0; window.print = () => { window.printCalls += 1; }; });
    await page.click('#print');
    assert.equal(await page.evaluate(() => window.printCalls), 1);

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-print')]);
    assert.ok(fs.readFileSync(await download.path()).equals(desktop.printed), 'the text download differs');
  } finally {
    await page.close();
  }
});

test('printed bytes fall into pages of 66 lines', async () => {
  const line = (text, count) => Array(count).fill(text);
  const kCases = [
    { name: 'line feeds end lines', bytes: 'A\n\rB\n\r', pages: [['A', 'B']] },
    { name: 'a carriage return before the line feed', bytes: 'A\r\nB\r\n', pages: [['A', 'B']] },
    { name: 'the 67th line starts a page', bytes: 'x\n'.repeat(67), pages: [line('x', 66), ['x']] },
    { name: 'a form feed ends the page', bytes: 'A\n\fB\n', pages: [['A'], ['B']] },
    { name: 'a form feed after a full page adds no blank page', bytes: 'x\n'.repeat(66) + '\fB\n',
      pages: [line('x', 66), ['B']] },
    { name: 'a last line without its line feed', bytes: 'A\nB', pages: [['A', 'B']] },
    { name: 'blank lines stay', bytes: '\n\nA\n', pages: [['', '', 'A']] },
  ];
  const page = await browser.context.newPage();
  try {
    await h.runPage(page, served.url, { keys: '' });
    for (const c of kCases) {
      const pages = await page.evaluate((bytes) => window.calcuvane.printPages(
        Uint8Array.from(bytes, (ch) => ch.charCodeAt(0))), c.bytes);
      assert.deepEqual(pages, c.pages, c.name);
    }
  } finally {
    await page.close();
  }
});
