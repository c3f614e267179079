// Two builds of the site side by side on the busiest crawled screen (the most commands),
// alternating, so that both meet the same load of the machine: the whole redraw of a screen
// drawn before, at 1280 x 800 with the CPU 4x slower (until its pixels are on the canvas),
// and the main thread's CPU per such redraw, not throttled. A benchmark, not a test.
//
//     node redraw_bench.mjs APP_TEST_EXECUTABLE BEFORE_SITE AFTER_SITE [ROUNDS]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, openApp, runTicks, startServer } from './browser.js';

const [appTest, beforeSite, afterSite, rounds = '4'] = process.argv.slice(2);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const work = mkdtempSync(join(tmpdir(), 'huruf-redraw-bench-'));
const list = join(work, 'screens.txt');
execFileSync(appTest, ['--gtest_filter=Crawler.*'], { env: { ...process.env, HURUF_CRAWL_SCREENS: list }, stdio: 'ignore' });
const screens = readFileSync(list, 'utf8').split(/\n\n/).map((b) => b.split('\n').filter((l) => l !== ''))
  .filter((l) => l.length && l[0].startsWith('# '));
rmSync(work, { recursive: true, force: true });

// One build's page, showing a screen after the crawler's steps.
async function open(folder) {
  const server = await startServer('site-server', ['--folder', folder]);
  const browser = await launchBrowser();
  const tab = await openApp(browser, server.url + '/');
  const cdp = await tab.createCDPSession();
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  const show = async (steps) => {
    await tab.evaluate(() => window.huruf.restartHeld());
    await runTicks(tab, 63);
    for (const step of steps) {
      const [command, arg] = step.split(' ');
      if (command === 'click') await tab.evaluate((p) => window.huruf.click(p), arg);
      else await runTicks(tab, Number(arg));
    }
  };
  return { server, browser, tab, cdp, show };
}

const builds = [await open(beforeSite), await open(afterSite)];
try {
  const first = builds[1];
  let busiest = null;
  for (const [caption, ...steps] of screens) {
    await first.show(steps);
    const { commands } = await first.tab.evaluate(() => window.huruf.redraw());
    if (!busiest || commands > busiest.commands) busiest = { caption: caption.slice(2), steps, commands };
  }
  for (const b of builds) await b.show(busiest.steps);
  console.log(`the busiest screen: ${busiest.caption}, ${busiest.commands} numbers of commands, at 1280 x 800`);

  // A whole redraw, timed to when its pixels are on the canvas, CPU 4x slower.
  const throttled = async ({ tab, cdp }, runs) => {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const times = [];
    for (let i = 0; i < runs; ++i) {
      times.push(await tab.evaluate(() => {
        const ctx = document.getElementById('stage').getContext('2d', { alpha: false });
        const start = performance.now();
        window.huruf.redraw(false);
        ctx.getImageData(0, 0, 1, 1);
        return performance.now() - start;
      }));
    }
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    return median(times);
  };
  // The main thread's own CPU per whole redraw, not throttled.
  const cpu = async ({ tab, cdp }, runs) => {
    const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value;
    const start = await threadTime();
    await tab.evaluate((n) => {
      const ctx = document.getElementById('stage').getContext('2d', { alpha: false });
      for (let i = 0; i < n; ++i) {
        window.huruf.redraw(false);
        ctx.getImageData(0, 0, 1, 1);
      }
    }, runs);
    return ((await threadTime()) - start) * 1000 / runs;
  };
  const figures = builds.map(() => ({ throttled: [], cpu: [] }));
  for (let round = 0; round < Number(rounds); ++round) {
    for (let b = 0; b < builds.length; ++b) {
      figures[b].throttled.push(await throttled(builds[b], 30));
      figures[b].cpu.push(await cpu(builds[b], 20));
    }
  }
  const show = (xs) => `${median(xs).toFixed(2)} ms (${xs.map((x) => x.toFixed(2)).join(', ')})`;
  for (const [name, f] of [['before', figures[0]], ['after', figures[1]]]) {
    console.log(`${name}: whole redraw again, CPU 4x slower: ${show(f.throttled)}; main thread CPU per redraw: ${show(f.cpu)}`);
  }
} finally {
  for (const b of builds) {
    await b.browser.close();
    b.server.stop();
  }
}
