// The page's side of the tutor's machine, first part: what the other parts
// share (Module.calcuvane), the run's arguments, loading and failing out
// loud, the end of the program and the page's buttons. The screen, the keys,
// the sound, the records and printing follow in files of their own; all run
// before the machine starts (emcc --pre-js, in this order).
(function () {
  'use strict';

  const kSlowLoadMs = 15000;

  const params = new URLSearchParams(location.search);
  const args = ['--dir', '/tutor'];
  if (params.has('start')) args.push('--start', params.get('start'));
  if (params.has('keys')) args.push('--keys', params.get('keys'));
  Module.arguments = args;

  const $ = (id) => document.getElementById(id);
  const state = {
    running: true, status: null, scriptRanOut: false, frames: 0, waitingRead: 0,
    firstSplashFrameAt: null, recordsSaved: 0, printJobs: [], tonesStarted: 0, soundStarted: false,
  };
  // Every part adds its own calls to the machine and to the tests here.
  // A district serves each school's page from its own folder of one site,
  // /schools/NAME/, where each school has its own 5B: what the browser keeps
  // is named after that folder, so one school's pupils never meet another's.
  // The page served at the site's root keeps its names as they always were.
  const folder = window.location.pathname.replace(/[^/]*$/, '');
  const storageScope = folder === '/' ? '' : ':' + folder;
  const calcuvane = { state: state, $: $, storageScope: storageScope };
  Module.calcuvane = calcuvane;
  window.calcuvane = calcuvane;

  // Kept by its service worker, the page starts again with no network (a
  // browser allows one only on HTTPS or on this computer itself).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    const register = function () { navigator.serviceWorker.register('service-worker.js').catch(function () {}); };
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register);
  }

  calcuvane.say = function (text) { $('message').textContent = text; };
  // The keys belong to the tutor's screen again (after a button was used).
  calcuvane.focusScreen = function () {
    if (state.running && !$('screen').hidden) $('screen').focus();
  };

  calcuvane.download = function (bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  };

  // ---- loading, and failing out loud --------------------------------------

  function loadingLine(text) {
    const line = $('loading');
    if (line) line.textContent = text;
  }
  function loaded() {
    const line = $('loading');
    if (line) line.hidden = true;
  }
  calcuvane.loaded = loaded;

  // What a teacher can do about each way the tutor fails to start or run.
  const kFailures = [
    { test: /no native wasm/i, title: 'This browser cannot run the tutor',
      text: 'The tutor needs WebAssembly, which this browser lacks or has switched off.',
      advice: 'Open the page in a current Firefox, Chrome, Edge or Safari, or ask whoever manages the computer ' +
        'to allow WebAssembly.' },
    { test: /wasm/i, title: 'The tutor could not be loaded',
      text: 'Its program, index.wasm, did not come whole from the web server.',
      advice: 'Check that index.wasm was copied beside this page and that the server is still running, then ' +
        'reload the page.' },
    { test: /index\.data|NetworkError/i, title: 'The tutor could not be loaded',
      text: 'Its pictures and texts, index.data, did not come from the web server.',
      advice: 'Check that index.data was copied beside this page and that the server is still running, then ' +
        'reload the page.' },
    { test: /./, title: 'The tutor stopped because of a fault',
      text: 'It cannot go on. The records saved before the fault are kept.',
      advice: 'Reload the page to start the tutor again. If it happens again, note what the pupil did just ' +
        'before, for whoever looks after the tutor.' },
  ];
  function fail(reason) {
    const why = String(reason && reason.message ? reason.message : reason);
    const failure = kFailures.find((f) => f.test.test(why));
    state.running = false;
    state.failure = why;
    window.calcuvaneFailed(failure.title, failure.text + ' (' + why + ')', failure.advice);
  }
  calcuvane.fail = fail;

  Module.onAbort = fail;
  // The program was fetched and compiled as the page began (index.html).
  Module.instantiateWasm = function (imports, receive) {
    Module.wasmCompiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(fail);
    return {};
  };
  Module.onRuntimeInitialized = function () {
    state.started = true;
    state.startedAt = performance.now();
  };
  // The data's loader throws where nothing catches it, and so does the
  // machine when it breaks down (a C++ exception arrives as its address).
  window.addEventListener('error', function (event) {
    const error = event.error;
    const machine = typeof error === 'number' || (typeof WebAssembly === 'object' && error instanceof WebAssembly.RuntimeError);
    // Without an error it is the browser's own notice (a resize that took
    // two turns), not a failure.
    if (error !== null && error !== undefined && (!state.started || machine)) fail(error);
  });
  if (typeof WebAssembly !== 'object') fail('no native wasm support detected');

  Module.setStatus = function (text) {
    const progress = /\((\d+)\/(\d+)\)/.exec(text);
    if (progress) {
      const kb = (bytes) => Math.ceil(Number(bytes) / 1024);
      loadingLine('Loading the tutor’s pictures and texts… ' + kb(progress[1]) + ' of ' + kb(progress[2]) + ' KB');
    } else if (/Running/.test(text)) {
      loadingLine('Starting the tutor…');
    }
  };
  setTimeout(function () {
    const line = $('loading');
    if (line && !line.hidden && !window.calcuvaneFailure) {
      line.textContent += ' This is taking long: the network or the web server may be slow.';
    }
  }, kSlowLoadMs);

  // ---- the end --------------------------------------------------------------

  let said = '';
  calcuvane.said = function (text) { said += text; };
  calcuvane.waitingForKey = function (read) { state.waitingRead = read; };

  calcuvane.ended = function (status, scriptRanOut) {
    state.running = false;
    state.status = status;
    state.scriptRanOut = scriptRanOut;
    calcuvane.speaker(false, 0);
    loaded();
    if (scriptRanOut) return;   // a test run: the last screen stays to be compared
    document.body.classList.add('stopped');
    // A failed run says why: its text screen, or else what it wrote.
    let lastWords = $('text-screen').hidden ? '' : $('text-screen').textContent;
    if (lastWords === '' && status !== 0) lastWords = said.trim();
    $('screen').hidden = true;
    $('text-screen').hidden = true;
    $('last-words').textContent = lastWords;
    $('last-words').hidden = lastWords === '';
    $('ended').hidden = false;
  };

  // ---- the page's buttons ---------------------------------------------------

  // Each button's work; afterwards the keys go back to the tutor's screen.
  const kButtons = {
    'fullscreen': function () { calcuvane.toggleFullscreen(); },
    'download-records': function () { calcuvane.downloadRecords(); },
    'download-history': function () { calcuvane.downloadHistory(); },
    'restore-button': function () { $('restore-records').click(); },
    'show-touch-keys': function () { calcuvane.showTouchKeys(!calcuvane.touchKeysShown()); },
    'print': function () { window.print(); },
    'download-print': function () { calcuvane.downloadPrintout(); },
    'close-print': function () { calcuvane.closePrintout(); },
  };

  // Once every part of the script has run and the page is there (the script
  // loads asynchronously: the page may be ready before it).
  function whenReady(then) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', then);
    else Promise.resolve().then(then);
  }
  whenReady(function () {
    for (const id of Object.keys(kButtons)) {
      $(id).addEventListener('click', function () {
        kButtons[id]();
        if (id !== 'restore-button') calcuvane.focusScreen();
      });
    }
    $('restore-records').addEventListener('change', function (event) {
      // The records file and its history beside it, one after the other.
      const files = Array.from(event.target.files);
      files.reduce((done, file) => done.then(() => calcuvane.restoreRecords(file)), Promise.resolve());
      event.target.value = '';
      calcuvane.focusScreen();
    });
    $('restore-records').addEventListener('cancel', calcuvane.focusScreen);
    // A click on the page itself (not a control) leaves the keys with the tutor.
    document.addEventListener('focusout', function () {
      setTimeout(function () { if (document.activeElement === document.body) calcuvane.focusScreen(); }, 0);
    });
    calcuvane.pageReady();
    $('screen').focus();
  });
})();
