// The page: loads the module, the pack and the fonts, waits for the first tap (which also
// lets audio start), then runs the app from requestAnimationFrame's clock, drawing only when
// the module's commands changed.

import createHuruf from './huruf.js';
import { Audio } from './audio.js';
import { Drawer } from './draw.js';
import { Fetcher } from './fetcher.js';
import { Input } from './input.js';
import { Pictures } from './pictures.js';
import { drawLayout, layOut } from './text.js';

const canvas = document.getElementById('stage');
const notice = document.getElementById('notice');
const openedLinks = [];  // for the page's tests
let module, audio, fetcher, drawer, input;
let started = false, left = false, dirty = true;
let fit = { scale: 1, x: 0, y: 0 };
// A link asked for while the browser would not open a tab (a finger's press grants that only
// when it lifts): it opens at the next release, the lift of the finger that held the check.
let pendingLink = null;

function openTab(url) {
  openedLinks.push(url);
  // The new tab gets no handle back to this page.
  window.open(url, '_blank', 'noopener');
}

// What the module asks of the page (page_imports.h).
const page = {
  fetch: (id, url, maxBytes, timeoutMs, picture) => fetcher.fetch(id, url, maxBytes, timeoutMs, picture),
  cancelFetch: (id) => fetcher.cancel(id),
  openLink(url) {
    // The module checks links before they come here; this is a second guard only.
    let address;
    try {
      address = new URL(url);
    } catch {
      return false;
    }
    if ((address.protocol !== 'http:' && address.protocol !== 'https:') || address.hostname === '' ||
        address.username !== '' || address.password !== '')
      return false;
    if (navigator.userActivation && !navigator.userActivation.isActive) pendingLink = url;
    else openTab(url);
    return true;
  },
  soundStart: (index, key) => audio.start(index, key),
  soundStopAll: () => audio.stopAll(),
  log: (message) => console.log('log ' + message),
  warn: (message) => console.warn(message),
  quit: () => {},  // the frame loop sees huruf_has_quit and leaves the page
};

function stageSize() {
  return [module._huruf_stage_width(), module._huruf_stage_height()];
}

function resize() {
  const dpr = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(window.innerWidth * dpr));
  canvas.height = Math.max(1, Math.round(window.innerHeight * dpr));
  module._huruf_set_output(canvas.width, canvas.height);
  fit = { scale: module._huruf_fit_scale(), x: module._huruf_fit_x(), y: module._huruf_fit_y() };
  dirty = true;
  if (!started) drawPrompt();
}

// The first screen: the stage's background and the prompt to tap, in both languages.
function drawPrompt() {
  const [w, h] = stageSize(), ctx = drawer.ctx;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
  const bg = module._huruf_stage_background();
  ctx.fillStyle = `rgb(${(bg >>> 24) & 255},${(bg >>> 16) & 255},${(bg >>> 8) & 255})`;
  ctx.fillRect(0, 0, w, h);
  ctx.fillStyle = '#3a2e1e';
  for (const [text, top, size] of [['اضغط للبدء', 0.34, h * 0.1], ['Tap to start', 0.52, h * 0.06]])
    drawLayout(ctx, layOut(ctx, text, w, h * 0.16, size), 0, h * top, w, h * 0.16, 1, ctx.fillStyle, size);
  ++drawer.draws;
  if (!window.huruf.firstDrawMs) window.huruf.firstDrawMs = performance.now();
}

function frame() {
  if (left) return;
  const changed = module._huruf_frame();
  if (changed || dirty) {
    dirty = false;
    const [w, h] = stageSize();
    drawer.draw(fit, w, h, module._huruf_stage_background());
  }
  canvas.style.cursor = module._huruf_hand_cursor() ? 'pointer' : 'default';
  if (module._huruf_has_quit()) {
    left = true;
    audio.stopAll();
    input.leave();
    return;
  }
  requestAnimationFrame(frame);
}

function start() {
  if (started) return;
  started = true;
  audio.unlock();
  module._huruf_start();
  dirty = true;
  requestAnimationFrame(frame);
}

async function load() {
  const fonts = Promise.all([
    document.fonts.load('32px "Noto Naskh Arabic"', 'بدء'),
    document.fonts.load('32px "Noto Sans"', 'Tap'),
  ]);
  const pack = fetch('pack.bin').then((r) => {
    if (!r.ok) throw new Error('the content pack could not be fetched (status ' + r.status + ')');
    return r.arrayBuffer();
  });
  module = await createHuruf({ hurufPage: page });
  performance.mark('huruf-module');
  const bytes = new Uint8Array(await pack);
  performance.mark('huruf-pack');
  const ptr = module._huruf_alloc(bytes.length);
  module.HEAPU8.set(bytes, ptr);
  if (module._huruf_load(ptr, bytes.length) !== 0) throw new Error(module.UTF8ToString(module._huruf_error()));
  performance.mark('huruf-loaded');
  await fonts;
  performance.mark('huruf-fonts');
  audio = new Audio(module);
  fetcher = new Fetcher(module);
  drawer = new Drawer(canvas, module, new Pictures(module));
  const app = {
    pointer(phase, x, y) {
      if (!started) {
        if (phase === 2) start();  // the tap that starts the app reaches nothing in it
        return;
      }
      module._huruf_pointer(phase, x, y);
      if (phase === 2 && pendingLink) {
        openTab(pendingLink);
        pendingLink = null;
      }
    },
    // A key by its KeyboardEvent.key; true when it is the app's back or menu key.
    key(name) {
      if (!started) {
        if (name === 'Enter' || name === 'Space') start();
        return false;
      }
      const bytes = module.lengthBytesUTF8(name) + 1, p = module._huruf_alloc(bytes);
      module.stringToUTF8(name, p, bytes);
      const meaning = module._huruf_key(p);
      module._huruf_free(p);
      return meaning !== 0;
    },
  };
  input = new Input(canvas, app);
  window.addEventListener('resize', resize);
  resize();
}

// What the page's tests and benchmarks read.
window.huruf = {
  rootFrame: () => (module ? module._huruf_root_frame() : 0),
  draws: () => (drawer ? drawer.draws : 0),
  bitmapsDrawn: () => (drawer ? drawer.bitmapsDrawn : 0),
  sounds: () => (audio ? audio.started.slice() : []),
  playing: () => (audio ? audio.playingCount() : 0),
  opened: () => openedLinks.slice(),
  started: () => started,
  firstDrawMs: 0,
  // The clock held (before the start tap: the intro then waits for ticks), frames run, and
  // a click by the driver's object path.
  holdClock: () => module._huruf_test_hold_clock(),
  // A fresh app, started at once with its clock held (the start tap is the page's first).
  restartHeld: () => {
    module._huruf_test_restart();
    module._huruf_test_hold_clock();
    module._huruf_start();
    dirty = true;
    if (!started) {
      started = true;
      requestAnimationFrame(frame);
    }
  },
  ticks: (count) => {
    module._huruf_test_ticks(count);
    dirty = true;
  },
  // Draws the whole picture again now (with `forget`, laying out its texts and scaling its
  // pictures again too); returns the milliseconds it took and the commands drawn.
  redraw: (forget = false) => {
    const [w, h] = stageSize(), t = performance.now();
    drawer.invalidate(forget);
    drawer.draw(fit, w, h, module._huruf_stage_background());
    return { ms: performance.now() - t, commands: module._huruf_command_count() };
  },
  // Where the object at `path` shows, in the page's CSS pixels, or null.
  middle: (path) => {
    const bytes = module.lengthBytesUTF8(path) + 1, p = module._huruf_alloc(bytes);
    module.stringToUTF8(path, p, bytes);
    const at = module._huruf_test_middle(p);
    module._huruf_free(p);
    if (!at) return null;
    const dpr = window.devicePixelRatio || 1, [x, y] = [module.HEAPF64[at / 8], module.HEAPF64[at / 8 + 1]];
    return { x: (fit.x + fit.scale * x) / dpr, y: (fit.y + fit.scale * y) / dpr };
  },
  // The middle of the grown-up check's hold button in CSS pixels, or null when it does not show.
  linkCheckHold: () => {
    const at = module._huruf_link_check_hold();
    if (!at) return null;
    const dpr = window.devicePixelRatio || 1, b = module.HEAPF64.subarray(at / 8, at / 8 + 4);
    return { x: (fit.x + fit.scale * (b[0] + b[2] / 2)) / dpr, y: (fit.y + fit.scale * (b[1] + b[3] / 2)) / dpr };
  },
  click: (path) => {
    const bytes = module.lengthBytesUTF8(path) + 1, p = module._huruf_alloc(bytes);
    module.stringToUTF8(path, p, bytes);
    const found = module._huruf_test_click(p) === 1;
    module._huruf_free(p);
    return found;
  },
};
window.huruf.ready = load().catch((error) => {
  notice.textContent = String(error.message || error);
  notice.hidden = false;
  throw error;
});

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
