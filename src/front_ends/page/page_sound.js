// The tutor's speaker: a square wave through the page's Web Audio.
(function () {
  'use strict';

  const calcuvane = Module.calcuvane;
  const state = calcuvane.state;

  const kVolume = 0.08;
  // A silent speaker stops the sound's processing after a while, so that a
  // tutor waiting for the pupil costs nothing; it starts again at the next tone.
  const kRestAfterMs = 3000;

  let audio = null;
  let speaker = { on: false, frequency: 440 };
  let rest = null;
  function applySpeaker() {
    if (audio === null) return;
    clearTimeout(rest);
    if (speaker.on && audio.context.state === 'suspended') audio.context.resume();
    if (!speaker.on) rest = setTimeout(function () { audio.context.suspend(); }, kRestAfterMs);
    const now = audio.context.currentTime;
    if (speaker.on) audio.oscillator.frequency.setValueAtTime(speaker.frequency, now);
    audio.gain.gain.setValueAtTime(speaker.on ? kVolume : 0, now);
  }
  // Browsers let a page make sound only after the person did something: the
  // first key starts it.
  calcuvane.startSound = function () {
    if (audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context();
    const oscillator = context.createOscillator();
    oscillator.type = 'square';
    const gain = context.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(context.destination);
    oscillator.start();
    audio = { context: context, oscillator: oscillator, gain: gain };
    state.soundStarted = true;
    applySpeaker();
  };
  calcuvane.speaker = function (on, frequency) {
    speaker = { on: on, frequency: frequency > 0 ? frequency : speaker.frequency };
    if (on) state.tonesStarted += 1;
    applySpeaker();
  };
})();
