// The page served by the class server (calcuvane-server): the pupil signs in
// with the record the server keeps and each save goes to it, the record of
// the pupil of this tab only, with the topics the save changed. A save the
// server does not answer stays in the browser ("pending") and is sent when
// it answers again; the browser also keeps the pupil's last record, so that
// the pupil signs in while the server is away. A class with a code gets it
// with every request. A school's server serves many classes: the pupil's
// class is chosen first (page_school.js), and everything the browser keeps
// is kept under the class as well as the names, so that two classes on one
// computer never mix; a pupil with a PIN types it at sign-in, and it is
// held in this page only. The history's lines go the same way
// (page_class_history.js), sent by the same retry after the saves.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const tools = calcuvane.recordTools;

  const kAskMs = 4000;            // one request, before the server counts as away
  const kFirstRetryMs = 1000;     // then twice as long each time, up to
  const kLongestRetryMs = 30000;

  calcuvane.classServerUsed = false;
  state.pendingSaves = 0;

  // Whether the server answered the last request at all, and how many saves
  // wait for it: the state line says what is true of both.
  const link = { reachable: true, pending: 0 };
  function showState() {
    if (calcuvane.classServerUsed) calcuvane.setRecordsState(!link.reachable || link.pending > 0 ? 'pending' : 'server');
  }
  function ask(path, options) {
    const giveUp = new AbortController();
    const timer = setTimeout(function () { giveUp.abort(); }, kAskMs);
    return fetch(path, Object.assign({ credentials: 'same-origin', cache: 'no-store', signal: giveUp.signal },
      options)).then(function (answer) {
      link.reachable = true;
      showState();
      return answer;
    }, function (error) {
      link.reachable = false;
      showState();
      throw error;
    }).finally(function () { clearTimeout(timer); });
  }
  // ---- the class ----------------------------------------------------------

  // The one class of a class server, or the class chosen on a school's.
  const where = { school: false, className: '' };
  // What the browser keeps of a pupil: "LAST/FIRST", under a school's
  // class "CLASS/LAST/FIRST".
  function classPrefix() { return where.school ? where.className.toUpperCase() + '/' : ''; }
  function storeKey(key) { return classPrefix() + key; }
  function ofThisClass(stored) {
    const prefix = classPrefix();
    return stored.startsWith(prefix) && stored.split('/').length === 3 - (where.school ? 0 : 1);
  }
  function pupilPath(key) {
    const names = key.split('/');
    const pupil = 'pupils/' + encodeURIComponent(names[0]) + '/' + encodeURIComponent(names[1]);
    return where.school ? 'api/classes/' + encodeURIComponent(where.className) + '/' + pupil : 'api/' + pupil;
  }

  // ---- the class's code ---------------------------------------------------

  // The code a class server may ask for: from the link the teacher gave
  // (?code=, then taken out of the address bar, so that it is not shown or
  // kept in the history), else as this browser kept it (for each class of
  // a school), else asked once.
  const kCodeHeader = 'X-Calcuvane-Class-Code';
  function codeKey() {
    return 'calcuvane-class-code' + calcuvane.storageScope + (where.school ? ':' + where.className.toUpperCase() : '');
  }
  function keepCode(code) {
    try { localStorage.setItem(codeKey(), code); } catch (error) { /* kept for this visit only */ }
  }
  function codeFromLink() {
    const params = new URLSearchParams(window.location.search);
    const given = params.get('code');
    if (given === null) return null;
    params.delete('code');
    const rest = params.toString();
    window.history.replaceState(window.history.state, '', window.location.pathname + (rest ? '?' + rest : '') +
      window.location.hash);
    return given;
  }
  const linkCode = codeFromLink();
  let classCode = '';
  // Once the class is known.
  function settleCode() {
    if (linkCode !== null) {
      classCode = linkCode;
      keepCode(linkCode);
      return;
    }
    try { classCode = localStorage.getItem(codeKey()) || ''; } catch (error) { classCode = ''; }
  }
  let askingForCode = null;
  // One question at a time, however many requests were refused together.
  function askForCode() {
    if (askingForCode === null) {
      askingForCode = Promise.resolve().then(function () {
        const which = where.school ? ' of ' + where.className : '';
        const typed = window.prompt('The class code' + which + ' (your teacher gives it):', '');
        if (!typed || !typed.trim()) return false;
        classCode = typed.trim();
        keepCode(classCode);
        return true;
      }).finally(function () { askingForCode = null; });
    }
    return askingForCode;
  }
  // A pupil's PIN, by the key the browser keeps the pupil under: typed at
  // sign-in and held in this page only.
  const pins = new Map();
  function refusedFor(answer) {
    if (answer.status !== 401) return Promise.resolve('');
    return answer.clone().json().then(function (body) { return body && body.error === 'pin' ? 'pin' : 'class-code'; },
      function () { return 'class-code'; });
  }
  // A pupil's request with the code (and the pupil's PIN when known); asked
  // for and sent again once when the server wants another code.
  function askWithCode(path, options, stored) {
    let sentCode = classCode;
    const withCode = function () {
      const headers = Object.assign({}, options && options.headers);
      sentCode = classCode;
      if (classCode) headers[kCodeHeader] = classCode;
      if (stored !== undefined && pins.has(stored)) headers['X-Calcuvane-Pin'] = pins.get(stored);
      return ask(path, Object.assign({}, options, { headers: headers }));
    };
    return withCode().then(function (answer) {
      return refusedFor(answer).then(function (why) {
        if (why !== 'class-code') return answer;
        // Refused for a code already replaced (another request asked while
        // this one was away): sent again with the new one, not asked again.
        if (classCode && classCode !== sentCode) return withCode();
        return askForCode().then(function (typed) { return typed ? withCode() : answer; });
      });
    });
  }

  // Asked once, while the program loads; the machine starts once it is
  // known. A page from any other web server keeps its records in the browser.
  // A page that a class server served before and that starts with no network
  // (from its service worker) is still the class's: its saves wait for it.
  const kServedBefore = 'calcuvane-class-server' + calcuvane.storageScope;
  function remember(found) {
    try {
      if (found) localStorage.setItem(kServedBefore, found);
      else localStorage.removeItem(kServedBefore);
    } catch (error) { /* a browser that keeps nothing */ }
    return found;
  }
  function servedBefore() {
    try { return localStorage.getItem(kServedBefore) || false; } catch (error) { return false; }
  }
  // false, '1' (a class server) or 'school'.
  const served = ask('api/status').then(function (answer) {
    if (!answer.ok) return remember(false);
    return answer.json().then(function (status) {
      if (!status || status.server !== 'calcuvane-server') return remember(false);
      return remember(status.mode === 'school' ? 'school' : '1');
    }, function () { return remember(false); });
  }, function () { return servedBefore(); });

  // The school's classes, the pupil's chosen, and its list when it has one.
  async function joinClass() {
    let classes = [];
    try {
      const answer = await ask('api/classes');
      if (answer.ok) classes = (await answer.json()).classes || [];
    } catch (error) { /* away: the class is taken as typed */ }
    where.school = true;
    where.className = await calcuvane.school.chooseClass(classes, new URLSearchParams(location.search).get('class'));
    settleCode();
    const chosen = classes.find((one) => one.name === where.className);
    let pupils = null;
    if (chosen && chosen.roster) {
      try {
        const answer = await askWithCode('api/classes/' + encodeURIComponent(where.className) + '/roster');
        if (answer.ok) pupils = (await answer.json()).pupils || [];
      } catch (error) { /* shown without its list */ }
    }
    calcuvane.school.showClass(where.className, pupils);
  }
  calcuvane.findClassServer = function () {
    return served.then(async function (found) {
      if (found === 'school') await joinClass();
      else settleCode();
      if (found) useClassServer();
      return Boolean(found);
    });
  };

  // ---- what a save changed ----------------------------------------------

  // The topics a save changed, from no record when the pupil is new.
  function changedTopics(before, after) {
    return tools.changedTopics(before || new Uint8Array(tools.recordBytes()), after);
  }
  function topicList(mask) {
    const list = [];
    for (let index = 0; index < tools.topicCount(); ++index) if (mask & (1 << index)) list.push(index);
    return list.join(',');
  }

  // ---- the browser's copies -----------------------------------------------

  // By the pupil's key, "LAST/FIRST", kept under this page's class.
  function kept(storeName, key) {
    return tools.inTransaction([storeName], 'readonly', function (store) {
      const found = { value: null };
      store.get(storeKey(key)).onsuccess = function (event) { found.value = event.target.result || null; };
      return found;
    }).then(function (found) { return found.value; }).catch(function () { return null; });
  }
  // Settles true once kept (false when the browser keeps nothing).
  function keep(storeName, key, value) {
    return tools.inTransaction([storeName], 'readwrite', function (store) {
      if (value === null) store.delete(storeKey(key));
      else store.put(value, storeKey(key));
    }).then(function () { return true; }, function () { return false; });
  }
  // Saves not yet sent, while this browser's storage is blocked: they wait
  // in the page, for as long as it is open.
  const unsentInPage = new Map();
  // This class's saves not yet sent, by pupil key (another class's wait
  // until it is chosen again).
  function allPending() {
    return tools.allStored('pending').catch(function () { return []; }).then(function (entries) {
      unsentInPage.forEach(function (value, key) { entries.push({ key: storeKey(key), value: value, inPage: true }); });
      const prefix = classPrefix().length;
      return entries.filter((entry) => ofThisClass(entry.key))
        .map((entry) => Object.assign(entry, { key: entry.key.slice(prefix) }));
    });
  }

  // ---- sending ----------------------------------------------------------

  // What became of a request that sends the pupil's work: 'sent', 'away'
  // (try again later), 'pin' (kept until the pupil's PIN is typed again) or
  // 'refused' (the server will never take it; `what` is said).
  async function outcomeOf(answer, stored, what) {
    if (answer.ok) return 'sent';
    // Without the right code the work is kept, and sent again with the next one.
    if ((await refusedFor(answer)) === 'pin') {
      pins.delete(stored);
      return 'pin';
    }
    if (answer.status >= 400 && answer.status < 500 && answer.status !== 401 && answer.status !== 408 &&
        answer.status !== 429) {
      const why = await answer.text().catch(() => String(answer.status));
      calcuvane.say('The class server refused ' + what + ': ' + why.trim());
      return 'refused';
    }
    return 'away';
  }
  function send(key, record, mask) {
    return askWithCode(pupilPath(key), {
      method: 'PUT', body: record, headers: { 'Content-Type': 'application/octet-stream', 'X-Calcuvane-Topics': topicList(mask) },
    }, storeKey(key)).then((answer) => outcomeOf(answer, storeKey(key), 'a save'), () => 'away');
  }

  // Saves and history lines that wait for the server; the retry sends both.
  const retry = { timer: null, waitMs: kFirstRetryMs, running: null, again: false };
  const unsent = { saves: 0, history: 0 };
  function pendingChanged(saves, history) {
    unsent.saves = saves;
    if (history !== undefined) unsent.history = history;
    state.pendingSaves = unsent.saves;
    state.pendingHistory = unsent.history;
    const count = unsent.saves + unsent.history;
    link.pending = count;
    showState();
    if (count === 0) {
      retry.waitMs = kFirstRetryMs;
      return;
    }
    if (retry.timer === null) {
      retry.timer = setTimeout(function () {
        retry.timer = null;
        sendPending();
      }, retry.waitMs);
      retry.waitMs = Math.min(retry.waitMs * 2, kLongestRetryMs);
    }
  }
  // A save that waits for its pupil's PIN is not sent without it.
  function waitsForPin(entry) { return entry.value.needsPin === true && !pins.has(storeKey(entry.key)); }
  async function settleSent(entry, outcome) {
    if (outcome === 'pin') {
      if (entry.value.needsPin) return;
      const waiting = Object.assign({}, entry.value, { needsPin: true });
      if (entry.inPage || !(await keep('pending', entry.key, waiting))) unsentInPage.set(entry.key, waiting);
    } else if (entry.inPage) {
      unsentInPage.delete(entry.key);
    } else {
      await keep('pending', entry.key, null);
    }
  }
  // Sends every save kept in the browser, one at a time, then the history's
  // lines; asked again while it runs, it runs once more after.
  function sendPending() {
    if (retry.running !== null) {
      retry.again = true;
      return retry.running;
    }
    retry.again = false;
    retry.running = allPending().then(async function (entries) {
      let left = 0;
      for (const entry of entries) {
        if (waitsForPin(entry)) continue;
        const outcome = left > 0 ? 'away' : await send(entry.key, entry.value.record, entry.value.topics);
        if (outcome === 'away') ++left;
        else await settleSent(entry, outcome);
      }
      // The history waits while the saves cannot go.
      pendingChanged(left, await calcuvane.sendHistory(left > 0));
    }).catch(function () {}).finally(function () {
      retry.running = null;
      if (retry.again) sendPending();
    });
    return retry.running;
  }
  calcuvane.sendPending = sendPending;
  // What page_class_history.js sends the history lines with.
  calcuvane.classServerParts = { askWithCode, outcomeOf, pupilPath, storeKey, ofThisClass, classPrefix, pins };
  calcuvane.unsentInPage = function () { return unsentInPage.size + calcuvane.unsentHistoryInPage(); };

  async function keepPending(key, record, mask, needsPin) {
    const earlier = unsentInPage.get(key) || await kept('pending', key);
    const unsent = { record: record, topics: mask | (earlier ? earlier.topics : 0), needsPin: needsPin };
    if (!(await keep('pending', key, unsent))) unsentInPage.set(key, unsent);
  }
  function pendingFor(key) { return unsentInPage.has(key) ? Promise.resolve(unsentInPage.get(key)) : kept('pending', key); }

  // ---- the records lock -------------------------------------------------

  // The pupil's record at sign-in, the PIN asked for while the server wants
  // it; a name off the class's list is said at once.
  async function signIn(key) {
    const stored = storeKey(key);
    let answer = await askWithCode(pupilPath(key), {}, stored);
    let wrong = pins.has(stored);
    while ((await refusedFor(answer)) === 'pin') {
      const pin = await calcuvane.school.askPin(key, wrong);
      if (pin === null) break;
      pins.set(stored, pin);
      wrong = true;
      answer = await askWithCode(pupilPath(key), {}, stored);
    }
    if (answer.status === 401) pins.delete(stored);
    if (answer.status === 429) calcuvane.say('Too many wrong PINs: wait a quarter of an hour, or ask your teacher.');
    if (where.school && answer.status === 403) calcuvane.school.notOnList(where.className, key);
    else if (where.school) calcuvane.school.onList();
    return answer;
  }

  // The pupil's record as the server has it, with what this browser has not
  // yet sent over it; while the server is away, the browser's last copy.
  async function pupilRecord(key) {
    let record = null;
    try {
      const answer = await signIn(key);
      if (answer.ok) {
        const bytes = new Uint8Array(await answer.arrayBuffer());
        if (bytes.length === tools.recordBytes()) record = bytes;
      } else if (answer.status !== 404 && answer.status !== 403) {
        record = await kept('pupils', key);
      }
      if (record !== null) await keep('pupils', key, record);
    } catch (error) {
      record = await kept('pupils', key);
    }
    // Taken before they are sent: the record above may not hold them yet.
    const pending = await pendingFor(key);
    await sendPending();
    if (pending === null) return record;
    return record === null ? pending.record : tools.withTopics(record, pending.record, pending.topics);
  }

  function useClassServer() {
    calcuvane.classServerUsed = true;
    showState();
    const keeper = calcuvane.recordsKeeper;
    keeper.keepHistory = calcuvane.keepHistoryToSend;
    keeper.taken = async function (key) {
      const record = key === '' ? null : await pupilRecord(key);
      const list = record === null ? [] : [record];
      tools.writeRecordsFile(list);
      return list;
    };
    keeper.releasing = async function (changed, before) {
      for (const key of changed.keys()) {
        const record = changed.get(key);
        const mask = changedTopics(before.get(key), record);
        const outcome = await send(key, record, mask);
        if (outcome === 'sent') await keep('pupils', key, record);
        if (outcome === 'away' || outcome === 'pin') await keepPending(key, record, mask, outcome === 'pin');
      }
      pendingChanged((await allPending()).length);
    };
    window.addEventListener('online', function () {
      if (retry.timer !== null) clearTimeout(retry.timer);
      retry.timer = null;
      retry.waitMs = kFirstRetryMs;
      sendPending();
    });
    sendPending();
  }
})();
