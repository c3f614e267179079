// The page functions the module imports (page_imports.h): each hands its call to the host
// object the page gives the module as `hurufPage` (platform/web/page/host.js).
mergeInto(LibraryManager.library, {
  huruf_page_fetch: function (id, url, maxBytes, timeoutMs, picture) {
    Module.hurufPage.fetch(id, UTF8ToString(url), maxBytes, timeoutMs, picture !== 0);
  },
  huruf_page_cancel_fetch: function (id) { Module.hurufPage.cancelFetch(id); },
  huruf_page_open_link: function (url) { return Module.hurufPage.openLink(UTF8ToString(url)) ? 1 : 0; },
  huruf_page_sound_start: function (index, key) { Module.hurufPage.soundStart(index, key); },
  huruf_page_sound_stop_all: function () { Module.hurufPage.soundStopAll(); },
  huruf_page_sound_pause: function (paused) { Module.hurufPage.soundPause(paused !== 0); },
  huruf_page_host_sound: function (index) { Module.hurufPage.hostSound(index); },
  huruf_page_part_wanted: function (index) { Module.hurufPage.partWanted(index); },
  huruf_page_log: function (message) { Module.hurufPage.log(UTF8ToString(message)); },
  huruf_page_warn: function (message) { Module.hurufPage.warn(UTF8ToString(message)); },
  huruf_page_quit: function () { Module.hurufPage.quit(); },
  huruf_page_keep_write: function (bytes, length) {
    Module.hurufPage.keeping.write(HEAPU8.slice(bytes, bytes + length));
  },
  huruf_page_keep_erase: function () { Module.hurufPage.keeping.erase(); },
  huruf_page_keep_set_aside: function (name) { Module.hurufPage.keeping.setAside(UTF8ToString(name)); },
  huruf_page_keep_export: function (bytes, length) {
    Module.hurufPage.keeping.exportFile(HEAPU8.slice(bytes, bytes + length));
  },
  huruf_page_keep_import: function () { Module.hurufPage.keeping.importFile(); },
});
