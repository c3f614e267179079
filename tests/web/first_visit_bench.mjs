// The first visit on a phone's network, for scripts/web-bench (a benchmark: it prints its
// figures beside their goals and fails nothing). Headless Chromium, a fresh profile each run,
// the CPU 4x slower and the network throttled (the page's and the service worker's alike),
// the site served from 127.0.0.1 by scripts/site-server, which logs every answer's bytes:
// - the start prompt drawn, the app ready for its tap, and a second visit's ready;
// - the bytes sent before ready and over the whole first visit, and every address fetched
//   more than once (by the page or by its service worker);
// - when the page is complete offline;
// - a lesson opened as soon as the menu shows: from its tap to its narration's start.
//
//     node first_visit_bench.mjs [--site FOLDER] [--gzip] [--runs N] [--network "Fast 3G"|4G]

import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, SITE, sleep, startServer } from './browser.js';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const site = option('--site', SITE), gzip = args.includes('--gzip'), runs = Number(option('--runs', 3));
const NETWORKS = {
  'Fast 3G': { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
  '4G': { latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 },
};
const networks = option('--network') ? [option('--network')] : Object.keys(NETWORKS);
const GOALS = { 'Fast 3G': 5000, '4G': 1500 };
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
const s = (ms) => (Number.isFinite(ms) ? `${(ms / 1000).toFixed(2)} s` : 'never');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${s(median(xs))} (${s(Math.min(...xs))}..${s(Math.max(...xs))})`;

// The server's answers so far: [{ at (ms since the epoch), path, status, bytes }].
function answers(log) {
  if (!existsSync(log)) return [];
  return readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => {
    const [at, path, status, bytes] = line.split(' ');
    return { at: Number(at) * 1000, path, status: Number(status), bytes: Number(bytes) };
  });
}

// The throttles on a target (the page, or a service worker once it starts).
async function throttle(session, conditions) {
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', { offline: false, ...conditions });
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 }).catch(() => {});
}

// One first visit, its lesson, and a second visit, on a fresh profile.
async function visit(conditions) {
  const work = mkdtempSync(join(tmpdir(), 'huruf-visit-'));
  const log = join(work, 'answers.log');
  const server = await startServer('site-server', ['--folder', site, '--log', log, ...(gzip ? ['--gzip'] : [])]);
  const browser = await launchBrowser();
  try {
    browser.on('targetcreated', async (target) => {
      if (target.type() !== 'service_worker') return;
      try {
        await throttle(await target.createCDPSession(), conditions);
      } catch {
        // A worker that ended meanwhile has nothing left to throttle.
      }
    });
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1280, height: 800 });
    await throttle(await tab.createCDPSession(), conditions);
    await tab.goto(server.url + '/', { waitUntil: 'domcontentloaded' });
    await tab.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 120000, polling: 50 });
    const first = await tab.evaluate(() => ({ origin: performance.timeOrigin, prompt: window.huruf.firstDrawMs,
                                              ready: window.huruf.readyMs }));
    const readyAt = first.origin + first.ready;
    const beforeReady = answers(log).filter((a) => a.at <= readyAt).reduce((sum, a) => sum + a.bytes, 0);
    // The lesson: the start tap at once, the first lesson's tap as soon as the menu shows.
    await tab.mouse.click(640, 400);
    await tab.waitForFunction(() => window.huruf.rootFrame() === 64, { timeout: 60000, polling: 20 });
    const narration = await tab.evaluate(async () => {
      const h = window.huruf;
      h.click('a004');
      await new Promise((resolve) => setTimeout(resolve, 200));
      const heard = h.sounds().length, tapped = performance.now();
      if (!h.click('@Symbol17copy35_2435/a')) return NaN;
      while (h.sounds().length === heard && performance.now() - tapped < 30000) await new Promise((r) => setTimeout(r, 10));
      return h.sounds().length > heard ? performance.now() - tapped : NaN;
    });
    // Complete offline: as the page says, or, for a page that does not say, once its
    // service worker is active (it installs only with every file in its cache).
    const offline = await tab.evaluate(async () => {
      const t0 = performance.now();
      for (;;) {
        if (typeof window.huruf.offlineComplete === 'function') {
          if (window.huruf.offlineComplete()) return performance.now();
        } else {
          const r = await navigator.serviceWorker.getRegistration();
          if (r && r.active) return performance.now();
        }
        if (performance.now() - t0 > 240000) return NaN;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    });
    await sleep(2000);  // anything still on its way
    const all = answers(log).filter((a) => a.at >= first.origin);
    const whole = all.reduce((sum, a) => sum + a.bytes, 0);
    const counts = new Map();
    for (const a of all) if (a.bytes > 0) counts.set(a.path, (counts.get(a.path) ?? 0) + 1);
    const twice = [...counts].filter(([, n]) => n > 1);
    const twiceBytes = all.filter((a) => counts.get(a.path) > 1).reduce((sum, a) => sum + a.bytes, 0);
    // The second visit, from the same profile.
    await tab.reload({ waitUntil: 'domcontentloaded' });
    await tab.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 120000, polling: 50 });
    const second = await tab.evaluate(() => window.huruf.readyMs);
    return { prompt: first.prompt, ready: first.ready, beforeReady, whole, twice, twiceBytes, offline, narration, second };
  } finally {
    await browser.close();
    server.stop();
    rmSync(work, { recursive: true, force: true });
  }
}

console.log(`first visit, ${site}${gzip ? ', served gzipped' : ''}, ${runs} runs each, CPU 4x slower:`);
for (const name of networks) {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await visit(NETWORKS[name]));
  const pick = (key) => results.map((r) => r[key]);
  console.log(`"${name}": start prompt ${range(pick('prompt'))}; ready ${range(pick('ready'))} (goal ${s(GOALS[name])}); ` +
              `second visit ${range(pick('second'))}`);
  console.log(`  bytes before ready ${kb(median(pick('beforeReady')))} (goal 700 KB); whole first visit ` +
              `${mb(median(pick('whole')))} (goal 5 MB); fetched more than once: ${results[0].twice.length} addresses, ` +
              `${mb(results[0].twiceBytes)}${results[0].twice.length ? ' (' + results[0].twice.slice(0, 6).map(([p, n]) => `${p} ${n}x`).join(', ') + ')' : ''}`);
  console.log(`  offline complete ${range(pick('offline'))} from navigation (goal 60 s on 4G); a lesson opened as the menu ` +
              `shows narrates ${range(pick('narration'))} after its tap (goal 2 s on 4G)`);
}
