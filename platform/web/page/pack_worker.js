// Fetches the pack off the page's thread: its megabytes are read as they arrive however busy
// the page is (compiling, drawing the first frame), and handed over whole, moved, not copied.

fetch('pack.bin')
  .then(async (response) => {
    if (!response.ok) throw new Error('the content pack could not be fetched (status ' + response.status + ')');
    const bytes = await response.arrayBuffer();
    self.postMessage({ bytes }, [bytes]);
  })
  .catch((error) => self.postMessage({ error: String(error.message || error) }));
