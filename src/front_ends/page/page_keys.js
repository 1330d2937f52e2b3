// The pupil's keys for the tutor: from the keyboard wherever the focus is,
// or from keys of the page's own under the screen on a screen without a
// keyboard. What the tutor reads never reaches the browser; Tab and, on a
// button, Enter and Space stay the page's.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const $ = calcuvane.$;

  const kCharacterEvent = 0x100;
  const kBreak = 0x80;
  // Keys by name, as the window takes them: their set-1 make codes.
  const kNamedKeys = {
    Enter: 0x1C, Escape: 0x01, Backspace: 0x0E,
    F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
  };

  // ---- the queue the machine takes its keys from ----------------------------

  const keys = [];
  let wake = null;
  function queue(event) {
    keys.push(event);
    if (wake !== null) wake();
  }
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

  // Lines typed for the pupil (names chosen from the class list), each its
  // letters and Enter. Each prompt drops the keys typed ahead of it, so a
  // line waits until the tutor has taken the one before and waits again.
  const kLineWaitMs = 5000;
  function typeLine(text) {
    for (const letter of text) queue(kCharacterEvent | letter.charCodeAt(0));
    queue(kNamedKeys.Enter);
    queue(kNamedKeys.Enter | kBreak);
  }
  calcuvane.typeLines = function (lines) {
    if (!state.running || lines.length === 0) return;
    const read = state.waitingRead;
    typeLine(lines[0]);
    const givenUpAt = performance.now() + kLineWaitMs;
    const next = function () {
      if (performance.now() > givenUpAt) return;
      if (keys.length > 0 || state.waitingRead === read) return void setTimeout(next, 20);
      calcuvane.typeLines(lines.slice(1));
    };
    if (lines.length > 1) setTimeout(next, 20);
  };

  // ---- the keyboard ---------------------------------------------------------

  function plain(event) { return !event.ctrlKey && !event.metaKey && !event.altKey; }
  function character(event) {
    if (event.key.length !== 1 || event.ctrlKey || event.metaKey) return 0;
    if (event.altKey && !event.getModifierState('AltGraph')) return 0;
    const code = event.key.charCodeAt(0);
    return code >= 0x20 && code < 0x7F ? code : 0;
  }
  function onControl(target) {
    return target instanceof Element && target !== $('screen') &&
      target.closest('button, input, select, textarea, a[href]') !== null;
  }

  // The named keys whose make went to the tutor, for their breaks.
  const held = new Set();
  window.addEventListener('keydown', function (event) {
    // F11 is the page's full screen, not the browser's.
    if (event.key === 'F11' && plain(event)) {
      event.preventDefault();
      if (!event.repeat) calcuvane.toggleFullscreen();
      return;
    }
    if (!state.running) return;
    // A question the page asks has the keys until it is answered.
    if (event.target instanceof Element && event.target.closest('dialog[open]') !== null) return;
    // On a button they work the button, as on any page.
    if ((event.key === 'Enter' || event.key === ' ') && onControl(event.target)) return;
    const make = plain(event) ? kNamedKeys[event.key] : undefined;
    const code = make === undefined ? character(event) : 0;
    if (make === undefined && code === 0) return;   // not the tutor's: Tab, arrows, Ctrl+...
    event.preventDefault();
    calcuvane.startSound();
    keyboardSeen();
    if (document.activeElement !== $('screen')) calcuvane.focusScreen();
    if (make !== undefined) {
      held.add(event.key);
      queue(make);
    } else {
      queue(kCharacterEvent | code);
    }
  });
  window.addEventListener('keyup', function (event) {
    if (!held.has(event.key)) return;
    held.delete(event.key);
    event.preventDefault();
    if (state.running) queue(kNamedKeys[event.key] | kBreak);
  });

  // ---- keys of the page's own -----------------------------------------------

  // What a pupil needs for a whole lesson: digits, letters (names, menus,
  // Y and N), Backspace, Enter, Space and Esc; Shift makes the next letter a
  // capital.
  const kTouchRows = [
    '1234567890'.split('').concat([{ name: 'Backspace', label: '⌫', title: 'Backspace' }]),
    'qwertyuiop'.split(''),
    'asdfghjkl'.split('').concat([{ name: 'Enter', label: 'Enter', wide: true }]),
    [{ name: 'Shift', label: '⇧', title: 'Shift' }].concat('zxcvbnm'.split(''),
      [{ name: 'Space', label: 'Space', wide: true }, { name: 'Escape', label: 'Esc' }]),
  ];

  let capital = false;
  let shownByHand = false;
  function showCase() {
    for (const button of $('touch-keys').querySelectorAll('button[data-letter]')) {
      const letter = button.dataset.letter;
      button.textContent = capital ? letter.toUpperCase() : letter;
    }
    const shift = $('touch-keys').querySelector('[data-name="Shift"]');
    shift.classList.toggle('on', capital);
    shift.setAttribute('aria-pressed', String(capital));
  }

  function pressTouchKey(button) {
    if (!state.running) return;
    calcuvane.startSound();
    const name = button.dataset.name;
    if (name === 'Shift') {
      capital = !capital;
    } else if (name === 'Space') {
      queue(kCharacterEvent | 0x20);
    } else if (name !== undefined) {
      queue(kNamedKeys[name]);
      queue(kNamedKeys[name] | kBreak);
    } else {
      const letter = button.textContent;
      queue(kCharacterEvent | letter.charCodeAt(0));
      if (capital && button.dataset.letter !== undefined) capital = false;
    }
    showCase();
  }

  function makeTouchKeys() {
    const pad = $('touch-keys');
    for (const row of kTouchRows) {
      const line = document.createElement('div');
      line.className = 'row';
      for (const key of row) {
        const button = document.createElement('button');
        button.type = 'button';
        button.tabIndex = -1;   // Tab goes to the page's controls, not to forty keys
        if (typeof key === 'string') {
          button.textContent = key;
          if (key >= 'a' && key <= 'z') button.dataset.letter = key;
        } else {
          button.textContent = key.label;
          button.dataset.name = key.name;
          // A key shown by its symbol is named in words.
          if (key.title) {
            button.title = key.title;
            button.setAttribute('aria-label', key.title);
          }
          if (key.name === 'Shift') button.setAttribute('aria-pressed', 'false');
          if (key.wide) button.className = 'wide';
        }
        line.appendChild(button);
      }
      pad.appendChild(line);
    }
    // A key types as the finger lands; the focus stays on the screen.
    pad.addEventListener('pointerdown', function (event) {
      const button = event.target.closest('button');
      if (button === null) return;
      event.preventDefault();
      pressTouchKey(button);
    });
    for (const type of ['mousedown', 'touchstart']) {
      pad.addEventListener(type, function (event) { event.preventDefault(); }, { passive: false });
    }
  }

  calcuvane.touchKeysShown = function () { return !$('touch-keys').hidden; };
  calcuvane.showTouchKeys = function (show, byHand) {
    shownByHand = byHand !== false;
    $('touch-keys').hidden = !show;
    $('show-touch-keys').setAttribute('aria-pressed', String(show));
    calcuvane.fitScreen();
  };
  // Keys shown for a touch screen give way when a keyboard is used after all.
  function keyboardSeen() {
    if (calcuvane.touchKeysShown() && !shownByHand) calcuvane.showTouchKeys(false, false);
  }

  calcuvane.touchKeysReady = function () {
    makeTouchKeys();
    const touch = function () { if (!calcuvane.touchKeysShown()) calcuvane.showTouchKeys(true, false); };
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) touch();
    window.addEventListener('pointerdown', function (event) { if (event.pointerType === 'touch') touch(); });
  };
})();
