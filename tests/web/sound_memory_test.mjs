// The page's decoded sounds in headless Chromium: the longest voice starts at once and is
// decoded without holding up a frame, every sound of the default pack heard once
// leaves the page holding no more than the module's bound besides what plays, a sound that
// plays stays decoded however much else is heard, and the renderer's memory after a garbage
// collection stays near where it was before. One case a line of output; the last line
// counts them, and the memory read is printed beside it.
//
//     node sound_memory_test.mjs

import { readdirSync, readFileSync } from 'node:fs';
import { check, expect, finish, launchBrowser, openApp, SITE, sleep, startServer } from './browser.js';

const MiB = 1 << 20;


// The resident memory of the browser's largest renderer (the app's page), from /proc; null
// where it cannot be read.
function rendererBytes(browser) {
  try {
    const parents = new Map();
    for (const name of readdirSync('/proc')) {
      if (!/^\d+$/.test(name)) continue;
      try {
        const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
        parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      } catch {
        // gone meanwhile
      }
    }
    const root = browser.process().pid, under = (pid) => {
      for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === root) return true;
      return false;
    };
    let largest = null;
    for (const pid of parents.keys()) {
      if (!under(pid)) continue;
      try {
        if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
        const rss = Number(/VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;
        largest = Math.max(largest ?? 0, rss);
      } catch {
        // gone meanwhile
      }
    }
    return largest;
  } catch {
    return null;
  }
}

// Collects the page's garbage twice, a moment apart, and reads its memory.
async function settledMemory(browser, page) {
  const cdp = await page.createCDPSession();
  for (let i = 0; i < 2; ++i) {
    await cdp.send('HeapProfiler.collectGarbage');
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  await cdp.detach();
  return { heap: metrics.find((m) => m.name === 'JSHeapUsedSize').value, renderer: rendererBytes(browser) };
}

// Plays the sounds `indices` one after another as placements of `key` (each stops the one
// before), each until it is heard; returns the most the page kept and the most it kept
// besides what played.
function playEach(page, indices, key, alsoPlaying = 0) {
  return page.evaluate(async (list, k, also) => {
    const h = window.huruf, wait = () => new Promise((resolve) => setTimeout(resolve, 2));
    let kept = 0, besides = 0, unheard = 0;
    for (const index of list) {
      h.playSound(index, k);
      const begun = performance.now();
      while (h.playing() < 1 + also && performance.now() - begun < 3000) await wait();
      if (h.playing() < 1 + also) ++unheard;
      kept = Math.max(kept, h.keptSoundBytes());
      besides = Math.max(besides, h.keptSoundBytes() - h.playingSoundBytes());
    }
    return { kept, besides, unheard };
  }, indices, key, alsoPlaying);
}

const site = await startServer('site-server', ['--folder', SITE]);
const browser = await launchBrowser();
const figures = [];
try {
  const page = await openApp(browser, site.url + '/');
  // The app's clock held: its own sounds wait, and the tap lets audio start.
  await page.evaluate(() => window.huruf.holdClock());
  await page.mouse.click(640, 400);
  await page.waitForFunction(() => window.huruf.started());
  // The sounds come in the pack's later parts: all of them are here before any is heard.
  await page.waitForFunction(() => window.huruf.partsArrived().every(Boolean), { timeout: 60000 });
  const { count, bound } = await page.evaluate(() => ({ count: window.huruf.soundCount(), bound: window.huruf.keptSoundBound() }));
  const all = [...Array(count).keys()];

  await check('the longest voice, heard first, starts at once and decodes between frames: no task of 50 ms, ' +
              'and all of it is kept once decoded', async () => {
    const seconds = await page.evaluate((n) => [...Array(n).keys()].map((i) => window.huruf.soundSeconds(i)), count);
    const longest = seconds.indexOf(Math.max(...seconds));
    const seen = await page.evaluate(async (i) => {
      const long = [], observer = new PerformanceObserver((list) => long.push(...list.getEntries().map((e) => e.duration)));
      observer.observe({ type: 'longtask' });
      const begun = performance.now();
      window.huruf.playSound(i, 7);
      const started = performance.now() - begun, playing = window.huruf.playing();
      await new Promise((resolve) => setTimeout(resolve, 1500));
      observer.disconnect();
      const kept = window.huruf.keptSoundBytes();
      window.huruf.playSound(0, 7);  // stops it
      return { started, playing, long, kept };
    }, longest);
    expect(seen.playing === 1, 'the voice did not start');
    expect(seen.started < 50 && seen.long.length === 0,
           `starting took ${seen.started.toFixed(0)} ms, and tasks of ${seen.long.map((d) => d.toFixed(0))} ms ran`);
    // Kept while it plays, at the playback rate, 4 bytes a sample: every second of it.
    expect(seen.kept >= 0.99 * seconds[longest] * 22050 * 4, `${seen.kept} bytes kept of ${seconds[longest]} s`);
  });

  await check(`every one of the pack's ${count} sounds heard once keeps the decoded sounds within ` +
              `${bound / MiB} MiB besides what plays, and the renderer's memory near where it was`, async () => {
    expect(count > 100, `the pack has ${count} sounds`);
    const before = await settledMemory(browser, page);
    const played = await playEach(page, all, 1);
    await page.evaluate(() => window.huruf.playSound(0, 1));  // stops the last; sound 0 is decoded again
    await page.waitForFunction(() => window.huruf.playing() === 1, { timeout: 5000 });
    const after = await settledMemory(browser, page);
    figures.push(`kept at most ${(played.kept / MiB).toFixed(1)} MiB (${(played.besides / MiB).toFixed(1)} MiB besides what played)`,
                 `JS heap ${(before.heap / MiB).toFixed(0)} -> ${(after.heap / MiB).toFixed(0)} MiB`);
    if (before.renderer && after.renderer)
      figures.push(`renderer ${(before.renderer / MiB).toFixed(0)} -> ${(after.renderer / MiB).toFixed(0)} MiB`);
    expect(played.unheard === 0, `${played.unheard} sounds never started`);
    expect(played.besides <= bound, `${(played.besides / MiB).toFixed(1)} MiB kept besides what played`);
    // Every sound decoded and kept would be some 300 MiB more; the bound, a few.
    if (before.renderer && after.renderer)
      expect(after.renderer - before.renderer < 120 * MiB,
             `the renderer grew from ${(before.renderer / MiB).toFixed(0)} to ${(after.renderer / MiB).toFixed(0)} MiB`);
  });

  await check('a sound playing while many others are heard stays decoded, and the others within the bound', async () => {
    const seconds = await page.evaluate((n) => [...Array(n).keys()].map((i) => window.huruf.soundSeconds(i)), count);
    const longest = seconds.indexOf(Math.max(...seconds));
    expect(seconds[longest] > 10, `the longest sound lasts ${seconds[longest]} s`);
    await page.evaluate((i) => window.huruf.playSound(i, 3), longest);
    await page.waitForFunction(() => window.huruf.playing() === 1, { timeout: 5000 });
    const others = all.filter((i) => i !== longest).slice(0, 60);
    const played = await playEach(page, others, 4, 1);
    expect(played.unheard === 0, `${played.unheard} sounds never started`);
    expect(played.besides <= bound, `${(played.besides / MiB).toFixed(1)} MiB kept besides what played`);
    // Still kept: its restart plays at once, with no decode to wait for.
    const atOnce = await page.evaluate((i) => {
      window.huruf.playSound(i, 3);
      return window.huruf.playing() === 2;
    }, longest);
    expect(atOnce, 'the sound that played was dropped');
  });

  // Damage where the module holds a voice (Ogg Opus) after the loader measured it, as a pack
  // damaged past its headers meets the decoder: the page says why, plays what it can, and goes
  // on.
  const warnings = [];
  page.on('console', (message) => ['warn', 'warning'].includes(message.type()) && warnings.push(message.text()));
  const seconds = await page.evaluate((n) => [...Array(n).keys()].map((i) => window.huruf.soundSeconds(i)), count);
  const longest = seconds.indexOf(Math.max(...seconds));
  const voices = all.filter((i) => seconds[i] > 10 && i !== longest);
  for (const [n, [what, from, to, said]] of [
    ['garbage in its middle third plays the rest', 1 / 3, 2 / 3, 'is damaged part way; it plays with the damaged part left out'],
    ['garbage over its headers stays silent', 0.001, 0.2, 'stays silent: its file is not an Ogg Opus file'],
  ].entries()) {
    await check(`a voice with ${what}, the page says why and the app goes on`, async () => {
      expect(voices.length > n, 'no long voice left to damage');
      warnings.length = 0;
      await page.evaluate((i, f, t) => {
        window.huruf.damageSound(i, f, t);
        window.huruf.playSound(i, 5);
      }, voices[n], from, to);
      await sleep(200);
      expect(warnings.length === 1 && warnings[0].endsWith(said), `the page said ${JSON.stringify(warnings)}`);
      // The app runs on, and the next sound plays.
      const frame = await page.evaluate(() => {
        window.huruf.ticks(24);
        window.huruf.playSound(0, 6);
        return window.huruf.rootFrame();
      });
      expect(frame > 0, 'the app stopped');
      expect((await page.evaluate(() => window.huruf.playing())) >= 1, 'no sound plays after the damaged one');
    });
  }
  await page.close();
} finally {
  await browser.close();
  site.stop();
}
finish(figures.join(', '));
