// The page: draws the start prompt as soon as its two fonts are in, while the module compiles
// and the pack's first part downloads, all three asked for at once; loads and checks the
// pack; starts the app at the first tap (which also lets audio start), at once or when the
// pack is loaded; then runs the app from requestAnimationFrame's clock, drawing only when the
// module's commands changed. The pack's later parts follow in the background (later_parts.js).

import createHuruf from './huruf.js';
import { Audio } from './audio.js';
import { digestOf } from './digest.js';
import { Drawer } from './draw.js';
import { Fetcher } from './fetcher.js';
import { Input } from './input.js';
import { Keeping } from './keeping.js';
import { LaterParts } from './later_parts.js';
import { Pictures } from './pictures.js';
import { drawLayout, layOut } from './text.js';

const canvas = document.getElementById('stage');
const notice = document.getElementById('notice');
const openedLinks = [];  // for the page's tests
let module, fetcher, drawer, input, later;
let packDigest = null;  // of the pack running, for the page's tests
const audio = new Audio();
const keeping = new Keeping();
let loaded = false, startAsked = false, started = false, left = false, dirty = true;
let fit = { scale: 1, x: 0, y: 0 };
let promptDraws = 0;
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
    // The host layer's check passed this link: the page opens it as it is handed.
    if (navigator.userActivation && !navigator.userActivation.isActive) pendingLink = url;
    else openTab(url);
    return true;
  },
  soundStart(index, key) {
    // A sound held under the wait card starts as the app's sounds go on again, before their
    // context has: it starts once the context runs.
    const context = audio.context;
    if (context && context.state === 'suspended' && started && !audio.paused && !document.hidden)
      context.resume().then(() => audio.start(index, key), () => {});
    else audio.start(index, key);
  },
  soundStopAll: () => audio.stopAll(),
  soundPause: (paused) => audio.pause(paused),
  hostSound: (index) => audio.hostSound(index),
  partWanted: (index) => later?.want(index),
  log: (message) => console.log('log ' + message),
  warn: (message) => console.warn(message),
  quit: () => {},  // the frame loop sees huruf_has_quit and leaves the page
  keeping,
};

// The stage the page was built with ("WIDTH HEIGHT #RRGGBB[AA]"), until the pack is loaded;
// null when the page has none.
const stageHint = (() => {
  const found = /^(\d+) (\d+) #([0-9a-f]{6})(?:[0-9a-f]{2})?$/i.exec(canvas.dataset.stage || '');
  if (!found || Number(found[1]) < 1 || Number(found[2]) < 1) return null;
  return { width: Number(found[1]), height: Number(found[2]), background: '#' + found[3] };
})();
// Until the canvas is first drawn, the page behind it is the stage's colour too.
if (stageHint) document.body.style.background = stageHint.background;

function stageSize() {
  return loaded ? [module._huruf_stage_width(), module._huruf_stage_height()] : [stageHint.width, stageHint.height];
}

function stageBackground() {
  if (!loaded) return stageHint.background;
  const bg = module._huruf_stage_background();
  return `rgb(${(bg >>> 24) & 255},${(bg >>> 16) & 255},${(bg >>> 8) & 255})`;
}

function resize() {
  const dpr = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(window.innerWidth * dpr));
  canvas.height = Math.max(1, Math.round(window.innerHeight * dpr));
  if (loaded) {
    module._huruf_set_output(canvas.width, canvas.height);
    fit = { scale: module._huruf_fit_scale(), x: module._huruf_fit_x(), y: module._huruf_fit_y() };
  } else if (!stageHint) {
    return;  // nothing to draw on until the pack is loaded
  } else {
    // The module's fit (StageFit): whole, centred, bands on the sides left over.
    const [w, h] = stageSize(), scale = Math.min(canvas.width / w, canvas.height / h);
    fit = { scale, x: (canvas.width - w * scale) / 2, y: (canvas.height - h * scale) / 2 };
  }
  dirty = true;
  wake();
  if (!started && !left) drawPrompt();  // a page that failed keeps its notice alone
}

// The first screen: the stage's background and the prompt to tap, in both languages. The
// context is asked for with the drawer's options: the first ask fixes them.
function drawPrompt() {
  const [w, h] = stageSize(), ctx = canvas.getContext('2d', { alpha: false });
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = stageBackground();  // the bands too
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
  ctx.fillStyle = stageBackground();
  ctx.fillRect(0, 0, w, h);
  ctx.fillStyle = '#3a2e1e';
  for (const [text, top, size] of [['اضغط للبدء', 0.34, h * 0.1], ['Tap to start', 0.52, h * 0.06]])
    drawLayout(ctx, layOut(ctx, text, w, h * 0.16, size), 0, h * top, w, h * 0.16, 1, ctx.fillStyle, size);
  ++promptDraws;
  if (!window.huruf.firstDrawMs) {
    window.huruf.firstDrawMs = performance.now();
    performance.mark('huruf-first-draw');
  }
}

// The frame loop runs only while something is due: a tick while a clip moves or a sound
// plays, a timer, a change not drawn yet. When all is still it sleeps, and input, a fetch's
// end, a resize or the tests' hooks wake it: an idle screen costs a phone nothing.
let frameAsked = false, sleepTimer = null, framesRun = 0;

function wake() {
  if (!started || left || frameAsked) return;
  clearTimeout(sleepTimer);
  sleepTimer = null;
  frameAsked = true;
  requestAnimationFrame(frame);
}

function sleepUntilDue() {
  const ms = dirty ? 0 : module._huruf_next_due_ms();
  if (ms < 0) return;  // all still
  // A frame's worth away or less: the next animation frame; further: a timer first, woken a
  // little early so the frame still lands on the animation clock.
  if (ms <= 20) wake();
  else sleepTimer = setTimeout(wake, ms - 10);
}

function frame() {
  frameAsked = false;
  if (left) return;
  ++framesRun;
  const changed = module._huruf_frame();
  if (changed || dirty) {
    dirty = false;
    const [w, h] = stageSize();
    if (changed) drawer.draw(fit, w, h, module._huruf_stage_background());
    else drawer.sameAgain();
  }
  canvas.style.cursor = module._huruf_hand_cursor() ? 'pointer' : 'default';
  if (module._huruf_has_quit()) {
    left = true;
    audio.stopAll();
    input.leave();
    return;
  }
  sleepUntilDue();
}

// The first tap or key: audio may start from inside its dispatch only, so it is let start
// now; the app starts now, or as soon as the pack is loaded.
function askStart() {
  if (startAsked) return;
  startAsked = true;
  audio.unlock();
  if (loaded) start();
}

function start() {
  if (started) return;
  started = true;
  module._huruf_start();
  dirty = true;
  wake();
}

// The module, compiled as its bytes arrive (the server sends it as application/wasm; from
// a server that does not, it is compiled once whole).
function compileModule() {
  const response = fetch('huruf.wasm');
  return WebAssembly.compileStreaming(response).catch(async (error) => {
    const r = await response;
    if (!r.ok) throw new Error('the app could not be fetched (status ' + r.status + ')');
    if (r.bodyUsed) throw error;  // read whole and refused: no module
    return WebAssembly.compile(await r.arrayBuffer());
  });
}

// Input reaches the app once it is loaded; before, the first tap (or Enter or Space) asks it
// to start, and reaches nothing in it.
const app = {
  pointer(phase, x, y, ageMs) {
    if (!started) {
      if (phase === 2) askStart();
      return;
    }
    module._huruf_pointer(phase, x, y, ageMs);
    wake();
    if (phase === 2 && pendingLink) {
      openTab(pendingLink);
      pendingLink = null;
    }
  },
  // A key by its KeyboardEvent.key; true when it is the app's back or menu key.
  key(name) {
    if (!started) {
      if (name === 'Enter' || name === 'Space') askStart();
      return false;
    }
    const bytes = module.lengthBytesUTF8(name) + 1, p = module._huruf_alloc(bytes);
    module.stringToUTF8(name, p, bytes);
    const meaning = module._huruf_key(p);
    module._huruf_free(p);
    wake();
    return meaning !== 0;
  },
};

// The module made from the compiled `wasm` by the glue's `create`. The glue is told where
// its files are, so it looks for nothing beside its own address (a fresh glue has a blob's).
function instantiate(create, wasm) {
  return create({
    hurufPage: page,
    locateFile: (path) => path,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), failed);
      return {};
    },
  });
}

// Whether the pack of SHA-256 `digest` is the one module `m` was built with.
function ownPack(m, digest) {
  const bytes = m.lengthBytesUTF8(digest) + 1, p = m._huruf_alloc(bytes);
  m.stringToUTF8(digest, p, bytes);
  const own = m._huruf_pack_is_built(p) === 1;
  m._huruf_free(p);
  return own;
}

// What the page says when the module and the pack it has are of two versions and the site
// cannot give it a pair that belongs together.
const MIXED_VERSIONS = 'ملفات التطبيق على هذا الجهاز من نسختين مختلفتين: اتصل بالإنترنت وافتح الصفحة من جديد · ' +
  "The app's files on this device are of two versions: go online and open the page again";

// The file of the first part of the pack module `m` was built with.
function firstPartOf(m) {
  return 'parts/' + m.UTF8ToString(m._huruf_built_pack_digest()).slice(0, 16) + '.bin';
}

// A module and a pack of two versions (a cache filled while the site changed) are not run:
// the glue and the module of the site as it is now are fetched past every cache, and the
// first part of the pack that module names,
// and when they belong together they take the place of what the service worker's cache held,
// so the next start, offline too, runs them. Offline the page says so; a pair that does not
// belong together either (the site changing still, or its pack damaged) is left to the
// loader, and refused after it.
async function matchingPair() {
  const fresh = '?fresh=' + Date.now();
  const take = async (name, type) => {
    const response = await fetch(name + fresh, { cache: 'reload' });
    if (!response.ok) throw new Error(name + ': status ' + response.status);
    return { name, type, bytes: await response.arrayBuffer() };
  };
  let files;
  try {
    files = await Promise.all([take('huruf.js', 'text/javascript'), take('huruf.wasm', 'application/wasm')]);
  } catch {
    throw new Error(MIXED_VERSIONS);
  }
  const [glue, wasm] = files;
  const url = URL.createObjectURL(new Blob([glue.bytes], { type: glue.type }));
  const create = (await import(url).finally(() => URL.revokeObjectURL(url))).default;
  const made = await instantiate(create, await WebAssembly.compile(wasm.bytes));
  // The first part this module was built with is named by its SHA-256.
  let pack;
  try {
    pack = await take(firstPartOf(made), 'application/octet-stream');
  } catch {
    throw new Error(MIXED_VERSIONS);
  }
  files.push(pack);
  const digest = await digestOf(pack.bytes);
  if (!ownPack(made, digest)) return { module: made, bytes: pack.bytes, digest };
  try {
    for (const key of await caches.keys()) {
      if (!key.startsWith('huruf-')) continue;
      const cache = await caches.open(key);
      for (const f of files) await cache.put(f.name, new Response(f.bytes, { headers: { 'Content-Type': f.type } }));
    }
  } catch {
    // A cache that cannot be written is mended at a later start.
  }
  return { module: made, bytes: pack.bytes, digest };
}

async function load() {
  // The prompt's fonts only: the others load when a screen uses them.
  const fonts = Promise.all([
    document.fonts.load('32px "Noto Naskh Arabic"', 'بدء'),
    document.fonts.load('32px "Noto Sans"', 'Tap'),
  ]);
  const compiled = compileModule();
  const kept = keeping.read();
  // Asked for by the page as it began (index.html).
  const pack = window.hurufPack ?? Promise.reject(new Error('the page is incomplete: reload it'));
  // Marked as it arrives; its failure is met below, after the module's.
  pack.then(() => performance.mark('huruf-pack'), () => {});
  input = new Input(canvas, app);
  window.addEventListener('resize', resize);
  const prompted = stageHint ? fonts.then(() => left || resize()) : Promise.resolve();

  const wasm = await compiled;
  // The module's start-up work waits for the first frame, unless the pack is in first.
  await Promise.race([prompted, pack]);
  module = await instantiate(createHuruf, wasm);
  performance.mark('huruf-module');
  let packBytes;
  ({ bytes: packBytes, digest: packDigest } = await pack);
  // Unknown where the browser has no digests (no service worker there either): run as it is.
  if (packDigest && !ownPack(module, packDigest)) ({ module, bytes: packBytes, digest: packDigest } = await matchingPair());
  const bytes = new Uint8Array(packBytes);
  const ptr = module._huruf_alloc(bytes.length);
  module.HEAPU8.set(bytes, ptr);
  if (module._huruf_load(ptr, bytes.length) !== 0) throw new Error(module.UTF8ToString(module._huruf_error()));
  if (packDigest && !ownPack(module, packDigest)) throw new Error(MIXED_VERSIONS);
  await kept;
  keeping.handTo(module);
  performance.mark('huruf-loaded');
  audio.module = module;
  fetcher = new Fetcher(module, wake);
  drawer = new Drawer(canvas, module, new Pictures(module));
  await fonts;
  loaded = true;
  if (!left) resize();
  window.huruf.readyMs = performance.now();
  performance.mark('huruf-ready');
  if (startAsked) start();
  // Once the app is in: the later parts, and the service worker, whose first install keeps
  // what the page fetched (from the browser's cache) and the parts as they come.
  later = new LaterParts(module, () => {
    dirty = true;
    wake();
  }, failed);
  later.start();
  keepOffline();
}

// Whether every file is kept for use offline: the service worker is asked (it keeps what it
// lacks, from the browser's cache or the network) now, and again once every part came; until
// it says so, the module shows grown-ups a small mark on the menu.
let keptOffline = false;
async function keepOffline() {
  if (!('serviceWorker' in navigator)) return module._huruf_kept_offline(0);
  const ask = async (fetch) => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (!worker) return false;
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = ({ data }) => resolve(data && data.complete === true);
      worker.postMessage({ ask: 'complete', fetch }, [channel.port2]);
      setTimeout(() => resolve(false), 120000);
    });
  };
  try {
    await navigator.serviceWorker.register('sw.js');
    if (navigator.serviceWorker.controller && (await ask(false))) return settleKept();
    module._huruf_kept_offline(0);
    dirty = true;
    wake();
    await later.whenAll;
    for (let attempt = 0; attempt < 8; ++attempt) {
      if (await ask(true)) return settleKept();
      await new Promise((resolve) => setTimeout(resolve, 2000 * (attempt + 1)));
    }
  } catch {
    module._huruf_kept_offline(0);  // no worker here: not kept
  }
}

function settleKept() {
  keptOffline = true;
  window.huruf.offlineCompleteMs = performance.now();
  module._huruf_kept_offline(1);
  dirty = true;
  wake();
}

// What the page's tests and benchmarks read.
window.huruf = {
  rootFrame: () => (module ? module._huruf_root_frame() : 0),
  draws: () => promptDraws + (drawer ? drawer.draws : 0),
  bitmapsDrawn: () => (drawer ? drawer.bitmapsDrawn : 0),
  sounds: () => (audio ? audio.started.slice() : []),
  // The host's own sounds started (the card asking for the phone to be turned), and the
  // state of the app's sounds ("running", "suspended" while paused or hidden).
  hostSounds: () => audio.hostStarted.slice(),
  audioState: () => (audio.context ? audio.context.state : 'none'),
  // Whether that card shows, and the app's ticks so far.
  turnCard: () => (module ? module._huruf_turn_card() === 1 : false),
  appTicks: () => (module ? module._huruf_test_app_ticks() : 0),
  playing: () => (audio ? audio.playingCount() : 0),
  opened: () => openedLinks.slice(),
  started: () => started,
  firstDrawMs: 0,  // when the start prompt showed
  readyMs: 0,      // when the pack was loaded and checked: a tap starts the app
  // The clock held (before the start tap: the intro then waits for ticks), frames run, and
  // a click by the driver's object path.
  holdClock: () => module._huruf_test_hold_clock(),
  // A fresh app, started at once with its clock held (the start tap is the page's first).
  restartHeld: () => {
    module._huruf_test_restart();
    module._huruf_test_hold_clock();
    module._huruf_start();
    dirty = true;
    started = true;
    wake();
  },
  ticks: (count) => {
    module._huruf_test_ticks(count);
    dirty = true;
    wake();
  },
  framesRun: () => framesRun,
  // The wait card, the later parts come so far, and whether every file is kept offline.
  waiting: () => (module ? module._huruf_waiting() === 1 : false),
  partsArrived: () => {
    const out = [];
    for (let i = 0; module && i < module._huruf_part_count(); ++i) out.push(module._huruf_part_arrived(i) === 1);
    return out;
  },
  offlineComplete: () => keptOffline,
  offlineCompleteMs: 0,
  // The SHA-256 of the pack the module was built with, and of the pack it runs.
  pair: () => ({ module: module.UTF8ToString(module._huruf_built_pack_digest()), pack: packDigest }),
  // The pack's sounds by index: how many, how long one is, one started as a placement of
  // `key` starts it; and the bytes of decoded sound the page keeps, of those playing, and
  // its bound besides what plays.
  soundCount: () => module._huruf_sound_count(),
  soundSeconds: (index) => module._huruf_sound_seconds(index),
  playSound: (index, key) => audio.start(index, key),
  damageSound: (index, from, to) => audio.damage(index, from, to),
  keptSoundBytes: () => audio.keptBytes(),
  playingSoundBytes: () => audio.playingBytes(),
  keptSoundBound: () => module._huruf_sound_kept_bytes(),
  // Draws the whole picture again now (with `forget`, laying out its texts and scaling its
  // pictures again too); returns the milliseconds it took and the commands drawn.
  redraw: (forget = false) => {
    const [w, h] = stageSize(), t = performance.now();
    if (forget) drawer.forgetLayouts();
    if (module._huruf_redraw(forget ? 1 : 0)) drawer.draw(fit, w, h, module._huruf_stage_background());
    return { ms: performance.now() - t, commands: module._huruf_command_count() };
  },
  // Where the object at `path` shows, in the page's CSS pixels, or null.
  middle: (path) => {
    const bytes = module.lengthBytesUTF8(path) + 1, p = module._huruf_alloc(bytes);
    module.stringToUTF8(path, p, bytes);
    const at = module._huruf_test_middle(p);
    module._huruf_free(p);
    if (!at) return null;
    return window.huruf.toPage(module.HEAPF64[at / 8], module.HEAPF64[at / 8 + 1]);
  },
  // A stage point in the page's CSS pixels: where a finger touches it.
  toPage: (x, y) => {
    const dpr = window.devicePixelRatio || 1;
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
    wake();
    return found;
  },
};
// A page that cannot run says why, and no longer asks for a tap.
function failed(error) {
  if (left) return;
  left = true;
  const ctx = canvas.getContext('2d', { alpha: false });
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  notice.textContent = String(error.message || error);
  notice.hidden = false;
}
window.huruf.ready = load().catch((error) => {
  failed(error);
  throw error;
});
