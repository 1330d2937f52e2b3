// The tutor's screen on the page: sized to the window at the 4:3 shape of
// its monitors, the pictures and the text screen the machine shows, and full
// screen.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;
  const $ = calcuvane.$;

  const kWidth = 320;
  const kHeight = 200;
  const kWholePixelShare = 0.9;   // whole pixels across, unless they lose more than this of the size
  const kMargin = 10;             // the page's padding (index.html)
  const kColumnGap = 16;
  const kRowGap = 10;
  const kAboutWidth = 300;        // the least room beside the screen for the page's words
  const kTextColumns = 80;
  const kTextRows = 25;

  // The screen's size in device pixels within a room of width x height
  // device pixels: 4:3, each of its 320 x 200 pixels 1.2 times as tall as
  // wide, as large as fits. A whole number of device pixels to a screen
  // pixel across when that keeps most of the size, else the largest 4:3 size;
  // either way drawn sharp (nearest pixel), as in the desktop window.
  function screenBox(width, height) {
    const largest = Math.max(1, Math.min(Math.floor(width), Math.floor(height * 4 / 3)));
    const across = Math.floor(largest / kWidth);
    const shown = across >= 1 && across * kWidth >= kWholePixelShare * largest ? across * kWidth : largest;
    return { width: shown, height: Math.round(shown * 3 / 4) };
  }
  calcuvane.screenBox = screenBox;

  function inCss(box, ratio) { return { width: box.width / ratio, height: box.height / ratio }; }

  // Beside the screen when the window is wide enough, the page's controls
  // and words; under it otherwise, the controls still in the window.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const keysHeight = $('touch-keys').offsetHeight;   // none when hidden
    const keys = keysHeight > 0 ? keysHeight + kRowGap : 0;
    const page = $('page');
    let css;
    if (document.fullscreenElement === $('stage')) {
      css = inCss(screenBox(window.innerWidth * ratio, (window.innerHeight - keys) * ratio), ratio);
    } else {
      const width = document.documentElement.clientWidth - 2 * kMargin;
      const height = document.documentElement.clientHeight - 2 * kMargin - keys;
      css = inCss(screenBox(width * ratio, height * ratio), ratio);
      const beside = width - css.width - kColumnGap >= kAboutWidth;
      page.classList.toggle('beside', beside);
      if (!beside) {
        const below = $('controls').offsetHeight + kRowGap;
        css = inCss(screenBox(width * ratio, (height - below) * ratio), ratio);
      }
    }
    const tutor = $('tutor');
    tutor.style.width = css.width + 'px';
    tutor.style.height = css.height + 'px';
    $('text-screen').style.fontSize = Math.min(css.height / kTextRows, css.width / kTextColumns / 0.6) + 'px';
    state.shown = { width: css.width * ratio, height: css.height * ratio };
  }
  calcuvane.fitScreen = fitScreen;

  let picture = null;
  calcuvane.showPicture = function (rgba) {
    const canvas = $('screen');
    const context = canvas.getContext('2d');
    if (picture === null) picture = context.createImageData(kWidth, kHeight);
    picture.data.set(rgba);
    context.putImageData(picture, 0, 0);
    if (canvas.hidden) {
      canvas.hidden = false;
      // A hidden canvas lost the focus; the keys belong to it again.
      if (document.activeElement === document.body) canvas.focus();
    }
    $('text-screen').hidden = true;
    calcuvane.loaded();
    state.frames += 1;
  };

  function textLines(bytes, columns, rows) {
    const lines = [];
    for (let row = 0; row < rows; ++row) {
      let line = '';
      for (let column = 0; column < columns; ++column) {
        const code = bytes[row * columns + column];
        line += code >= 0x20 && code < 0x7F ? String.fromCharCode(code) : ' ';
      }
      lines.push(line.replace(/\s+$/, ''));
    }
    return lines.join('\n').replace(/\n+$/, '');
  }
  // A text screen with nothing on it (before the graphics start) stays a
  // black screen, so that the page does not jump about.
  calcuvane.showText = function (bytes, columns, rows) {
    const text = $('text-screen');
    text.textContent = textLines(bytes, columns, rows);
    const blank = text.textContent === '';
    text.hidden = blank;
    if (blank) {
      $('screen').getContext('2d').clearRect(0, 0, kWidth, kHeight);
    } else {
      $('screen').hidden = true;
      calcuvane.loaded();
    }
  };

  calcuvane.splashShown = function () {
    if (state.firstSplashFrameAt === null) state.firstSplashFrameAt = performance.now();
  };

  // ---- full screen ----------------------------------------------------------

  function fullscreenElement() { return document.fullscreenElement || document.webkitFullscreenElement || null; }

  // The screen (and the keys of the page's own, if shown) fill the display.
  // Esc stays the tutor's where the browser allows it: holding it then
  // leaves full screen.
  calcuvane.toggleFullscreen = function () {
    if (fullscreenElement() !== null) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    const stage = $('stage');
    const enter = stage.requestFullscreen || stage.webkitRequestFullscreen;
    if (!enter) {
      calcuvane.say('This browser cannot show the tutor full screen.');
      return;
    }
    Promise.resolve(enter.call(stage, { navigationUI: 'hide' })).then(function () {
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape', 'F11']).catch(function () {});
    }).catch(function (error) { calcuvane.say('The browser refused full screen: ' + error.message); });
  };

  function fullscreenChanged() {
    const full = fullscreenElement() !== null;
    $('fullscreen').textContent = full ? 'Leave full screen' : 'Full screen';
    if (!full && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    fitScreen();
    calcuvane.focusScreen();
  }

  calcuvane.pageReady = function () {
    fitScreen();
    window.addEventListener('resize', fitScreen);
    if (window.ResizeObserver) {
      const watch = new ResizeObserver(function () { fitScreen(); });
      for (const id of ['controls', 'touch-keys']) watch.observe($(id));
    }
    document.addEventListener('fullscreenchange', fullscreenChanged);
    document.addEventListener('webkitfullscreenchange', fullscreenChanged);
    calcuvane.touchKeysReady();
  };
})();
