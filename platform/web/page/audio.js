// The app's sounds through Web Audio. A phone starts audio only after a gesture, so the
// context is made and resumed by the first tap; a sound started while audio is suspended
// (before that tap, or while the page is hidden) is dropped, not queued. A sound is decoded
// by the module when it is first heard, in the playback form the window hears, and never by
// the browser: the module reads every kind of file the pack may hold (Ogg Opus, Ogg Vorbis,
// WAV) in every browser, where the browsers' own decoders differ in which Ogg codecs they
// take, and it meets a damaged or lying file with the window's checks and message. A voice
// (Ogg Opus) is decoded and played piece by piece, so that a long narration never holds up
// a frame; the other kinds are short, and decoded at once. What was decoded is kept for every sound of the file, within the module's bound besides what plays
// (as the window keeps its samples): past it, what was heard longest ago goes, and is
// decoded again when heard again.
//
// The host layer may pause the app's sounds (under the card asking for the phone to be
// turned): their context is suspended, as while the page is hidden, and goes on from where
// it stood. The host's own sound plays meanwhile in a second context, which only hiding the
// page suspends.

// Frames of a voice's own rate (Opus's 48 kHz) that the module decodes for its first piece,
// played at once, and for each piece after it: a few milliseconds of the page's time each.
const FIRST_PIECE_FRAMES = 48000;
const PIECE_FRAMES = 96000;

export class Audio {
  // `module` may come later (the page makes this before the module is in, so that the first
  // tap can let audio start); no sound starts before it.
  constructor(module = null) {
    this.module = module;
    this.context = null;
    // The decoded sounds, heard longest ago first: source (the file's place in the module, or
    // a tone's index below 0) -> { buffer: an AudioBuffer, bytes }.
    this.decoded = new Map();
    this.decodedBytes = 0;     // of the AudioBuffers in `decoded`: frames x channels x 4
    this.playing = new Map();  // key -> source
    this.started = [];         // ids of the sounds started, for the page's tests
    this.paused = false;       // the app's sounds, by the host layer
    this.hostContext = null;
    this.host = null;          // the host's own sound: its source
    this.hostStarted = [];     // ids of the host's own sounds started, for the page's tests
    document.addEventListener('visibilitychange', () => {
      if (!this.context) return;
      if (document.hidden) {
        this.context.suspend();
        this.hostContext.suspend();
      } else {
        if (!this.paused) this.context.resume();
        this.hostContext.resume();
      }
    });
  }

  // Called inside the first tap's dispatch.
  unlock() {
    if (!this.context) {
      this.context = new AudioContext();
      this.hostContext = new AudioContext();
    }
    this.hostContext.resume();
    return this.paused ? this.context.suspend() : this.context.resume();
  }

  running() {
    return this.context && this.context.state === 'running' && !document.hidden && !this.paused;
  }

  // Pauses (true) or resumes the app's sounds.
  pause(paused) {
    this.paused = paused;
    if (!this.context) return;
    if (paused) this.context.suspend();
    else if (!document.hidden) this.context.resume();
  }

  // Plays sound `index` as the host's own, in place of the one playing; -1 stops it.
  hostSound(index) {
    if (this.host) this.host.stop();
    this.host = null;
    if (index < 0 || !this.hostContext || document.hidden) return;
    const m = this.module;
    this.hostStarted.push(m.UTF8ToString(m._huruf_sound_id(index)));
    const source = this.hostContext.createBufferSource();
    source.buffer = this.buffer(index);
    source.connect(this.hostContext.destination);
    source.onended = () => {
      if (this.host === source) this.host = null;
    };
    source.start();
    this.host = source;
  }

  // The sound decoded by the module at once; a file it finds damaged plays what decoded
  // before the damage (or nothing), and the page says why, once each time it is decoded.
  samplesBuffer(index) {
    const m = this.module;
    const ptr = m._huruf_sound_samples(index), count = m._huruf_sound_sample_count();
    const problem = m.UTF8ToString(m._huruf_sound_problem());
    if (problem) console.warn(problem);
    const channels = Math.max(1, m._huruf_sound_channels(index));
    const buffer = this.samples(new Int16Array(m.HEAP16.buffer, ptr, count), channels, m._huruf_sound_rate());
    m._huruf_sound_samples_taken();
    return buffer;
  }

  // An AudioBuffer of interleaved 16-bit samples.
  samples(samples, channels, rate) {
    const frames = Math.floor(samples.length / channels);
    const buffer = this.context.createBuffer(channels, Math.max(frames, 1), rate);
    for (let ch = 0; ch < channels; ++ch) {
      const out = buffer.getChannelData(ch);
      for (let f = 0; f < frames; ++f) out[f] = samples[f * channels + ch] / 32768;
    }
    return buffer;
  }

  // The sound's AudioBuffer, counted as heard now.
  buffer(index) {
    const m = this.module;
    const file = m._huruf_sound_file(index);
    const source = file ? file : -1 - index;
    let kept = this.decoded.get(source);
    if (kept) {
      this.decoded.delete(source);  // to the end: heard most recently
    } else {
      const buffer = this.samplesBuffer(index);
      kept = { buffer, bytes: buffer.length * buffer.numberOfChannels * 4 };
      this.decodedBytes += kept.bytes;
    }
    this.decoded.set(source, kept);
    return kept.buffer;
  }

  // Drops what was heard longest ago until the decoded sounds are within the module's bound,
  // passing over those playing.
  keepWithin() {
    const budget = this.module._huruf_sound_kept_bytes();
    if (this.decodedBytes <= budget) return;
    const playing = new Set();
    for (const source of this.playing.values()) if (source.buffer) playing.add(source.buffer);
    for (const [key, kept] of this.decoded) {
      if (this.decodedBytes <= budget) break;
      if (!kept.bytes || playing.has(kept.buffer)) continue;
      this.decoded.delete(key);
      this.decodedBytes -= kept.bytes;
    }
  }

  start(index, key) {
    if (!this.running()) return;
    const m = this.module;
    this.started.push(m.UTF8ToString(m._huruf_sound_id(index)));
    this.stopKey(key);
    const file = m._huruf_sound_file(index);
    if (!this.decoded.has(file || -1 - index)) {
      const stream = m._huruf_sound_stream_open(index);
      if (stream) return this.stream(index, key, file, stream);
    }
    const source = this.context.createBufferSource();
    source.buffer = this.buffer(index);
    source.connect(this.context.destination);
    source.onended = () => {
      if (this.playing.get(key) === source) this.playing.delete(key);
    };
    source.start();
    this.playing.set(key, source);
    this.keepWithin();
  }

  // Plays a voice as the module decodes it, a piece between two of the page's frames, each
  // piece starting where the one before ends, so that a long narration neither holds up the
  // frames nor starts late; once whole, it is kept as a sound decoded at once is.
  stream(index, key, file, stream) {
    const m = this.module, context = this.context;
    const channels = Math.max(1, m._huruf_sound_channels(index)), rate = m._huruf_sound_rate();
    const group = {
      sources: [], buffer: null, whole: false, stopped: false,
      stop() {
        this.stopped = true;
        for (const source of this.sources) source.stop();
      },
    };
    this.playing.set(key, group);
    let taken = 0, at = context.currentTime;
    const step = () => {
      if (group.stopped) return m._huruf_sound_stream_close(stream);
      const more = m._huruf_sound_stream_read(stream, taken ? PIECE_FRAMES : FIRST_PIECE_FRAMES);
      const count = m._huruf_sound_stream_sample_count(stream);
      const samples = new Int16Array(m.HEAP16.buffer, m._huruf_sound_stream_samples(stream), count);
      if (count - taken >= channels) {
        const source = context.createBufferSource();
        source.buffer = this.samples(samples.subarray(taken, count), channels, rate);
        source.connect(context.destination);
        source.onended = () => {
          if (group.whole && source === group.sources[group.sources.length - 1] && this.playing.get(key) === group)
            this.playing.delete(key);
        };
        at = Math.max(at, context.currentTime);
        source.start(at);
        at += source.buffer.duration;
        group.sources.push(source);
        taken = count;
      }
      if (more) return setTimeout(step, 0);
      const whole = this.samples(samples, channels, rate);
      m._huruf_sound_stream_close(stream);
      const problem = m.UTF8ToString(m._huruf_sound_problem());
      if (problem) console.warn(problem);
      group.whole = true;
      group.buffer = whole;
      if (!this.decoded.has(file)) {  // the same voice may have been streamed twice at once
        const kept = { buffer: whole, bytes: whole.length * whole.numberOfChannels * 4 };
        this.decoded.set(file, kept);
        this.decodedBytes += kept.bytes;
      }
      this.keepWithin();
    };
    step();
  }

  stopKey(key) {
    const source = this.playing.get(key);
    if (source) source.stop();
    this.playing.delete(key);
  }

  stopAll() {
    for (const source of this.playing.values()) source.stop();
    this.playing.clear();
  }

  // The bytes of the decoded sounds kept, and of those playing now, for the page's tests.
  keptBytes() {
    return this.decodedBytes;
  }

  playingBytes() {
    const buffers = new Set();
    for (const source of this.playing.values()) if (source.buffer) buffers.add(source.buffer);
    let bytes = 0;
    for (const b of buffers) bytes += b.length * b.numberOfChannels * 4;
    return bytes;
  }

  // For the page's tests: the bytes of sound `index`'s file from `from` to `to` (fractions of
  // it) made garbage where the module holds them, as damage in the pack would be, and what
  // was decoded of it forgotten.
  damage(index, from, to) {
    const m = this.module;
    const file = m._huruf_sound_file(index), size = m._huruf_sound_file_size(index);
    for (let i = Math.floor(size * from); i < Math.floor(size * to); ++i) m.HEAPU8[file + i] = (m.HEAPU8[file + i] * 7 + 3) & 255;
    const kept = this.decoded.get(file);
    if (kept) this.decodedBytes -= kept.bytes;
    this.decoded.delete(file);
  }

  // Sources playing now, for the page's tests.
  playingCount() {
    return this.playing.size;
  }
}
