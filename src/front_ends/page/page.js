// The page's side of the tutor's machine: the canvas, the keyboard, the
// speaker, the pupils' records in the browser's storage, printed pages and
// the end of the program. Runs before the machine starts (emcc --pre-js).
(function () {
  'use strict';

  const kRecordBytes = 160;
  const kRecordsName = 'studat.dat';
  const kTutorDir = '/tutor';
  const kRecordsPath = kTutorDir + '/' + kRecordsName;
  const kLinesPerPage = 66;
  const kWidth = 320;
  const kHeight = 200;
  const kPixelAspect = 1.2;   // 320 x 200 shown at 4:3
  const kCharacterEvent = 0x100;
  const kBreak = 0x80;
  // Keys by name, as the window takes them: their set-1 make codes. Tab is
  // left to the browser, so that the page's controls can be reached by keys.
  const kNamedKeys = {
    Enter: 0x1C, Escape: 0x01, Backspace: 0x0E,
    F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
  };

  const params = new URLSearchParams(location.search);
  const args = ['--dir', kTutorDir];
  if (params.has('start')) args.push('--start', params.get('start'));
  if (params.has('keys')) args.push('--keys', params.get('keys'));
  Module.arguments = args;

  const $ = (id) => document.getElementById(id);
  const state = {
    running: true, status: null, scriptRanOut: false, frames: 0,
    firstSplashFrameAt: null, recordsSaved: 0, printJobs: [], tonesStarted: 0, soundStarted: false,
  };
  const calcuvane = { state: state };
  Module.calcuvane = calcuvane;
  window.calcuvane = calcuvane;

  function say(text) { $('message').textContent = text; }

  // ---- the screen ---------------------------------------------------------

  // The largest whole-pixel scale that fits: each screen pixel `across`
  // device pixels wide and `down` high, `down` the whole number nearest to
  // 1.2 x `across`, so that the screen keeps the 4:3 shape of its monitors.
  function wholePixelScale(width, height) {
    for (let across = Math.floor(width / kWidth); across > 1; --across) {
      const down = Math.round(across * kPixelAspect);
      if (down * kHeight <= height) return { across: across, down: down };
    }
    return { across: 1, down: 1 };
  }
  calcuvane.wholePixelScale = wholePixelScale;

  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const bars = $('controls').getBoundingClientRect().height + $('print-bar').getBoundingClientRect().height;
    const scale = wholePixelScale(Math.floor(window.innerWidth * ratio), Math.floor((window.innerHeight - bars) * ratio));
    const canvas = $('screen');
    canvas.style.width = (kWidth * scale.across / ratio) + 'px';
    canvas.style.height = (kHeight * scale.down / ratio) + 'px';
    state.scale = scale;
  }

  let picture = null;
  calcuvane.showPicture = function (rgba) {
    const canvas = $('screen');
    if (picture === null) picture = canvas.getContext('2d').createImageData(kWidth, kHeight);
    picture.data.set(rgba);
    canvas.getContext('2d').putImageData(picture, 0, 0);
    if (canvas.hidden) {
      canvas.hidden = false;
      // A hidden canvas lost the focus; the keys belong to it again.
      if (document.activeElement === document.body) canvas.focus();
    }
    $('text-screen').hidden = true;
    state.frames += 1;
  };

  function textLines(bytes, columns, rows) {
    const lines = [];
    for (let row = 0; row < rows; ++row) {
      let line = '';
      for (let column = 0; column < columns; ++column) {
        const code = bytes[row * columns + column];
        line += code >= 0x20 && code < 0x7F ? String.fromCharCode(code) : ' ';
      }
      lines.push(line.replace(/\s+$/, ''));
    }
    return lines.join('\n').replace(/\n+$/, '');
  }
  // A text screen with nothing on it (before the graphics start) stays a
  // black screen, so that the page does not jump about.
  calcuvane.showText = function (bytes, columns, rows) {
    const text = $('text-screen');
    text.textContent = textLines(bytes, columns, rows);
    const blank = text.textContent === '';
    text.hidden = blank;
    if (blank) {
      const canvas = $('screen');
      canvas.getContext('2d').clearRect(0, 0, kWidth, kHeight);
    } else {
      $('screen').hidden = true;
    }
  };

  calcuvane.splashShown = function () {
    if (state.firstSplashFrameAt === null) state.firstSplashFrameAt = performance.now();
  };

  // ---- the speaker --------------------------------------------------------

  let audio = null;
  let speaker = { on: false, frequency: 440 };
  function applySpeaker() {
    if (audio === null) return;
    const now = audio.context.currentTime;
    if (speaker.on) audio.oscillator.frequency.setValueAtTime(speaker.frequency, now);
    audio.gain.gain.setValueAtTime(speaker.on ? 0.08 : 0, now);
  }
  // Browsers let a page make sound only after the person did something.
  function startSound() {
    if (audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context();
    const oscillator = context.createOscillator();
    oscillator.type = 'square';
    const gain = context.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(context.destination);
    oscillator.start();
    audio = { context: context, oscillator: oscillator, gain: gain };
    state.soundStarted = true;
    applySpeaker();
  }
  calcuvane.speaker = function (on, frequency) {
    speaker = { on: on, frequency: frequency > 0 ? frequency : speaker.frequency };
    if (on) state.tonesStarted += 1;
    applySpeaker();
  };

  // ---- the keyboard -------------------------------------------------------

  const keys = [];
  let wake = null;
  function queue(event) {
    keys.push(event);
    if (wake !== null) wake();
  }
  function forTutor(event) {
    const target = event.target;
    return target === document.body || target === $('screen') || target === document.documentElement;
  }
  function character(event) {
    if (event.key.length !== 1 || event.ctrlKey || event.metaKey) return 0;
    if (event.altKey && !event.getModifierState('AltGraph')) return 0;
    const code = event.key.charCodeAt(0);
    return code >= 0x20 && code < 0x7F ? code : 0;
  }
  window.addEventListener('keydown', function (event) {
    if (!state.running) return;
    const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
    // F5 belongs to the tutor (it switches the sound) wherever the focus is,
    // so that it never reloads the page under a pupil.
    if (!forTutor(event) && !(event.key === 'F5' && plain)) return;
    startSound();
    const make = kNamedKeys[event.key];
    if (make !== undefined && plain) {
      event.preventDefault();
      queue(make);
      return;
    }
    const code = character(event);
    if (code !== 0) {
      event.preventDefault();
      queue(kCharacterEvent | code);
    }
  });
  window.addEventListener('keyup', function (event) {
    if (!state.running || (!forTutor(event) && event.key !== 'F5')) return;
    const make = kNamedKeys[event.key];
    if (make !== undefined) {
      event.preventDefault();
      queue(make | kBreak);
    }
  });
  calcuvane.nextKey = function () { return keys.length > 0 ? keys.shift() : -1; };
  calcuvane.sleepUntilKeyOr = function (milliseconds) {
    return new Promise(function (resolve) {
      if (keys.length > 0) return resolve();
      let timer = null;
      const done = function () {
        clearTimeout(timer);
        wake = null;
        resolve();
      };
      timer = setTimeout(done, milliseconds);
      wake = done;
    });
  };

  // ---- the pupils' records ------------------------------------------------

  let storeOpened = null;
  function openStore() {
    if (storeOpened !== null) return storeOpened;
    storeOpened = new Promise(function (resolve, reject) {
      const request = indexedDB.open('calcuvane', 1);
      request.onupgradeneeded = function () { request.result.createObjectStore('files'); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
    storeOpened.catch(function () { storeOpened = null; });
    return storeOpened;
  }
  function stored(name) {
    return openStore().then(function (db) {
      return new Promise(function (resolve, reject) {
        const request = db.transaction('files').objectStore('files').get(name);
        request.onsuccess = function () { resolve(request.result || null); };
        request.onerror = function () { reject(request.error); };
      });
    });
  }
  function store(name, bytes) {
    return openStore().then(function (db) {
      return new Promise(function (resolve, reject) {
        const transaction = db.transaction('files', 'readwrite', { durability: 'strict' });
        transaction.objectStore('files').put(bytes, name);
        transaction.oncomplete = function () { resolve(); };
        transaction.onerror = function () { reject(transaction.error); };
      });
    });
  }
  function isRecords(path) { return path.replace(/^.*\//, '').toLowerCase() === kRecordsName; }
  function recordsOnDisk() {
    try {
      return FS.readFile(kRecordsPath);
    } catch (e) {
      return null;
    }
  }
  // The whole file goes to storage after every save, in the order saved.
  let saving = Promise.resolve();
  function keepRecords() {
    const bytes = recordsOnDisk();
    if (bytes === null) return;
    saving = saving.then(function () { return store(kRecordsName, bytes); })
      .then(function () { state.recordsSaved += 1; })
      .catch(function (error) { say('The records could not be kept in this browser: ' + error); });
  }
  // Saves reach the file by a rename of the finished temporary file over it
  // (or, by any other road, a write and a close); both are watched.
  function watchRecords() {
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (isRecords(to)) keepRecords();
    };
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = (stream.flags & 3) !== 0;   // opened for writing
      const path = stream.path;
      close(stream);
      if (wrote && path && isRecords(path)) keepRecords();
    };
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir(kTutorDir); } catch (e) { /* made by the data already */ }
    addRunDependency('records');
    stored(kRecordsName)
      .then(function (bytes) { if (bytes) FS.writeFile(kRecordsPath, new Uint8Array(bytes)); })
      .catch(function (error) { say('The records in this browser could not be read: ' + error); })
      .finally(function () {
        watchRecords();
        removeRunDependency('records');
      });
  });

  function download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }
  // Settles when every save so far is in storage.
  calcuvane.recordsKept = function () { return saving.then(function () { return state.recordsSaved; }); };
  calcuvane.records = function () {
    const bytes = recordsOnDisk();
    return bytes !== null ? Promise.resolve(bytes) : stored(kRecordsName);
  };
  function downloadRecords() {
    calcuvane.records().then(function (bytes) {
      if (bytes === null) return say('No pupil has any records yet.');
      download(bytes, kRecordsName, 'application/octet-stream');
    });
  }
  // A records file holds whole 160-byte records; anything else would mislead
  // the tutor about every pupil after the first torn one.
  function restoreRecords(file) {
    file.arrayBuffer().then(function (buffer) {
      if (buffer.byteLength === 0 || buffer.byteLength % kRecordBytes !== 0) {
        say('"' + file.name + '" is not a records file: it must hold whole records of ' + kRecordBytes + ' bytes.');
        return;
      }
      return saving.then(function () { return store(kRecordsName, new Uint8Array(buffer)); }).then(function () {
        say('Records restored. The tutor starts again with them.');
        location.reload();
      });
    }).catch(function (error) { say('The records could not be restored: ' + error); });
  }

  // ---- printing -----------------------------------------------------------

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
  function lastJob() { return state.printJobs[state.printJobs.length - 1]; }

  // ---- the end ------------------------------------------------------------

  let said = '';
  calcuvane.said = function (text) { said += text; };

  calcuvane.ended = function (status, scriptRanOut) {
    state.running = false;
    state.status = status;
    state.scriptRanOut = scriptRanOut;
    calcuvane.speaker(false, 0);
    if (scriptRanOut) return;   // a test run: the last screen stays to be compared
    // A failed run says why: its text screen, or else what it wrote.
    let lastWords = $('text-screen').hidden ? '' : $('text-screen').textContent;
    if (lastWords === '' && status !== 0) lastWords = said.trim();
    $('screen').hidden = true;
    $('text-screen').hidden = true;
    $('last-words').textContent = lastWords;
    $('last-words').hidden = lastWords === '';
    $('ended').hidden = false;
  };

  // The script loads asynchronously: the page may be ready before it.
  function whenReady(then) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', then);
    else then();
  }
  whenReady(function () {
    fitScreen();
    window.addEventListener('resize', fitScreen);
    $('screen').focus();
    $('download-records').addEventListener('click', downloadRecords);
    $('restore-records').addEventListener('change', function (event) {
      if (event.target.files.length > 0) restoreRecords(event.target.files[0]);
      event.target.value = '';
    });
    $('print').addEventListener('click', function () { window.print(); });
    $('download-print').addEventListener('click', function () { download(lastJob(), 'printout.txt', 'text/plain'); });
    $('close-print').addEventListener('click', function () {
      $('print-bar').hidden = true;
      $('screen').focus();
    });
    // Clicks on the controls leave the keys with the tutor.
    for (const button of document.querySelectorAll('button')) {
      button.addEventListener('mouseup', function () { $('screen').focus(); });
    }
  });
})();
