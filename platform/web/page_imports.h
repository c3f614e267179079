#pragma once
// What the module asks of the page: functions of the page's JavaScript (host_library.js
// binds each to the page's host object), called on the page's one thread.

#include <cstdint>

extern "C" {
// Fetches `url` as the request `id`, reading at most `maxBytes` of body within `timeoutMs`;
// the page answers through huruf_fetch_progress, huruf_fetch_done or huruf_fetch_failed.
void huruf_page_fetch(int id, const char* url, double maxBytes, double timeoutMs, int picture);
void huruf_page_cancel_fetch(int id);
// Opens a link in a new tab; 0 when the page refused it.
int huruf_page_open_link(const char* url);
// Starts sound `index` of the pack (restarting the one of the same `key` if it plays).
void huruf_page_sound_start(int index, double key);
void huruf_page_sound_stop_all();
// Pauses (1) or resumes (0) the app's sounds, which go on where they stood.
void huruf_page_sound_pause(int paused);
// Plays sound `index` as the host's own, heard while the app's sounds are paused; -1 stops it.
void huruf_page_host_sound(int index);
// Asks for the pack's later part `index` at once: what the app shows or plays waits for it.
void huruf_page_part_wanted(int index);
void huruf_page_log(const char* message);
void huruf_page_warn(const char* message);
void huruf_page_quit();
// The learner record in the page's IndexedDB (keeping.js): replace it with `length` bytes,
// delete it, move it aside under `name`; hand the grown-up a download of `length` bytes;
// ask for a file to import, whose bytes come back through huruf_keeping_imported.
void huruf_page_keep_write(const char* bytes, int length);
void huruf_page_keep_erase();
void huruf_page_keep_set_aside(const char* name);
void huruf_page_keep_export(const char* bytes, int length);
void huruf_page_keep_import();
}
