// The learner record kept in this site's IndexedDB, for the module's store
// (web_record_store.h): read once before the app starts, then written, deleted and set aside
// in the order the module asks, one transaction each. Keeping on asks the browser to keep
// the site's storage (navigator.storage.persist), so it is not cleared under pressure. A
// write the browser refuses (full, or storage denied) is told to the module, which says so
// in the grown-ups' corner. Export is a download; import, a file the grown-up chooses.

const DATABASE = 'huruf-keeping', STORE = 'record', KEY = 'record';
const EXPORT_NAME = 'huruf-progress.huruf';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function openDatabase() {
  const opening = indexedDB.open(DATABASE, 1);
  opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
  return request(opening);
}

// Every key kept, for the page's tests.
async function keptEntries() {
  const db = await openDatabase();
  const keys = await request(db.transaction(STORE).objectStore(STORE).getAllKeys());
  db.close();
  return keys;
}

export class Keeping {
  constructor() {
    this.module = null;
    this.kept = null;       // the bytes read before the start
    this.problem = '';
    this.queue = Promise.resolve();  // the module's asks, in order
    this.persistAsked = false;
  }

  // Reads what is kept; never throws (a browser without storage keeps nothing).
  async read() {
    try {
      const db = await openDatabase();
      const bytes = await request(db.transaction(STORE).objectStore(STORE).get(KEY));
      db.close();
      if (bytes !== undefined) this.kept = new Uint8Array(bytes);
    } catch (error) {
      this.problem = String(error && error.message || error);
    }
  }

  // Hands what was read to the loaded module, before it starts.
  handTo(module) {
    this.module = module;
    if (this.kept) {
      const p = module._huruf_alloc(this.kept.length);
      module.HEAPU8.set(this.kept, p);
      module._huruf_keeping_kept(p, this.kept.length);
    } else if (this.problem) {
      this.callWithText('_huruf_keeping_unreadable', this.problem);
    }
    this.kept = null;
    // What the page's tests read and do (window.huruf is theirs).
    if (window.huruf) {
      Object.assign(window.huruf, {
        keepingSide: () => module._huruf_test_corner_keeping(),
        answer: (letter) => module._huruf_test_answer(letter),
        answers: () => module._huruf_test_answers(),
        keepingLine: () => module.UTF8ToString(module._huruf_test_keeping_line()),
        kept: () => this.queue.then(() => keptEntries()),
        // A stage point as a point of the page, in CSS pixels.
        pagePoint: (x, y) => {
          const box = document.getElementById('stage').getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
          return [box.left + (module._huruf_fit_x() + x * module._huruf_fit_scale()) / ratio,
                  box.top + (module._huruf_fit_y() + y * module._huruf_fit_scale()) / ratio];
        },
      });
    }
  }

  callWithText(name, text, ...before) {
    const m = this.module, bytes = m.lengthBytesUTF8(text) + 1, p = m._huruf_alloc(bytes);
    m.stringToUTF8(text, p, bytes);
    m[name](...before, p);
    m._huruf_free(p);
  }

  // One transaction on the record's store, after those asked before it.
  change(work) {
    this.queue = this.queue.then(async () => {
      const db = await openDatabase();
      try {
        const tx = db.transaction(STORE, 'readwrite');
        await work(tx.objectStore(STORE));
        await new Promise((resolve, reject) => {
          tx.oncomplete = resolve;
          tx.onerror = tx.onabort = () => reject(tx.error);
        });
      } finally {
        db.close();
      }
    }).catch((error) => {
      if (this.module) this.callWithText('_huruf_keeping_failed', (error && error.name) || String(error));
    });
    return this.queue;
  }

  write(bytes) {
    if (!this.persistAsked && navigator.storage && navigator.storage.persist) {
      this.persistAsked = true;
      navigator.storage.persist().catch(() => {});
    }
    return this.change((store) => request(store.put(bytes.buffer, KEY)));
  }

  // Everything kept goes, the record and what was set aside.
  erase() { return this.change((store) => request(store.clear())); }

  setAside(name) {
    return this.change(async (store) => {
      const bytes = await request(store.get(KEY));
      if (bytes !== undefined) store.put(bytes, name);
      await request(store.delete(KEY));
    });
  }

  exportFile(bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = EXPORT_NAME;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  importFile() {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.huruf,application/octet-stream';
    input.addEventListener('change', async () => {
      const file = input.files && input.files[0];
      if (!file) return this.callWithText('_huruf_keeping_imported', 'no file was chosen', 0, 0);
      const bytes = new Uint8Array(await file.arrayBuffer());
      const p = this.module._huruf_alloc(bytes.length);
      this.module.HEAPU8.set(bytes, p);
      this.callWithText('_huruf_keeping_imported', '', p, bytes.length);
    });
    input.click();
  }
}
