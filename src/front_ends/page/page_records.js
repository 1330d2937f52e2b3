// The pupils' records (the tutor's studat.dat) in the browser's storage, a
// record a pupil, so that several tabs saving at once lose nobody: while the
// tutor holds its records lock the machine's studat.dat is written afresh
// from storage, and what the save changed goes back in one transaction, the
// tabs taking turns through a Web Lock. Also: Download, the state line
// saying where the records are, and a warning before the page is left while
// something would be lost. The class server and Restore follow in files of
// their own.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const $ = calcuvane.$;

  const kRecordsName = 'studat.dat';
  const kRecordsPath = '/tutor/' + kRecordsName;
  // The class's history beside the records: the tutor appends to the
  // machine's file, the storage keeps each line once (the line its own key).
  const kHistoryName = 'history.csv';
  const kHistoryPath = '/tutor/' + kHistoryName;
  const kHistoryHeader = 'time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent';
  const kWebLockName = 'calcuvane-records';
  // Another tab holds the lock for the length of one save; one that holds it
  // this long is stuck (a frozen tab), and the save goes on without it.
  const kWebLockWaitMs = 10000;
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
    pending: { text: 'The class server cannot be reached: the results are kept in this browser and sent when it ' +
      'answers again.', atRisk: false, warn: true },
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
    const plain = what.atRisk || what.warn || where === 'server' || records.kept === null;
    line.textContent = what.text + (plain ? '' : records.kept ? kKept.yes : kKept.no);
    line.classList.toggle('at-risk', what.atRisk || what.warn === true || (!plain && records.kept === false));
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

  // ---- records as bytes -------------------------------------------------------

  // The record's layout and rules are the tutor's own, asked of the
  // program (page_record_tools.cpp): records go into its buffer, one or two,
  // and an answer that is a record comes back in the first place.
  function recordBytes() { return Module._calcuvane_record_bytes(); }
  function topicCount() { return Module._calcuvane_topic_count(); }
  function putRecords(first, second) {
    const buffer = Module._calcuvane_record_buffer();
    HEAPU8.set(first, buffer);
    if (second) HEAPU8.set(second, buffer + recordBytes());
  }
  function answeredRecord() {
    const buffer = Module._calcuvane_record_buffer();
    return HEAPU8.slice(buffer, buffer + recordBytes());
  }
  // A pupil's key: last and first name as the tutor compares them, "LAST/FIRST".
  function pupilKey(record) {
    putRecords(record);
    const length = Module._calcuvane_pupil_key();
    const text = Module._calcuvane_key_text();
    let key = '';
    for (let i = 0; i < length; ++i) key += String.fromCharCode(HEAPU8[text + i]);
    return key;
  }
  // The topics whose fields differ (a mask, bit i for topic i).
  function changedTopics(before, after) {
    putRecords(before, after);
    return Module._calcuvane_changed_topics();
  }
  // The record with the topics of `mask` taken from `mine`.
  function withTopics(record, mine, mask) {
    putRecords(record, mine);
    Module._calcuvane_merge_topics(mask);
    return answeredRecord();
  }
  // The kept record with each topic the brought one holds a later (or the
  // same day's) Practice of.
  function keepLaterPractice(kept, brought) {
    putRecords(kept, brought);
    Module._calcuvane_keep_later_practice();
    return answeredRecord();
  }
  // The file's whole records, the first of each pupil (the one the tutor
  // finds), in the file's order.
  function splitRecords(bytes) {
    const found = new Map();
    const size = recordBytes();
    for (let at = 0; at + size <= bytes.length; at += size) {
      const record = bytes.slice(at, at + size);
      const key = pupilKey(record);
      if (!found.has(key)) found.set(key, record);
    }
    return found;
  }
  function joinRecords(list) {
    const size = recordBytes();
    const bytes = new Uint8Array(list.length * size);
    list.forEach(function (record, i) { bytes.set(record, i * size); });
    return bytes;
  }
  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // ---- the browser's storage ----------------------------------------------

  // Version 1 kept the whole file under "files"; version 2 keeps a record a
  // pupil under "pupils" (and, for the class server, saves not yet sent
  // under "pending"); version 3 adds the history's lines under "history";
  // version 4 the lines not yet sent to the class server under
  // "history-unsent".
  function upgradeStore(request, event) {
    const db = request.result;
    if (event.oldVersion < 4) db.createObjectStore('history-unsent');
    if (event.oldVersion < 3) db.createObjectStore('history');
    if (event.oldVersion >= 2) return;
    if (event.oldVersion < 1) db.createObjectStore('files');
    const pupils = db.createObjectStore('pupils');
    db.createObjectStore('pending');
    if (event.oldVersion < 1) return;
    const files = request.transaction.objectStore('files');
    const old = files.get(kRecordsName);
    old.onsuccess = function () {
      if (!old.result) return;
      splitRecords(new Uint8Array(old.result)).forEach(function (record, key) { pupils.put(record, key); });
      files.delete(kRecordsName);
    };
  }
  let storeOpened = null;
  function openStore() {
    if (storeOpened !== null) return storeOpened;
    storeOpened = new Promise(function (resolve, reject) {
      const request = indexedDB.open('calcuvane' + calcuvane.storageScope, 4);
      request.onupgradeneeded = function (event) { upgradeStore(request, event); };
      request.onsuccess = function () {
        // Another tab that upgrades (or a teacher's tool that clears) the
        // storage is not kept waiting: the next use opens it again.
        request.result.onversionchange = function () {
          request.result.close();
          storeOpened = null;
        };
        resolve(request.result);
      };
      request.onerror = function () { reject(request.error); };
    });
    storeOpened.catch(function () { storeOpened = null; });
    return storeOpened;
  }
  // Runs work(stores) in one transaction over the named stores; settles
  // with what work returned once the transaction is complete.
  function inTransaction(names, mode, work) {
    return openStore().then(function (db) {
      return new Promise(function (resolve, reject) {
        const transaction = db.transaction(names, mode, { durability: 'strict' });
        const stores = names.map((name) => transaction.objectStore(name));
        const result = work.apply(null, stores);
        transaction.oncomplete = function () { resolve(result); };
        transaction.onerror = function () { reject(transaction.error); };
        transaction.onabort = function () { reject(transaction.error); };
      });
    });
  }
  // Every kept record in the order of the pupils' keys (a stable order).
  function allStored(storeName) {
    const found = { list: [] };
    return inTransaction([storeName || 'pupils'], 'readonly', function (store) {
      const request = store.openCursor();
      request.onsuccess = function () {
        const cursor = request.result;
        if (!cursor) return;
        found.list.push({ key: cursor.key, value: cursor.value });
        cursor.continue();
      };
      return found;
    }).then(function (result) { return result.list; });
  }
  function storeRecords(changed) {
    return inTransaction(['pupils'], 'readwrite', function (pupils) {
      changed.forEach(function (record, key) { pupils.put(record, key); });
    });
  }
  function storageWorks() { return records.where !== 'blocked'; }
  function atRisk() { return kWhere[records.where].atRisk; }

  // The Web Lock through which tabs take turns; settles with the function
  // that lets it go. Without Web Locks (or when it is not had in time) each
  // save still writes only its own pupils.
  function takeWebLock() {
    const none = function () {};
    if (!navigator.locks || !window.AbortController) return Promise.resolve(none);
    return new Promise(function (resolve) {
      const giveUp = new AbortController();
      const timer = setTimeout(function () { giveUp.abort(); }, kWebLockWaitMs);
      navigator.locks.request(kWebLockName, { mode: 'exclusive', signal: giveUp.signal }, function () {
        clearTimeout(timer);
        return new Promise(function (letGo) { resolve(letGo); });
      }).catch(function () { resolve(none); });
    });
  }

  // ---- the machine's file ---------------------------------------------------

  function baseName(path) { return String(path).replace(/^.*\//, '').toLowerCase(); }
  function recordsInMemory() {
    try {
      return FS.readFile(kRecordsPath);
    } catch (e) {
      return null;
    }
  }
  // The lines the tutor has appended to the machine's history file.
  function historyInMemory() {
    let text;
    try {
      text = FS.readFile(kHistoryPath, { encoding: 'utf8' });
    } catch (e) {
      return [];
    }
    return text.split('\n').filter((line) => line !== '' && line !== kHistoryHeader);
  }
  function forgetHistoryFile() {
    try { FS.unlink(kHistoryPath); } catch (e) { /* not there */ }
  }
  // Into the storage, each line once; the machine's file then starts again.
  async function keepHistory() {
    const lines = historyInMemory();
    if (lines.length === 0) return;
    await inTransaction(['history'], 'readwrite', function (store) {
      lines.forEach(function (line) { store.put(1, line); });
    });
    forgetHistoryFile();
  }
  // The page's own writes are not the tutor's saves.
  function writeRecordsFile(list) {
    if (list.length === 0) {
      try { FS.unlink(kRecordsPath); } catch (e) { /* not there */ }
      return;
    }
    held.writing = true;
    try {
      FS.writeFile(kRecordsPath, joinRecords(list));
    } finally {
      held.writing = false;
    }
  }

  // The records lock: what the machine's file held when it was had (by key),
  // the Web Lock's release, whether the tutor saved under it.
  const held = { before: null, letGo: null, saved: false, writing: false };

  // Where the records are kept: 'browser' (storage), 'memory' (the machine's
  // file only) or 'server' (page_class_server.js replaces all three).
  const keeper = {
    keepHistory: keepHistory,
    taken: async function () {
      const list = (await allStored()).map((entry) => entry.value);
      writeRecordsFile(list);
      return list;
    },
    releasing: async function (changed) {
      if (changed.size > 0) await storeRecords(changed);
    },
  };
  calcuvane.recordsKeeper = keeper;

  calcuvane.recordsLockTaken = async function (key) {
    held.saved = false;
    held.before = null;
    if (!storageWorks() && !calcuvane.classServerUsed) return;
    held.letGo = await takeWebLock();
    try {
      held.before = splitRecords(joinRecords(await keeper.taken(key)));
    } catch (error) {
      held.before = null;
      storageFailed(error);
    }
  };
  calcuvane.recordsLockReleasing = async function () {
    try {
      if (held.before !== null) await keeper.releasing(changedRecords(held.before), held.before);
      if (held.before !== null && (storageWorks() || calcuvane.classServerUsed)) await keeper.keepHistory();
      if (held.saved) savedOnce();
    } catch (error) {
      storageFailed(error);
    } finally {
      held.before = null;
      const letGo = held.letGo;
      held.letGo = null;
      if (letGo) letGo();
    }
  };
  // Every record of the machine's file that is new or not as it was.
  function changedRecords(before) {
    const changed = new Map();
    const now = recordsInMemory();
    if (now === null) return changed;
    splitRecords(now).forEach(function (record, key) {
      if (!sameBytes(before.get(key), record)) changed.set(key, record);
    });
    return changed;
  }
  function savedOnce() {
    state.lessonUnderWay = false;
    records.changedSinceDownload = true;
    if (!atRisk() && !calcuvane.classServerUsed) askToKeep();
    state.recordsSaved += 1;
    if (calcuvane.afterSave) calcuvane.afterSave();
  }
  // From now on the records live in the machine's memory only: it has them
  // all, as the last save left them.
  function storageFailed(error) {
    if (records.where === 'blocked' || calcuvane.classServerUsed) {
      calcuvane.say('The records could not be kept (' + error + ').');
      return;
    }
    setRecordsState('blocked');
    calcuvane.say('The records could not be kept in this browser (' + error + ').');
  }

  // Saves reach the file by a rename of the finished temporary file over it
  // (or, by any other road, a write and a close); both are watched, and so is
  // the start of a lesson.
  function watchFiles() {
    const noteSave = function () {
      held.saved = true;
      if (held.before === null && held.letGo === null) savedOnce();   // storage blocked: no lock was kept
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (baseName(to) === kRecordsName) noteSave();
    };
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = (stream.flags & 3) !== 0;   // opened for writing
      const path = stream.path;
      close(stream);
      if (wrote && path && baseName(path) === kRecordsName && !held.writing) noteSave();
    };
    const open = FS.open;
    FS.open = function (path) {
      const stream = open.apply(null, arguments);
      if (baseName(path) === kLessonPicture) state.lessonUnderWay = true;
      return stream;
    };
  }

  // Opened once the program is loaded (an earlier page's file is split into
  // pupils by the program's own rule); the machine starts once the class
  // server has been asked for and the storage is known to work.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    let opened;
    try {
      opened = openStore();
    } catch (error) {   // a browser that refuses the storage outright
      opened = Promise.reject(error);
    }
    opened.catch(function () {});
    try { FS.mkdir('/tutor'); } catch (e) { /* made by the data already */ }
    addRunDependency('records');
    if (privateWindow()) setRecordsState('private');
    const server = calcuvane.findClassServer ? calcuvane.findClassServer() : Promise.resolve(false);
    opened.catch(function () { if (!calcuvane.classServerUsed) setRecordsState('blocked'); })
      .then(function () { return server; })
      .finally(function () {
        watchFiles();
        removeRunDependency('records');
      });
    if (navigator.storage && navigator.storage.persisted) {
      navigator.storage.persisted().then(function (kept) {
        if (kept && !calcuvane.classServerUsed) setRecordsState(records.where, true);
      }, function () {});
    }
  });

  // ---- download -------------------------------------------------------------

  // Settles when every save so far is kept.
  calcuvane.recordsKept = function () { return Promise.resolve(state.recordsSaved); };
  // The records as kept (every tab's), else as the machine has them.
  calcuvane.records = function () {
    const inMemory = function () { return recordsInMemory(); };
    if (!storageWorks()) return Promise.resolve(inMemory());
    return allStored().then(function (list) {
      return list.length === 0 ? null : joinRecords(list.map((entry) => entry.value));
    }, inMemory);
  };
  calcuvane.downloadRecords = function () {
    // A pupil's page holds no class file: the browser keeps only the pupils
    // who signed in on it, and none of them gets another's records.
    if (calcuvane.classServerUsed) {
      calcuvane.say('The class server keeps the records: the teacher downloads them from its class page.');
      return;
    }
    calcuvane.records().then(function (bytes) {
      if (bytes === null) {
        calcuvane.say('No pupil has any records yet.');
        return;
      }
      calcuvane.download(bytes, kRecordsName, 'application/octet-stream');
      records.changedSinceDownload = false;
    });
  };
  // The second file beside the records, on a click of its own: a browser
  // holds back a second download that one click starts.
  calcuvane.downloadHistory = function () {
    if (calcuvane.classServerUsed) {
      calcuvane.say('The class server keeps the history: the teacher downloads it from its class page.');
      return;
    }
    calcuvane.history().then(function (lines) {
      if (lines.length === 0) {
        calcuvane.say('No pupil has answered a Practice problem yet.');
        return;
      }
      calcuvane.download(historyText(lines), kHistoryName, 'text/csv');
    });
  };
  // Every line of the history, kept and in the machine's file, in time order.
  calcuvane.history = function () {
    const inMemory = historyInMemory();
    const stored = storageWorks() ? allStored('history').then((list) => list.map((entry) => entry.key), () => []) :
      Promise.resolve([]);
    return stored.then(function (kept) { return Array.from(new Set(kept.concat(inMemory))).sort(); });
  };
  function historyText(lines) { return new TextEncoder().encode(kHistoryHeader + '\n' + lines.join('\n') + '\n'); }
  // A history file brought back: its lines kept beside the ones there, none
  // twice. Settles with how many were new, or null when it is no history.
  calcuvane.restoreHistory = async function (text) {
    const rows = text.split(/\r?\n/);
    if (rows[0] !== kHistoryHeader) return null;
    const lines = rows.slice(1).filter((line) => /^\d{4}-\d\d-\d\dT[^,]*,/.test(line));
    const had = new Set(await calcuvane.history());
    const fresh = lines.filter((line) => !had.has(line));
    if (fresh.length === 0) return 0;
    if (!storageWorks()) {
      FS.writeFile(kHistoryPath, kHistoryHeader + '\n' + historyInMemory().concat(fresh).join('\n') + '\n');
    } else {
      await inTransaction(['history'], 'readwrite', function (store) {
        fresh.forEach(function (line) { store.put(1, line); });
      });
    }
    records.changedSinceDownload = true;
    return fresh.length;
  };

  // What the other parts share of this one.
  calcuvane.recordTools = {
    recordBytes, topicCount, recordsInMemory, writeRecordsFile, splitRecords, joinRecords, sameBytes, pupilKey,
    changedTopics, withTopics, keepLaterPractice, putRecords,
    inTransaction, allStored, takeWebLock, storageWorks, held, historyInMemory, forgetHistoryFile,
    noteChanged: function () { records.changedSinceDownload = true; },
    where: function () { return records.where; },
  };

  // ---- leaving the page -------------------------------------------------

  // A lesson under way loses its results; records the browser does not keep
  // are lost unless downloaded since they last changed.
  calcuvane.leavingLoses = function () {
    const unsent = calcuvane.unsentInPage ? calcuvane.unsentInPage() : 0;
    return unsent > 0 || (atRisk() && records.changedSinceDownload) || (state.running && state.lessonUnderWay === true);
  };
  window.addEventListener('beforeunload', function (event) {
    if (!calcuvane.leavingLoses()) return;
    event.preventDefault();
    event.returnValue = '';
  });
})();
