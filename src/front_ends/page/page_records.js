// The pupils' records (the tutor's studat.dat) in the browser's storage:
// read into the machine before it starts, kept after every save, downloaded
// and restored by the teacher, the state line saying where they are, and a
// warning before the page is left while something would be lost.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const $ = calcuvane.$;

  const kRecordBytes = 160;
  const kRecordsName = 'studat.dat';
  const kRecordsPath = '/tutor/' + kRecordsName;
  // The tutor reads this picture as each lesson begins; the lesson's results
  // are on file once the records are saved again (at the menu of modes).
  const kLessonPicture = 'read_car.pcx';

  // ---- the state line ---------------------------------------------------------

  // Where the records are, as the state line says it.
  const kWhere = {
    browser: { text: 'Records kept in this browser', atRisk: false },
    private: { text: 'In a private window: records are lost when it closes. Download them before closing it.',
      atRisk: true },
    blocked: { text: 'This browser keeps no records (its storage is blocked): download them before closing the page.',
      atRisk: true },
    server: { text: 'Records saved to the class server', atRisk: false },
  };
  // The browser's answer to keeping its storage for good, once asked.
  const kKept = {
    yes: ' — the browser has agreed to keep them.',
    no: ' — the browser may clear them when it is short of space: download a copy now and then.',
  };
  const records = { where: 'browser', kept: null, changedSinceDownload: false };

  // The one place that sets the state line: where the records are (a key of
  // kWhere) and, when known, whether the browser keeps them for good.
  function setRecordsState(where, kept) {
    records.where = where;
    if (kept !== undefined) records.kept = kept;
    const line = $('records-state');
    const what = kWhere[where];
    line.textContent = what.text + (what.atRisk || records.kept === null ? '' : records.kept ? kKept.yes : kKept.no);
    line.classList.toggle('at-risk', what.atRisk || records.kept === false);
    state.recordsState = line.textContent;
  }
  calcuvane.setRecordsState = setRecordsState;

  // Gecko keeps no service workers in a private window (nor in a browser that
  // forgets everything when it closes). Chromium does not let a page tell.
  function privateWindow() {
    return window.isSecureContext && 'MozAppearance' in document.documentElement.style && !navigator.serviceWorker;
  }

  // Asked once, at the first save: a browser short of space then leaves the
  // records alone (if it agrees).
  let keepAsked = false;
  function askToKeep() {
    if (keepAsked) return;
    keepAsked = true;
    if (!navigator.storage || !navigator.storage.persist) {
      setRecordsState(records.where, false);
      return;
    }
    navigator.storage.persist().then(function (granted) { setRecordsState(records.where, granted === true); },
      function () { setRecordsState(records.where, false); });
  }

  // ---- the browser's storage ----------------------------------------------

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
  function storageWorks() { return records.where !== 'blocked'; }
  function atRisk() { return kWhere[records.where].atRisk; }

  // ---- the machine's file ---------------------------------------------------

  function baseName(path) { return String(path).replace(/^.*\//, '').toLowerCase(); }
  function recordsInMemory() {
    try {
      return FS.readFile(kRecordsPath);
    } catch (e) {
      return null;
    }
  }

  // The whole file goes to storage after every save, in the order saved.
  let saving = Promise.resolve();
  function recordsSaved() {
    const bytes = recordsInMemory();
    if (bytes === null) return;
    state.lessonUnderWay = false;
    records.changedSinceDownload = true;
    if (!storageWorks()) {
      state.recordsSaved += 1;
      return;
    }
    if (!atRisk()) askToKeep();
    saving = saving.then(function () { return store(kRecordsName, bytes); })
      .then(function () { state.recordsSaved += 1; })
      .catch(function (error) {
        setRecordsState('blocked');
        calcuvane.say('The records could not be kept in this browser (' + error + ').');
      });
  }
  // Saves reach the file by a rename of the finished temporary file over it
  // (or, by any other road, a write and a close); both are watched, and so is
  // the start of a lesson.
  function watchFiles() {
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (baseName(to) === kRecordsName) recordsSaved();
    };
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = (stream.flags & 3) !== 0;   // opened for writing
      const path = stream.path;
      close(stream);
      if (wrote && path && baseName(path) === kRecordsName) recordsSaved();
    };
    const open = FS.open;
    FS.open = function (path) {
      const stream = open.apply(null, arguments);
      if (baseName(path) === kLessonPicture) state.lessonUnderWay = true;
      return stream;
    };
  }

  // Read while the program loads; the machine starts once they are in.
  let read;
  try {
    read = stored(kRecordsName);
  } catch (error) {   // a browser that refuses the storage outright
    read = Promise.reject(error);
  }
  read.catch(function () {});
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir('/tutor'); } catch (e) { /* made by the data already */ }
    addRunDependency('records');
    if (privateWindow()) setRecordsState('private');
    read.then(function (bytes) { if (bytes) FS.writeFile(kRecordsPath, new Uint8Array(bytes)); })
      .catch(function () { setRecordsState('blocked'); })
      .finally(function () {
        watchFiles();
        removeRunDependency('records');
      });
    if (navigator.storage && navigator.storage.persisted) {
      navigator.storage.persisted().then(function (kept) { if (kept) setRecordsState(records.where, true); },
        function () {});
    }
  });

  // ---- download and restore ---------------------------------------------

  // Settles when every save so far is in storage.
  calcuvane.recordsKept = function () { return saving.then(function () { return state.recordsSaved; }); };
  // The records as the machine has them (they are in memory whether or not
  // the browser keeps them), else as kept.
  calcuvane.records = function () {
    const bytes = recordsInMemory();
    if (bytes !== null || !storageWorks()) return Promise.resolve(bytes);
    return stored(kRecordsName).catch(function () { return null; });
  };
  calcuvane.downloadRecords = function () {
    calcuvane.records().then(function (bytes) {
      if (bytes === null) {
        calcuvane.say('No pupil has any records yet.');
        return;
      }
      calcuvane.download(bytes, kRecordsName, 'application/octet-stream');
      records.changedSinceDownload = false;
    });
  };

  let restarting = false;
  // A records file holds whole 160-byte records; anything else would mislead
  // the tutor about every pupil after the first torn one.
  calcuvane.restoreRecords = function (file) {
    file.arrayBuffer().then(function (buffer) {
      if (buffer.byteLength === 0 || buffer.byteLength % kRecordBytes !== 0) {
        calcuvane.say('"' + file.name + '" is not a records file: it must hold whole records of ' + kRecordBytes +
          ' bytes.');
        return;
      }
      const bytes = new Uint8Array(buffer);
      if (!storageWorks()) {
        // Nothing would survive a new start: the tutor reads them from memory.
        FS.writeFile(kRecordsPath, bytes);
        records.changedSinceDownload = true;
        calcuvane.say('Records restored for this visit only: download them again before closing the page.');
        return;
      }
      return saving.then(function () { return store(kRecordsName, bytes); }).then(function () {
        calcuvane.say('Records restored. The tutor starts again with them.');
        restarting = true;
        location.reload();
      });
    }).catch(function (error) { calcuvane.say('The records could not be restored: ' + error); });
  };

  // ---- leaving the page -------------------------------------------------

  // A lesson under way loses its results; records the browser does not keep
  // are lost unless downloaded since they last changed.
  calcuvane.leavingLoses = function () {
    if (restarting) return false;
    return (atRisk() && records.changedSinceDownload) || (state.running && state.lessonUnderWay === true);
  };
  window.addEventListener('beforeunload', function (event) {
    if (!calcuvane.leavingLoses()) return;
    event.preventDefault();
    event.returnValue = '';
  });
})();
