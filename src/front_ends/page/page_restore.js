// "Restore records…": a records file a teacher brings is checked record by
// record with the tutor's own rule, and merged into the kept records after
// the teacher has seen what it will do and agreed. A pupil in both keeps,
// topic by topic, the later Practice. A lesson under way is left to finish
// (its results saved) first.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const $ = calcuvane.$;
  const tools = calcuvane.recordTools;

  // Why the record is not one the tutor could have made, or null.
  function recordProblem(record) {
    tools.putRecords(record);
    const problem = Module._calcuvane_record_problem();
    return problem === 0 ? null : UTF8ToString(problem);
  }
  function fileProblem(bytes) {
    const size = tools.recordBytes();
    if (bytes.length === 0 || bytes.length % size !== 0) return 'it must hold whole records of ' + size + ' bytes';
    for (let at = 0, number = 1; at < bytes.length; at += size, ++number) {
      const problem = recordProblem(bytes.subarray(at, at + size));
      if (problem !== null) return 'record ' + number + ': ' + problem;
    }
    return null;
  }

  // ---- the merge ----------------------------------------------------------

  // What the merge changes: the new records by key, and how many pupils
  // are added and updated.
  function plan(kept, brought) {
    const changes = new Map();
    let added = 0;
    let updated = 0;
    brought.forEach(function (record, key) {
      const had = kept.get(key);
      const merged = had ? tools.keepLaterPractice(had, record) : record;
      if (had && tools.sameBytes(had, merged)) return;
      changes.set(key, merged);
      if (had) ++updated;
      else ++added;
    });
    return { changes, added, updated };
  }
  function pupils(count) { return count + (count === 1 ? ' pupil' : ' pupils'); }
  function planText(p) {
    const parts = [];
    if (p.added > 0) parts.push(pupils(p.added) + ' added');
    if (p.updated > 0) parts.push((p.added > 0 ? p.updated : pupils(p.updated)) + ' updated');
    return parts.join(', ');
  }

  // ---- where the kept records are -------------------------------------------

  function keptRecords() {
    if (!tools.storageWorks()) return Promise.resolve(tools.splitRecords(tools.recordsInMemory() || new Uint8Array(0)));
    return tools.allStored().then(function (list) {
      return new Map(list.map((entry) => [entry.key, entry.value]));
    });
  }
  // Under the Web Lock, against the records as they are now.
  async function merge(brought) {
    const letGo = await tools.takeWebLock();
    try {
      const kept = await keptRecords();
      const p = plan(kept, brought);
      if (!tools.storageWorks()) {
        p.changes.forEach(function (record, key) { kept.set(key, record); });
        tools.writeRecordsFile(Array.from(kept.values()));
      } else {
        await tools.inTransaction(['pupils'], 'readwrite', function (store) {
          p.changes.forEach(function (record, key) { store.put(record, key); });
        });
      }
      tools.noteChanged();
      return p;
    } finally {
      letGo();
    }
  }

  // ---- asking -----------------------------------------------------------

  // Settles true when the teacher agrees.
  function ask(question) {
    const dialog = $('restore-dialog');
    $('restore-question').textContent = question;
    return new Promise(function (resolve) {
      const answer = function (yes) {
        $('restore-yes').onclick = null;
        $('restore-no').onclick = null;
        dialog.oncancel = null;
        dialog.close();
        resolve(yes);
        calcuvane.focusScreen();
      };
      $('restore-yes').onclick = function () { answer(true); };
      $('restore-no').onclick = function () { answer(false); };
      dialog.oncancel = function (event) {
        event.preventDefault();
        answer(false);
      };
      dialog.showModal();
      $('restore-no').focus();
    });
  }
  // Settles once no lesson is under way (its results are saved at the menu).
  function lessonOver() {
    if (!(state.running && state.lessonUnderWay === true)) return Promise.resolve();
    calcuvane.say('The records are restored once this lesson\'s results are saved (back at the menus).');
    return new Promise(function (resolve) {
      const earlier = calcuvane.afterSave;
      calcuvane.afterSave = function () {
        if (earlier) earlier();
        if (state.lessonUnderWay === true) return;
        calcuvane.afterSave = earlier;
        resolve();
      };
    });
  }

  calcuvane.restoreRecords = async function (file) {
    try {
      if (calcuvane.classServerUsed) {
        calcuvane.say('The class server keeps these records: the teacher restores them there.');
        return;
      }
      if (/\.csv$/i.test(file.name)) {
        const added = await calcuvane.restoreHistory(await file.text());
        calcuvane.say(added === null ? '"' + file.name + '" is not a history file. Nothing was restored.' :
          'History restored: ' + added + (added === 1 ? ' line' : ' lines') + ' added.');
        return;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      const problem = fileProblem(bytes);
      if (problem !== null) {
        calcuvane.say('"' + file.name + '" is not a records file: ' + problem + '. Nothing was restored.');
        return;
      }
      const brought = tools.splitRecords(bytes);
      const planned = plan(await keptRecords(), brought);
      if (planned.changes.size === 0) {
        calcuvane.say('Every pupil in "' + file.name + '" is already kept as it is: nothing to restore.');
        return;
      }
      if (!(await ask('Restore "' + file.name + '": ' + planText(planned) + '?'))) {
        calcuvane.say('Nothing was restored.');
        return;
      }
      await lessonOver();
      const done = await merge(brought);
      calcuvane.say(done.changes.size === 0 ? 'Nothing needed restoring.' : 'Records restored: ' + planText(done) + '.');
      state.recordsRestored = (state.recordsRestored || 0) + 1;
    } catch (error) {
      calcuvane.say('The records could not be restored: ' + error);
    }
  };
})();
