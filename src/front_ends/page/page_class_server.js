// The page served by the class server (calcuvane-server): the pupil signs in
// with the record the server keeps and each save goes to it, the record of
// the pupil of this tab only, with the topics the save changed. A save the
// server does not answer stays in the browser ("pending") and is sent when
// it answers again; the browser also keeps the pupil's last record, so that
// the pupil signs in while the server is away. A class with a code gets it
// with every request.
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
  // ---- the class's code ---------------------------------------------------

  // The code a class server may ask for: from the link the teacher gave
  // (?code=, then taken out of the address bar, so that it is not shown or
  // kept in the history), else as this browser kept it, else asked once.
  const kCodeKey = 'calcuvane-class-code';
  const kCodeHeader = 'X-Calcuvane-Class-Code';
  function keepCode(code) {
    try { localStorage.setItem(kCodeKey, code); } catch (error) { /* kept for this visit only */ }
  }
  function codeAtStart() {
    const params = new URLSearchParams(window.location.search);
    const given = params.get('code');
    if (given === null) {
      try { return localStorage.getItem(kCodeKey) || ''; } catch (error) { return ''; }
    }
    params.delete('code');
    const rest = params.toString();
    window.history.replaceState(window.history.state, '', window.location.pathname + (rest ? '?' + rest : '') +
      window.location.hash);
    keepCode(given);
    return given;
  }
  let classCode = codeAtStart();
  let askingForCode = null;
  // One question at a time, however many requests were refused together.
  function askForCode() {
    if (askingForCode === null) {
      askingForCode = Promise.resolve().then(function () {
        const typed = window.prompt('The class code (your teacher gives it):', '');
        if (!typed || !typed.trim()) return false;
        classCode = typed.trim();
        keepCode(classCode);
        return true;
      }).finally(function () { askingForCode = null; });
    }
    return askingForCode;
  }
  // A pupil's request with the code; asked for and sent again once when the
  // server wants one (401).
  function askWithCode(path, options) {
    const withCode = function () {
      const headers = Object.assign({}, options && options.headers);
      if (classCode) headers[kCodeHeader] = classCode;
      return ask(path, Object.assign({}, options, { headers: headers }));
    };
    return withCode().then(function (answer) {
      if (answer.status !== 401) return answer;
      return askForCode().then(function (typed) { return typed ? withCode() : answer; });
    });
  }

  function pupilPath(key) {
    const names = key.split('/');
    return 'api/pupils/' + encodeURIComponent(names[0]) + '/' + encodeURIComponent(names[1]);
  }

  // Asked once, while the program loads; the machine starts once it is
  // known. A page from any other web server keeps its records in the browser.
  // A page that a class server served before and that starts with no network
  // (from its service worker) is still the class's: its saves wait for it.
  const kServedBefore = 'calcuvane-class-server';
  function remember(found) {
    try {
      if (found) localStorage.setItem(kServedBefore, '1');
      else localStorage.removeItem(kServedBefore);
    } catch (error) { /* a browser that keeps nothing */ }
    return found;
  }
  function servedBefore() {
    try { return localStorage.getItem(kServedBefore) === '1'; } catch (error) { return false; }
  }
  const served = ask('api/status').then(function (answer) {
    if (!answer.ok) return remember(false);
    return answer.json().then(function (status) { return remember(status && status.server === 'calcuvane-server'); },
      function () { return remember(false); });
  }, function () { return servedBefore(); });
  calcuvane.findClassServer = function () {
    return served.then(function (found) {
      if (found) useClassServer();
      return found;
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

  function kept(storeName, key) {
    return tools.inTransaction([storeName], 'readonly', function (store) {
      const found = { value: null };
      store.get(key).onsuccess = function (event) { found.value = event.target.result || null; };
      return found;
    }).then(function (found) { return found.value; }).catch(function () { return null; });
  }
  // Settles true once kept (false when the browser keeps nothing).
  function keep(storeName, key, value) {
    return tools.inTransaction([storeName], 'readwrite', function (store) {
      if (value === null) store.delete(key);
      else store.put(value, key);
    }).then(function () { return true; }, function () { return false; });
  }
  // Saves not yet sent, while this browser's storage is blocked: they wait
  // in the page, for as long as it is open.
  const unsentInPage = new Map();
  function allPending() {
    return tools.allStored('pending').catch(function () { return []; }).then(function (entries) {
      unsentInPage.forEach(function (value, key) { entries.push({ key: key, value: value, inPage: true }); });
      return entries;
    });
  }

  // ---- sending ----------------------------------------------------------

  // 'sent', 'away' (try again later) or 'refused' (the server will never take it).
  function send(key, record, mask) {
    return askWithCode(pupilPath(key), {
      method: 'PUT', body: record, headers: { 'Content-Type': 'application/octet-stream', 'X-Calcuvane-Topics': topicList(mask) },
    }).then(function (answer) {
      if (answer.ok) return 'sent';
      // Without the right code the save is kept, and sent again with the next one.
      if (answer.status >= 400 && answer.status < 500 && answer.status !== 401 && answer.status !== 408 &&
          answer.status !== 429) {
        return answer.text().then(function (why) {
          calcuvane.say('The class server refused a save: ' + why.trim());
          return 'refused';
        });
      }
      return 'away';
    }, function () { return 'away'; });
  }

  const retry = { timer: null, waitMs: kFirstRetryMs, running: null };
  function pendingChanged(count) {
    state.pendingSaves = count;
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
  // Sends every save kept in the browser, one at a time.
  function sendPending() {
    if (retry.running !== null) return retry.running;
    retry.running = allPending().then(async function (entries) {
      let left = 0;
      for (const entry of entries) {
        const outcome = left > 0 ? 'away' : await send(entry.key, entry.value.record, entry.value.topics);
        if (outcome === 'away') ++left;
        else if (entry.inPage) unsentInPage.delete(entry.key);
        else await keep('pending', entry.key, null);
      }
      pendingChanged(left);
    }).catch(function () {}).finally(function () { retry.running = null; });
    return retry.running;
  }
  calcuvane.sendPending = sendPending;
  calcuvane.unsentInPage = function () { return unsentInPage.size; };

  async function keepPending(key, record, mask) {
    const earlier = unsentInPage.get(key) || await kept('pending', key);
    const unsent = { record: record, topics: mask | (earlier ? earlier.topics : 0) };
    if (!(await keep('pending', key, unsent))) unsentInPage.set(key, unsent);
  }
  function pendingFor(key) { return unsentInPage.has(key) ? Promise.resolve(unsentInPage.get(key)) : kept('pending', key); }

  // ---- the records lock -------------------------------------------------

  // The pupil's record as the server has it, with what this browser has not
  // yet sent over it; while the server is away, the browser's last copy.
  async function pupilRecord(key) {
    await sendPending();
    let record = null;
    try {
      const answer = await askWithCode(pupilPath(key));
      if (answer.ok) {
        const bytes = new Uint8Array(await answer.arrayBuffer());
        if (bytes.length === tools.recordBytes()) record = bytes;
      } else if (answer.status !== 404) {
        record = await kept('pupils', key);
      }
      if (record !== null) await keep('pupils', key, record);
    } catch (error) {
      record = await kept('pupils', key);
    }
    const pending = await pendingFor(key);
    if (pending === null) return record;
    return record === null ? pending.record : tools.withTopics(record, pending.record, pending.topics);
  }

  function useClassServer() {
    calcuvane.classServerUsed = true;
    showState();
    const keeper = calcuvane.recordsKeeper;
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
        if (outcome === 'away') await keepPending(key, record, mask);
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
