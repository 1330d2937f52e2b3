// The history's lines on a page served by the class server: each line the
// tutor appends to the machine's history.csv is kept in the browser
// ("history-unsent", by the pupil and the line, so a line is kept once)
// and the machine's file starts again; the lines are posted to the pupil's
// history route with the record's headers (class code, PIN) and forgotten
// only once the server has answered 204. What is not sent yet is sent
// again by the saves' retry and after a reload; the server keeps a line it
// has once, so a resend doubles nothing.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const tools = calcuvane.recordTools;

  // A post stays under the server's 64 KiB.
  const kMostPostBytes = 60 * 1024;
  // Lines not yet sent while the browser's storage is blocked (line → the
  // pupil's stored key): they wait in the page, for as long as it is open.
  const inPage = new Map();
  // Pupils (stored key) whose lines wait for their PIN to be typed again.
  const waitingForPin = new Set();

  // "Last/First" as the line names the pupil: the names are letters only,
  // never quoted, the second and third fields.
  function namesOf(line) {
    const fields = line.split(',', 3);
    return fields[1] + '/' + fields[2];
  }
  // Under the page's class, as every copy the browser keeps.
  function storedKeyOf(names) { return calcuvane.classServerParts.storeKey(names); }
  // The key the pupil's PIN is held under (the tutor's comparison: upper case).
  function pinKeyOf(names) { return calcuvane.classServerParts.storeKey(names.toUpperCase()); }

  calcuvane.keepHistoryToSend = async function () {
    const lines = tools.historyInMemory();
    if (lines.length === 0) return;
    const kept = await tools.inTransaction(['history-unsent'], 'readwrite', function (store) {
      lines.forEach(function (line) { store.put(1, [storedKeyOf(namesOf(line)), line]); });
    }).then(() => true, () => false);
    if (!kept) lines.forEach(function (line) { inPage.set(line, storedKeyOf(namesOf(line))); });
    tools.forgetHistoryFile();
    calcuvane.sendPending();
  };
  calcuvane.unsentHistoryInPage = function () { return inPage.size; };

  // This class's unsent lines, by the pupil's names as the lines give them.
  async function unsentByPupil() {
    const parts = calcuvane.classServerParts;
    const entries = await tools.allStored('history-unsent').catch(() => []);
    const found = entries.map((entry) => ({ who: entry.key[0], line: entry.key[1] }));
    inPage.forEach(function (who, line) { found.push({ who: who, line: line }); });
    const prefix = parts.classPrefix().length;
    const byPupil = new Map();
    for (const one of found) {
      if (!parts.ofThisClass(one.who)) continue;
      const names = one.who.slice(prefix);
      if (!byPupil.has(names)) byPupil.set(names, []);
      byPupil.get(names).push(one.line);
    }
    return byPupil;
  }

  // The lines in posts of at most kMostPostBytes, in time order.
  function posts(lines) {
    const list = [];
    let body = '';
    for (const line of lines.slice().sort()) {
      if (body !== '' && body.length + line.length + 1 > kMostPostBytes) {
        list.push(body);
        body = '';
      }
      body += line + '\n';
    }
    if (body !== '') list.push(body);
    return list;
  }

  async function forget(names, body) {
    const lines = body.split('\n').filter((line) => line !== '');
    const gone = await tools.inTransaction(['history-unsent'], 'readwrite', function (store) {
      lines.forEach(function (line) { store.delete([storedKeyOf(names), line]); });
    }).then(() => true, () => false);
    lines.forEach(function (line) { inPage.delete(line); });
    return gone;
  }

  // One pupil's lines, post by post: 'sent', 'away', 'pin' or 'refused'.
  async function sendPupil(names, lines) {
    const parts = calcuvane.classServerParts;
    const pinKey = pinKeyOf(names);
    for (const body of posts(lines)) {
      let outcome;
      try {
        const answer = await parts.askWithCode(parts.pupilPath(names) + '/history',
          { method: 'POST', body: body, headers: { 'Content-Type': 'text/csv' } }, pinKey);
        outcome = await parts.outcomeOf(answer, pinKey, 'the answers kept');
      } catch (error) {
        outcome = 'away';
      }
      if (outcome === 'away' || outcome === 'pin') return outcome;
      // Kept by the server, or refused for good (it will never take them).
      await forget(names, body);
    }
    return 'sent';
  }

  // Settles with how many pupils' lines still wait for the server (those
  // waiting for a PIN not counted: they go once it is typed); `holdBack`
  // only counts them (the server is away).
  calcuvane.sendHistory = async function (holdBack) {
    const parts = calcuvane.classServerParts;
    let left = 0;
    const byPupil = await unsentByPupil();
    for (const names of byPupil.keys()) {
      const lines = byPupil.get(names);
      const pinKey = pinKeyOf(names);
      if (waitingForPin.has(pinKey) && !parts.pins.has(pinKey)) continue;
      const outcome = left > 0 || holdBack ? 'away' : await sendPupil(names, lines);
      if (outcome === 'pin') waitingForPin.add(pinKey);
      else if (!holdBack) waitingForPin.delete(pinKey);
      if (outcome === 'away') ++left;
    }
    return left;
  };
})();
