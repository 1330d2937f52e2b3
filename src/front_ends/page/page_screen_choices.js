// How the tutor's pictures reach the canvas for a pupil who asked for it:
// "High contrast" draws them in a palette whose every pair of colours the
// screens write text in reaches 4.5:1, the layout as it was; "Stop blinking"
// (and a browser that asks for reduced motion) holds the entry cursor lit
// once it has blinked for five seconds. The tutor's timer, its blink and its
// tunes run on unchanged: only what the canvas shows differs. With neither,
// every picture is shown as it comes.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;

  const kPixels = 320 * 200;
  const kSteadyAfterMs = 5000;
  const kBlinkMost = 16;   // a cursor's blink changes no more than this across and down
  // The BIOS palette the machine draws in, and the high-contrast one: black
  // and white kept, cyan and magenta darkened to lie 4.5:1 from both.
  const kPalette = [[0x00, 0x00, 0x00], [0x55, 0xFF, 0xFF], [0xFF, 0x55, 0xFF], [0xFF, 0xFF, 0xFF]];
  const kHighContrast = [[0x00, 0x00, 0x00], [0x00, 0x83, 0x83], [0xCF, 0x00, 0xCF], [0xFF, 0xFF, 0xFF]];
  calcuvane.highContrastPalette = kHighContrast;

  const reducedMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : { matches: false };
  function steady() { return state.choices.steady || reducedMotion.matches; }

  // ---- the high-contrast palette ------------------------------------------

  function inHighContrast(rgba) {
    const out = new Uint8Array(rgba.length);
    for (let i = 0; i < rgba.length; i += 4) {
      let colour = 0;
      while (colour < 3 && (rgba[i] !== kPalette[colour][0] || rgba[i + 1] !== kPalette[colour][1] ||
        rgba[i + 2] !== kPalette[colour][2])) ++colour;
      out.set(kHighContrast[colour], i);
      out[i + 3] = 255;
    }
    return out;
  }

  // ---- the steady cursor ----------------------------------------------------

  const cursor = { last: null, box: null, since: 0, keyTaken: true, lit: 0 };

  // Where two pictures differ: { left, top, right, bottom } or null.
  function difference(a, b) {
    let box = null;
    for (let i = 0; i < kPixels; ++i) {
      const p = 4 * i;
      if (a[p] === b[p] && a[p + 1] === b[p + 1] && a[p + 2] === b[p + 2]) continue;
      const x = i % 320, y = Math.floor(i / 320);
      if (box === null) box = { left: x, top: y, right: x, bottom: y };
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.bottom = y;
    }
    return box;
  }
  function sameBox(a, b) {
    return a !== null && b !== null && a.left === b.left && a.top === b.top && a.right === b.right && a.bottom === b.bottom;
  }
  function litIn(rgba, box) {
    let lit = 0;
    for (let y = box.top; y <= box.bottom; ++y) {
      for (let x = box.left; x <= box.right; ++x) {
        const p = 4 * (y * 320 + x);
        if (rgba[p] | rgba[p + 1] | rgba[p + 2]) ++lit;
      }
    }
    return lit;
  }

  // Whether to show this picture: all but the cursor's unlit half once it
  // has blinked in one place for five seconds with no key taken.
  function shows(rgba) {
    const now = performance.now();
    const last = cursor.last;
    cursor.last = rgba.slice();
    const box = last === null ? null : difference(last, rgba);
    const blink = !cursor.keyTaken && box !== null && box.right - box.left < kBlinkMost &&
      box.bottom - box.top < kBlinkMost && (cursor.box === null || sameBox(cursor.box, box));
    cursor.keyTaken = false;
    if (!blink) {
      if (box !== null) cursor.box = null;
      cursor.since = now;
      cursor.lit = 0;
      return true;
    }
    if (cursor.box === null) {
      cursor.box = box;
      cursor.since = now;
    }
    const lit = litIn(rgba, box);
    const lighter = lit >= cursor.lit;
    cursor.lit = Math.max(cursor.lit, lit);
    return !steady() || now - cursor.since < kSteadyAfterMs || lighter;
  }

  // A key the tutor takes may change what the cursor's place shows.
  const nextKey = calcuvane.nextKey;
  calcuvane.nextKey = function () {
    const key = nextKey();
    if (key >= 0) {
      cursor.keyTaken = true;
      cursor.lit = 0;
    }
    return key;
  };

  // ---- the canvas -----------------------------------------------------------

  const showPicture = calcuvane.showPicture;
  let latest = null;
  function draw(rgba) { showPicture(state.choices.contrast ? inHighContrast(rgba) : rgba); }
  calcuvane.showPicture = function (rgba) {
    latest = rgba.slice();
    if (!state.choices.contrast && !steady()) {
      cursor.last = null;
      showPicture(rgba);
    } else if (shows(latest)) {
      draw(latest);
    }
  };
  // A choice turned on or off shows the last picture the new way at once.
  calcuvane.screenChoicesChanged = function () {
    if (latest !== null) draw(latest);
  };
})();
