// The app's sounds through Web Audio. A phone starts audio only after a gesture, so the
// context is made and resumed by the first tap; a sound started while audio is suspended
// (before that tap, or while the page is hidden) is dropped, not queued. Files are decoded
// once by the browser (off the page's thread); tones and files it cannot read are taken as
// samples from the module.

export class Audio {
  // `module` may come later (the page makes this before the module is in, so that the first
  // tap can let audio start); no sound starts before it.
  constructor(module = null) {
    this.module = module;
    this.context = null;
    this.buffers = new Map();  // sound index -> AudioBuffer or a Promise of one
    this.playing = new Map();  // key -> source
    this.generation = 0;       // counts stop-alls: a decode finishing after one starts nothing
    this.started = [];         // ids of the sounds started, for the page's tests
    document.addEventListener('visibilitychange', () => {
      if (!this.context) return;
      if (document.hidden) this.context.suspend();
      else this.context.resume();
    });
  }

  // Called inside the first tap's dispatch.
  unlock() {
    if (!this.context) this.context = new AudioContext();
    return this.context.resume();
  }

  running() {
    return this.context && this.context.state === 'running' && !document.hidden;
  }

  samplesBuffer(index) {
    const m = this.module;
    const ptr = m._huruf_sound_samples(index), count = m._huruf_sound_sample_count();
    const channels = Math.max(1, m._huruf_sound_channels(index)), frames = Math.floor(count / channels);
    const buffer = this.context.createBuffer(channels, Math.max(frames, 1), m._huruf_sound_rate(index));
    const samples = new Int16Array(m.HEAP16.buffer, ptr, count);
    for (let ch = 0; ch < channels; ++ch) {
      const out = buffer.getChannelData(ch);
      for (let f = 0; f < frames; ++f) out[f] = samples[f * channels + ch] / 32768;
    }
    return buffer;
  }

  buffer(index) {
    let known = this.buffers.get(index);
    if (known) return known;
    const m = this.module;
    const ptr = m._huruf_sound_file(index), size = m._huruf_sound_file_size(index);
    if (!ptr || !size) {
      known = this.samplesBuffer(index);
    } else {
      known = this.context
        .decodeAudioData(m.HEAPU8.slice(ptr, ptr + size).buffer)
        .catch(() => this.samplesBuffer(index))
        .then((buffer) => {
          this.buffers.set(index, buffer);
          return buffer;
        });
    }
    this.buffers.set(index, known);
    return known;
  }

  start(index, key) {
    if (!this.running()) return;
    const m = this.module;
    this.started.push(m.UTF8ToString(m._huruf_sound_id(index)));
    this.stopKey(key);
    const when = this.context.currentTime, generation = this.generation;
    let pending;
    const play = (buffer) => {
      // A sound whose decoding outlasted a stop-all or its restart never starts; one that
      // was decoding starts where it would be now.
      if (generation !== this.generation || !this.running()) return;
      if (this.playing.get(key) !== pending) return;
      const offset = this.context.currentTime - when;
      if (offset >= buffer.duration) {
        this.playing.delete(key);
        return;
      }
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.context.destination);
      source.onended = () => {
        if (this.playing.get(key) === source) this.playing.delete(key);
      };
      source.start(0, offset);
      this.playing.set(key, source);
    };
    pending = {};  // holds the key's place until the buffer is ready
    this.playing.set(key, pending);
    const buffer = this.buffer(index);
    if (buffer instanceof Promise) buffer.then(play);
    else play(buffer);
  }

  stopKey(key) {
    const source = this.playing.get(key);
    if (source && source.stop) source.stop();
    this.playing.delete(key);
  }

  stopAll() {
    ++this.generation;
    for (const source of this.playing.values()) if (source.stop) source.stop();
    this.playing.clear();
  }

  // Sources playing now (decoded and started), for the page's tests.
  playingCount() {
    let n = 0;
    for (const s of this.playing.values()) if (s.stop) ++n;
    return n;
  }
}
