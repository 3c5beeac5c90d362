// The page's sound bridge for WebAudio.cpp: decodes the game's files with the
// browser's own decoders and plays them through gain and pan nodes.
//
//   music ─ musicGain ──────────────┐
//   effect ─ gain ─ pan ─ effectsGain ┴─ output ─ destination
//                        └ effectsLevel (analyser, for the tests)
//
// Browsers hold audio suspended until the page has had a touch or a key; the
// first one resumes it. A one-shot asked for before that is dropped (it
// would come late, out of its moment); loops and the music start on resume.
// A hidden page is silent and comes back as it was.
'use strict';

class QmSound {
  // readFile(path) gives the file's bytes or null; arriving() tells whether
  // the page is still downloading some files.
  constructor(readFile, arriving) {
    this.readFile = readFile;
    this.arriving = arriving;
    const Context = window.AudioContext || window.webkitAudioContext;
    this.ctx = Context ? new Context() : null;
    this.buffers = new Map(); // path -> Promise of an AudioBuffer or null
    this.effects = new Map(); // id -> {path, loop, source, stopped}
    this.music = null;
    this.started = []; // the last effects whose sources started, for the tests
    this.unlocked = false;
    // Some files arrive while the title already plays; what is asked of
    // them before waits for them.
    this.allFiles = new Promise((resolve) => { this.allFilesHere = resolve; });
    if (!this.ctx) return;
    const ctx = this.ctx;
    this.output = ctx.createGain();
    this.output.connect(ctx.destination);
    this.musicGain = ctx.createGain();
    this.musicGain.connect(this.output);
    this.effectsGain = ctx.createGain();
    this.effectsGain.connect(this.output);
    this.effectsLevel = ctx.createAnalyser();
    this.effectsGain.connect(this.effectsLevel);

    const kGestures = ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'];
    const unlock = () => {
      this.unlocked = true;
      if (!document.hidden) ctx.resume();
      if (ctx.state === 'running')
        for (const type of kGestures) window.removeEventListener(type, unlock, true);
    };
    // Capture on the window: heard before the game's own handlers, so the
    // sound of the very tap that unlocks is kept.
    for (const type of kGestures) window.addEventListener(type, unlock, true);
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) ctx.suspend();
      else if (this.unlocked || navigator.userActivation?.hasBeenActive) ctx.resume();
    });
  }

  // Whether what is asked for now will be heard in its moment.
  live() {
    return this.ctx && (this.unlocked || this.ctx.state === 'running');
  }

  decode(path) {
    let buffer = this.buffers.get(path);
    if (buffer) return buffer;
    const bytes = this.readFile(path);
    if (!bytes && this.arriving()) return this.allFiles.then(() => this.decode(path));
    // decodeAudioData takes the bytes over, so it gets a copy of its own.
    buffer = bytes ? this.ctx.decodeAudioData(bytes.slice().buffer).catch(() => null) : Promise.resolve(null);
    this.buffers.set(path, buffer);
    return buffer;
  }

  preload(path) {
    if (this.ctx) this.decode(path);
  }

  play(id, path, loop, pitch, pan, gain) {
    if (!this.ctx || (!loop && !this.live())) return;
    const effect = {path, loop, source: null, stopped: false};
    this.effects.set(id, effect);
    this.decode(path).then((buffer) => {
      if (effect.stopped) return;
      if (!buffer) {
        this.effects.delete(id);
        return;
      }
      const ctx = this.ctx;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.playbackRate.value = pitch;
      const level = ctx.createGain();
      level.gain.value = gain;
      const panner = ctx.createStereoPanner();
      panner.pan.value = pan;
      source.connect(level).connect(panner).connect(this.effectsGain);
      source.onended = () => {
        if (this.effects.get(id) === effect) this.effects.delete(id);
        source.disconnect();
        panner.disconnect();
      };
      effect.source = source;
      source.start();
      this.started.push({id, path});
      if (this.started.length > 16) this.started.shift();
    });
  }

  isPlaying(id) {
    return this.effects.has(id);
  }

  stop(id) {
    const effect = this.effects.get(id);
    if (!effect) return;
    this.effects.delete(id);
    effect.stopped = true;
    if (effect.source) effect.source.stop();
  }

  playMusic(path, loop) {
    this.stopMusic();
    if (!this.ctx) return;
    const music = {path, loop, buffer: null, source: null, offset: 0, startedAt: 0, paused: false, ranOut: false};
    this.music = music;
    this.decode(path).then((buffer) => {
      if (this.music !== music || !buffer) return;
      music.buffer = buffer;
      if (!music.paused) this.startMusic(music);
    });
  }

  startMusic(music) {
    const source = this.ctx.createBufferSource();
    source.buffer = music.buffer;
    source.loop = music.loop;
    source.connect(this.musicGain);
    source.onended = () => {
      if (music.source !== source) return;
      music.source = null;
      music.ranOut = true;
    };
    music.source = source;
    music.startedAt = this.ctx.currentTime - music.offset;
    source.start(0, music.offset);
  }

  stopMusic() {
    const music = this.music;
    this.music = null;
    if (music && music.source) {
      music.source.onended = null;
      music.source.stop();
    }
  }

  pauseMusic() {
    const music = this.music;
    if (!music || music.paused) return;
    music.paused = true;
    if (!music.source) return;
    const played = this.ctx.currentTime - music.startedAt;
    const length = music.buffer.duration;
    music.offset = music.loop ? played % length : Math.min(played, length);
    music.source.onended = null;
    music.source.stop();
    music.source = null;
  }

  resumeMusic() {
    const music = this.music;
    if (!music || !music.paused) return;
    music.paused = false;
    if (music.buffer && !music.ranOut) this.startMusic(music);
  }

  musicRanOut() {
    return !!this.music && this.music.ranOut;
  }

  setMusicVolume(v) {
    if (this.ctx) this.musicGain.gain.value = v;
  }

  setEffectsVolume(v) {
    if (this.ctx) this.effectsGain.gain.value = v;
  }

  // A new player starts from silence; decoded files are kept.
  reset() {
    this.stopMusic();
    for (const id of [...this.effects.keys()]) this.stop(id);
  }

  // What is playing, for the tests: the context's state, the music, the
  // effects with a started source, the last ones started, and the effects'
  // loudest sample now.
  state() {
    const effects = [...this.effects].map(([id, e]) => ({id, path: e.path, loop: e.loop, sounding: !!e.source}));
    let peak = 0;
    if (this.ctx) {
      const samples = new Float32Array(this.effectsLevel.fftSize);
      this.effectsLevel.getFloatTimeDomainData(samples);
      for (const s of samples) peak = Math.max(peak, Math.abs(s));
    }
    const m = this.music;
    return {
      context: this.ctx ? this.ctx.state : 'none',
      music: m && {path: m.path, loop: m.loop, sounding: !!m.source, volume: this.musicGain.gain.value},
      effectsVolume: this.ctx ? this.effectsGain.gain.value : 0,
      effects, started: this.started, peak,
    };
  }
}
