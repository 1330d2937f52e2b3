// The page of a school's server: which class the pupil is in (from the
// link's ?class=, else asked), the class list beside the screen, where
// choosing a name types it at the tutor's own name prompts, and the page's
// questions (a class, a PIN) in a dialog of its own. The requests
// themselves are page_class_server.js's.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const $ = calcuvane.$;

  // A class's name as the school's server makes them: 1 to 20 letters,
  // digits or '-', starting with a letter or digit.
  const kClassName = /^[A-Za-z0-9][A-Za-z0-9-]{0,19}$/;

  // ---- the page's question ------------------------------------------------

  // Asks one question in the page's dialog; settles with the answer typed
  // or chosen (trimmed), or null when it was put aside. `choices` are
  // buttons that answer at once; `secret` hides what is typed.
  function ask({ question, note = '', choices = [], secret = false, numeric = false }) {
    const dialog = $('ask-dialog');
    const input = $('ask-input');
    $('ask-label').textContent = question;
    $('ask-note').textContent = note;
    input.type = secret ? 'password' : 'text';
    input.inputMode = numeric ? 'numeric' : 'text';
    input.value = '';
    const row = $('ask-choices');
    row.replaceChildren();
    row.hidden = choices.length === 0;
    return new Promise(function (resolve) {
      const finish = function (answer) {
        $('ask-form').onsubmit = null;
        $('ask-cancel').onclick = null;
        dialog.oncancel = null;
        if (dialog.open) dialog.close();
        calcuvane.focusScreen();
        resolve(answer === null || answer.trim() === '' ? null : answer.trim());
      };
      for (const choice of choices) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = choice;
        button.addEventListener('click', function () { finish(choice); });
        row.appendChild(button);
      }
      $('ask-form').onsubmit = function (event) {
        event.preventDefault();
        finish(input.value);
      };
      $('ask-cancel').onclick = function () { finish(null); };
      dialog.oncancel = function (event) {
        event.preventDefault();
        finish(null);
      };
      dialog.showModal();
      input.focus();
    });
  }

  // ---- the class ------------------------------------------------------------

  function sameClass(a, b) { return a.toUpperCase() === b.toUpperCase(); }

  // The class's name as the server spells it. `classes` are the server's
  // (none when it cannot be reached: a name of the right form is taken).
  async function chooseClass(classes, given) {
    const names = classes.map((one) => one.name);
    const known = function (name) {
      if (name === null || !kClassName.test(name)) return null;
      if (names.length === 0) return name.toUpperCase();
      return names.find((one) => sameClass(one, name)) || null;
    };
    let found = given === null ? null : known(given);
    let note = given === null ? '' : 'There is no class "' + given + '" here.';
    while (found === null) {
      const answer = await ask({ question: 'Which class are you in?', note: note, choices: names });
      found = known(answer);
      note = answer === null ? 'Choose your class to start.' : 'There is no class "' + answer + '" here.';
    }
    return found;
  }

  // ---- the class list ---------------------------------------------------

  // Types the pupil's names at the tutor's prompts, first name then last,
  // as the pupil would (the tutor makes the first letter a capital).
  function typeNames(pupil) {
    calcuvane.typeLines([pupil.first.toLowerCase(), pupil.last.toLowerCase()]);
    calcuvane.focusScreen();
  }

  function showClass(className, pupils) {
    $('school').hidden = false;
    $('class-name').textContent = 'Class ' + className;
    const list = $('roster');
    list.replaceChildren();
    $('roster-help').hidden = pupils === null;
    if (pupils === null) return;
    for (const pupil of pupils) {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = pupil.shown || pupil.first + ' ' + pupil.last;
      button.addEventListener('click', function () { typeNames(pupil); });
      item.appendChild(button);
      list.appendChild(item);
    }
  }

  function capitalised(name) { return name.charAt(0) + name.slice(1).toLowerCase(); }
  function pupilName(key) {
    const names = key.split('/');
    return capitalised(names[1]) + ' ' + capitalised(names[0]);
  }
  // Said as the pupil signs in, before any lesson.
  function notOnList(className, key) {
    const text = pupilName(key) + ' is not on the list of class ' + className +
      ': reload the page and choose your name from the list, or ask your teacher.';
    $('roster-note').textContent = text;
    calcuvane.say(text);
  }
  function onList() { $('roster-note').textContent = ''; }

  function askPin(key, wrong) {
    return ask({
      question: 'The PIN of ' + pupilName(key) + ' (4 digits):',
      note: wrong ? 'That PIN is not right: type it again.' : '',
      secret: true, numeric: true,
    });
  }

  calcuvane.school = { ask, chooseClass, showClass, notOnList, onList, askPin };
})();
