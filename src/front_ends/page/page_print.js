// PRN in the browser: each print job becomes pages of a print view, for the
// browser's print dialog (where "Save as PDF" is one click) or as a text
// download.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const $ = calcuvane.$;

  const kLinesPerPage = 66;

  // The printed bytes as pages of lines, the way the paper came out: a line
  // feed ends a line, a form feed ends the page, 66 lines fill one.
  function printPages(bytes) {
    const pages = [[]];
    let line = '';
    let lineStarted = false;
    const page = function () { return pages[pages.length - 1]; };
    const endLine = function () {
      if (page().length === kLinesPerPage) pages.push([]);
      page().push(line);
      line = '';
      lineStarted = false;
    };
    for (const byte of bytes) {
      if (byte === 0x0A) {
        endLine();
      } else if (byte === 0x0C) {
        if (lineStarted) endLine();
        pages.push([]);
      } else if (byte === 0x09 || byte >= 0x20) {
        line += String.fromCharCode(byte);
        lineStarted = true;
      }
      // A carriage return goes back to the start of the line its line feed ends.
    }
    if (lineStarted) endLine();
    if (pages.length > 1 && page().length === 0) pages.pop();
    return pages;
  }
  calcuvane.printPages = printPages;

  function showPrintJob(bytes) {
    const view = $('print-view');
    view.textContent = '';
    for (const lines of printPages(bytes)) {
      const sheet = document.createElement('pre');
      sheet.className = 'print-page';
      sheet.textContent = lines.join('\n');
      view.appendChild(sheet);
    }
    $('print-bar').hidden = false;
  }
  calcuvane.printed = function (bytes) {
    state.printJobs.push(bytes);
    showPrintJob(bytes);
  };
  calcuvane.downloadPrintout = function () {
    calcuvane.download(state.printJobs[state.printJobs.length - 1], 'printout.txt', 'text/plain');
  };
  calcuvane.closePrintout = function () { $('print-bar').hidden = true; };
})();
