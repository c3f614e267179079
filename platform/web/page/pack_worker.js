// Fetches the pack's first part (the file the worker is named by) off the page's thread: its megabytes are read as they arrive however busy
// the page is (compiling, drawing the first frame), and handed over whole, moved, not copied,
// with their SHA-256 (lowercase hex), by which the module tells whether the pack is its own;
// null where the browser has no digests (a page not served securely).

import { digestOf } from './digest.js';

fetch(self.name)
  .then(async (response) => {
    if (!response.ok) throw new Error('the content pack could not be fetched (status ' + response.status + ')');
    const bytes = await response.arrayBuffer();
    const digest = await digestOf(bytes);
    self.postMessage({ bytes, digest }, [bytes]);
  })
  .catch((error) => self.postMessage({ error: String(error.message || error) }));
