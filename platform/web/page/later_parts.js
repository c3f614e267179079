// The pack's later parts: fetched one after another in the background once the app is ready,
// and at once, beside the one on its way, a part the module asks for (what the child opened
// waits for it under the wait card); the background starts no other part meanwhile, so the
// network is the wanted part's. Each part is handed to the module with its SHA-256; the
// module checks it before any of its files is used, and a part it refuses ends the page as a
// damaged pack does.

import { digestOf } from './digest.js';

export class LaterParts {
  // `changed()` after a part was taken; `refused(error)` when one was not.
  constructor(module, changed, refused) {
    this.module = module;
    this.changed = changed;
    this.refused = refused;
    this.count = module._huruf_part_count();
    this.asked = new Set();  // fetched or being fetched
    this.background = false;
    this.wanted = 0;  // wanted parts on their way
    this.wantedDone = Promise.resolve();
    this.done = 0;
    this.whenAll = new Promise((resolve) => {
      this.allTaken = resolve;
    });
    if (this.count === 0) this.allTaken();
  }

  file(index) {
    return this.module.UTF8ToString(this.module._huruf_part_file(index));
  }

  // The background: the parts in the pack's order, one at a time.
  start() {
    if (this.background) return;
    this.background = true;
    this.next();
  }

  async next() {
    for (let i = 0; i < this.count; ++i) {
      while (this.wanted > 0) await this.wantedDone;
      if (this.asked.has(i)) continue;
      await this.fetchPart(i);
    }
  }

  want(index) {
    if (this.asked.has(index)) return;
    if (this.wanted++ === 0) this.wantedDone = new Promise((resolve) => { this.allWanted = resolve; });
    this.fetchPart(index).finally(() => {
      if (--this.wanted === 0) this.allWanted();
    });
  }

  async fetchPart(index) {
    this.asked.add(index);
    const file = this.file(index);
    let bytes;
    for (let attempt = 0; ; ++attempt) {
      try {
        const response = await fetch(file);
        if (!response.ok) throw new Error('status ' + response.status);
        bytes = new Uint8Array(await response.arrayBuffer());
        break;
      } catch (error) {
        // A network that comes and goes: tried again, later and later.
        await new Promise((resolve) => setTimeout(resolve, Math.min(30000, 500 * 2 ** attempt)));
      }
    }
    const digest = await digestOf(bytes);
    const m = this.module, ptr = m._huruf_alloc(bytes.length);
    m.HEAPU8.set(bytes, ptr);
    let digestPtr = 0;
    if (digest) {
      digestPtr = m._huruf_alloc(digest.length + 1);
      m.stringToUTF8(digest, digestPtr, digest.length + 1);
    }
    const failed = m._huruf_receive_part(index, ptr, bytes.length, digestPtr) !== 0;
    if (digestPtr) m._huruf_free(digestPtr);
    if (failed) return this.refused(new Error(m.UTF8ToString(m._huruf_error())));
    if (++this.done === this.count) this.allTaken();
    this.changed();
  }
}
