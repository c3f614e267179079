// The web build's figures, for scripts/web-bench (a benchmark, not a test: it prints them
// beside their limits and fails nothing):
// - the module and the page's code, gzipped (the pack and the fonts reported beside);
// - load to the first drawn frame (the start prompt) in headless Chromium from 127.0.0.1, cold
//   (a fresh profile, nothing cached), and with the CPU throttled 4x, as a phone's; beside it
//   the steps of the load (the pack fetched, loaded and checked, the app ready for its tap);
// - drawing the busiest crawled screen (the most commands) at 1280 x 800, throttled 4x, until
//   its pixels are on the canvas: again, and the first time (nothing kept from earlier draws).
//
//     node bench.mjs APP_TEST_EXECUTABLE

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openApp, runTicks, SITE, startServer } from './browser.js';

const [appTest] = process.argv.slice(2);
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const gz = (file) => gzipSync(readFileSync(join(SITE, file)), { level: 9 }).length;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const RUNS = 7;

const code = readdirSync(SITE).filter((f) => /\.(js|wasm|html)$/.test(f) && f !== 'sw.js');
const module = gz('huruf.wasm') + gz('huruf.js');
const page = code.filter((f) => f !== 'huruf.wasm' && f !== 'huruf.js').reduce((sum, f) => sum + gz(f), 0);
console.log(`module + page code, gzip: ${kb(module + page)} (module ${kb(module)}, page ${kb(page)}; limit 450 KB)`);
const first = readFileSync(join(SITE, 'index.html'), 'utf8').match(/name: '(parts\/[0-9a-f]+\.bin)'/)[1];
const parts = readdirSync(join(SITE, 'parts')).map((f) => statSync(join(SITE, 'parts', f)).size);
console.log(`pack: ${kb(parts.reduce((a, b) => a + b, 0))} in ${parts.length} parts; the first, before ready: ` +
            `${kb(statSync(join(SITE, first)).size)}, gzip ${kb(gz(first))}`);
const fonts = readdirSync(join(SITE, 'fonts'));
console.log(`fonts: ${kb(fonts.reduce((sum, f) => sum + statSync(join(SITE, 'fonts', f)).size, 0))} in ${fonts.length} woff2 files`);

const site = await startServer('site-server', ['--folder', SITE]);
try {
  // Per run: the page's marks (milliseconds from navigation) and the files' arrivals.
  const STEPS = [['firstDraw', 'start prompt drawn'], ['module', 'module compiled and instantiated'],
                 ['pack', 'pack fetched'], ['loaded', 'pack loaded and checked'], ['ready', 'ready (a tap starts the app)']];
  for (const rate of [1, 4]) {
    const runs = [];
    for (let i = 0; i < RUNS; ++i) {
      const browser = await launchBrowser();  // a fresh profile: nothing cached, no service worker
      const tab = await browser.newPage();
      await tab.setViewport({ width: 1280, height: 800 });
      const cdp = await tab.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await tab.goto(site.url + '/');
      await tab.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 30000 });
      runs.push(await tab.evaluate(() => {
        const mark = (name) => performance.getEntriesByName(name, 'mark')[0]?.startTime ?? NaN;
        const files = {};
        for (const e of performance.getEntriesByType('resource')) files[new URL(e.name).pathname.slice(1)] = e.responseEnd;
        return { firstDraw: window.huruf.firstDrawMs, module: mark('huruf-module'), pack: mark('huruf-pack'),
                 loaded: mark('huruf-loaded'), ready: window.huruf.readyMs, files };
      }));
      await browser.close();
    }
    const limit = rate === 1 ? 250 : 800, times = runs.map((r) => r.firstDraw);
    console.log(`load to first drawn frame, cold${rate > 1 ? `, CPU ${rate}x slower` : ''}: median ${median(times).toFixed(0)} ms ` +
                `of ${RUNS} (${Math.min(...times).toFixed(0)}..${Math.max(...times).toFixed(0)}; limit ${limit} ms)`);
    const steps = STEPS.map(([key, what]) => `${what} ${median(runs.map((r) => r[key])).toFixed(0)}`);
    const arrivals = ['main.js', 'huruf.wasm', 'fonts/NotoNaskhArabic-Regular.woff2', 'fonts/NotoSans-Regular.woff2']
      .map((f) => `${f} ${median(runs.map((r) => r.files[f] ?? NaN)).toFixed(0)}`);
    console.log(`  medians, ms from navigation: ${steps.join(', ')}; arrived: ${arrivals.join(', ')}`);
  }

  // The busiest screen: the one whose picture has the most commands.
  const work = mkdtempSync(join(tmpdir(), 'huruf-bench-'));
  const list = join(work, 'screens.txt');
  execFileSync(appTest, ['--gtest_filter=Crawler.*'], { env: { ...process.env, HURUF_CRAWL_SCREENS: list }, stdio: 'ignore' });
  const screens = readFileSync(list, 'utf8').split(/\n\n/).map((b) => b.split('\n').filter((l) => l !== ''))
    .filter((l) => l.length && l[0].startsWith('# '));
  rmSync(work, { recursive: true, force: true });
  const browser = await launchBrowser();
  const tab = await openApp(browser, site.url + '/');
  const show = async (steps) => {
    await tab.evaluate(() => window.huruf.restartHeld());
    await runTicks(tab, 63);
    for (const step of steps) {
      const [command, arg] = step.split(' ');
      if (command === 'click') await tab.evaluate((p) => window.huruf.click(p), arg);
      else await runTicks(tab, Number(arg));
    }
  };
  let busiest = null;
  for (const [caption, ...steps] of screens) {
    await show(steps);
    const { commands } = await tab.evaluate(() => window.huruf.redraw());
    if (!busiest || commands > busiest.commands) busiest = { caption: caption.slice(2), steps, commands };
  }
  await show(busiest.steps);
  const cdp = await tab.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  // One whole draw, timed to when its pixels are on the canvas: the browser paints what it
  // was told only when they are needed, and a read of one pixel needs them now.
  const draw = (forget) => tab.evaluate((f) => {
    const ctx = document.getElementById('stage').getContext('2d', { alpha: false });
    const start = performance.now();
    const { ms } = window.huruf.redraw(f);
    ctx.getImageData(0, 0, 1, 1);
    return { issue: ms, total: performance.now() - start };
  }, forget);
  const report = async (what, forget, runs) => {
    const times = [];
    for (let i = 0; i < runs; ++i) times.push(await draw(forget));
    const total = median(times.map((t) => t.total)), issue = median(times.map((t) => t.issue));
    console.log(`${what}: median ${total.toFixed(2)} ms of ${runs} (commands ${issue.toFixed(2)} ms, ` +
                `painting the canvas ${(total - issue).toFixed(2)} ms)`);
    return total;
  };
  console.log(`drawing the busiest screen (${busiest.caption}, ${busiest.commands} numbers of commands) at 1280 x 800, ` +
              'CPU 4x slower, limit 4 ms:');
  await report('  whole, texts and pictures kept from the last draw', false, 30);
  await report('  whole, first time (texts laid out, pictures scaled)', true, 10);
  // The main thread's own CPU time, unthrottled: steadier than the clock on a loaded machine.
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value;
  const cpu = async (forget, runs) => {
    const start = await threadTime();
    await tab.evaluate((f, n) => {
      const ctx = document.getElementById('stage').getContext('2d', { alpha: false });
      for (let i = 0; i < n; ++i) {
        window.huruf.redraw(f);
        ctx.getImageData(0, 0, 1, 1);
      }
    }, forget, runs);
    return ((await threadTime()) - start) * 1000 / runs;
  };
  const again = [], first = [];
  for (let i = 0; i < 5; ++i) again.push(await cpu(false, 20));
  for (let i = 0; i < 3; ++i) first.push(await cpu(true, 5));
  console.log(`  main thread CPU per draw, not throttled: again ${median(again).toFixed(2)} ms, first time ${median(first).toFixed(2)} ms`);
  await browser.close();
} finally {
  site.stop();
}
