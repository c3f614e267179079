// The module's fetches (huruf_page_fetch) through the browser's fetch, with the desktop
// client's limits: http and https only, the whole transfer within its time, the body counted
// as it arrives and abandoned past its cap, a status outside 2xx a failure. No cookies or
// credentials go with a request, and nothing is cached: the tiles are fetched anew each time.

export class Fetcher {
  // `changed()` is called after the module was told of a transfer's progress or end.
  constructor(module, changed = () => {}) {
    this.module = module;
    this.changed = changed;
    this.transfers = new Map();  // id -> AbortController
  }

  fail(id, reason) {
    if (!this.transfers.delete(id)) return;
    const m = this.module;
    const bytes = m.lengthBytesUTF8(reason) + 1, ptr = m._huruf_alloc(bytes);
    m.stringToUTF8(reason, ptr, bytes);
    m._huruf_fetch_failed(id, ptr);
    m._huruf_free(ptr);
    this.changed();
  }

  async fetch(id, url, maxBytes, timeoutMs, picture) {
    const abort = new AbortController();
    this.transfers.set(id, abort);
    let address;
    try {
      address = new URL(url);
    } catch {
      return this.fail(id, 'not an address: ' + url);
    }
    if (address.protocol !== 'http:' && address.protocol !== 'https:')
      return this.fail(id, 'only http and https are fetched');
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    try {
      const response = await fetch(address, { signal: abort.signal, credentials: 'omit', cache: 'no-store',
                                              redirect: 'follow', referrerPolicy: 'no-referrer' });
      if (response.status < 200 || response.status >= 300)
        return this.fail(id, 'the server answered with status ' + response.status);
      const announced = Number(response.headers.get('content-length')) || 0;
      if (announced > maxBytes) return this.fail(id, 'the answer is larger than ' + maxBytes + ' bytes');
      const chunks = [];
      let received = 0;
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        received += value.length;
        if (received > maxBytes) {
          abort.abort();
          return this.fail(id, 'the answer is larger than ' + maxBytes + ' bytes');
        }
        chunks.push(value);
        if (picture && this.transfers.has(id)) {
          this.module._huruf_fetch_progress(id, received, announced);
          this.changed();
        }
      }
      if (!this.transfers.delete(id)) return;  // cancelled meanwhile
      const m = this.module, ptr = m._huruf_alloc(received);
      let at = ptr;
      for (const chunk of chunks) {
        m.HEAPU8.set(chunk, at);
        at += chunk.length;
      }
      m._huruf_fetch_done(id, ptr, received);
      this.changed();
    } catch (error) {
      this.fail(id, abort.signal.aborted ? 'the transfer took too long' : 'the transfer failed: ' + error.message);
    } finally {
      clearTimeout(timer);
    }
  }

  cancel(id) {
    const abort = this.transfers.get(id);
    this.transfers.delete(id);
    if (abort) abort.abort();
  }
}
