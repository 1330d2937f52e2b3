// The page for a pupil who cannot see the screen, or cannot see it well: the
// "Screen reader" switch (a text copy of the screen and a polite live region
// that says what changed, from the tutor's own reading of its screen; F2 says
// the whole screen), "Stop blinking" and "High contrast". Each choice is
// remembered in the browser; ?reader=1 turns the reader on. With every
// choice off the page and its screen are as they always were.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const $ = calcuvane.$;

  const kStore = 'calcuvane-choices';
  const kScreenLabel = 'The tutor\'s screen';
  const kReaderLabel = 'The tutor\'s screen: type the tutor\'s keys here; F2 says the whole screen';

  function stored() {
    try {
      return JSON.parse(localStorage.getItem(kStore)) || {};
    } catch (error) {
      return {};
    }
  }
  function store(choices) {
    try {
      localStorage.setItem(kStore, JSON.stringify(choices));
    } catch (error) { /* a private window may keep nothing: the choice lasts the visit */ }
  }
  const choices = Object.assign({ reader: false, steady: false, contrast: false }, stored());
  if (new URLSearchParams(location.search).get('reader') === '1') choices.reader = true;
  state.choices = choices;

  // ---- the screen in words --------------------------------------------------

  const spoken = { said: [], heard: 0 };
  state.spoken = spoken;
  function whole() { return UTF8ToString(Module._calcuvane_spoken_whole()); }
  function say(text) {
    if (text === '') return;
    spoken.said.push(text);
    spoken.heard += 1;
    // A new node each time: screen readers announce an addition to the
    // region, even when it says the same words again.
    const line = document.createElement('p');
    line.textContent = text;
    $('reader-said').replaceChildren(line);
  }
  function hear() {
    if (!choices.reader || !state.running || typeof Module._calcuvane_spoken_changes !== 'function') return;
    say(UTF8ToString(Module._calcuvane_spoken_changes()).trim());
    $('reader-copy').textContent = whole();
  }
  calcuvane.sayWholeScreen = function () {
    if (choices.reader && typeof Module._calcuvane_spoken_whole === 'function') say(whole().trim());
  };

  // At each wait for a key, after the tutor's picture is on the canvas.
  const waitingForKey = calcuvane.waitingForKey;
  calcuvane.waitingForKey = function (read) {
    waitingForKey(read);
    hear();
  };

  // F2 is the page's: it says the whole screen and never reaches the tutor.
  window.addEventListener('keydown', function (event) {
    if (event.key !== 'F2' || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) calcuvane.sayWholeScreen();
  }, true);

  // ---- the choices ----------------------------------------------------------

  function show() {
    const screen = $('screen');
    $('reader').hidden = !choices.reader;
    if (choices.reader) {
      screen.setAttribute('role', 'application');
      screen.setAttribute('aria-label', kReaderLabel);
    } else {
      screen.removeAttribute('role');
      screen.setAttribute('aria-label', kScreenLabel);
    }
    const kSwitchOf = { 'reader-switch': 'reader', 'steady-switch': 'steady', 'contrast-switch': 'contrast' };
    for (const id of Object.keys(kSwitchOf)) $(id).setAttribute('aria-pressed', String(choices[kSwitchOf[id]]));
    document.body.classList.toggle('high-contrast', choices.contrast);
    if (calcuvane.screenChoicesChanged) calcuvane.screenChoicesChanged();
  }
  const kSwitches = {
    'reader-switch': function () {
      choices.reader = !choices.reader;
      if (typeof Module._calcuvane_spoken_forget === 'function') Module._calcuvane_spoken_forget();
      show();
      // The screen as it is now, once the region is there to speak it.
      if (choices.reader) setTimeout(hear, 0);
    },
    'steady-switch': function () { choices.steady = !choices.steady; show(); },
    'contrast-switch': function () { choices.contrast = !choices.contrast; show(); },
  };

  function whenReady(then) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', then);
    else Promise.resolve().then(then);
  }
  whenReady(function () {
    for (const id of Object.keys(kSwitches)) {
      $(id).addEventListener('click', function () {
        kSwitches[id]();
        store(choices);
      });
    }
    show();
  });
})();
