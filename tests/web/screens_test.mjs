// Every screen the crawler reaches from the menu, pictured in the browser at 1280 x 800,
// against the native driver's `shot` of the same screen at the same frame: the browser
// replays the crawler's steps on its held clock, so both show one frame of one timeline.
//
//     node screens_test.mjs HURUF_EXECUTABLE APP_TEST_EXECUTABLE [CAPTION_PATTERN]
//
// A pixel differs when a channel is more than THRESHOLD apart (antialiasing and the two text
// engines' rounding stay below it); a screen fails when more than MAX_SHARE of its pixels do.
// Every screen stays within 1.15%; a planted fault of drawing puts the menu past the 1.3%
// allowed: strokes left out make 4.1% of its pixels differ, rounded corners drawn square 1.5%.

import { execFile, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { differingShare, launchBrowser, openApp, runTicks, startServer, SITE } from './browser.js';

export const THRESHOLD = 64;
export const MAX_SHARE = 0.013;

const [huruf, appTest, only] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'huruf-screens-'));
const listFile = join(work, 'screens.txt');
execFileSync(appTest, ['--gtest_filter=Crawler.*'], { env: { ...process.env, HURUF_CRAWL_SCREENS: listFile }, stdio: 'ignore' });

// The crawler's list: "# caption", then steps (`click PATH`, `tick N`), then a blank line.
const screens = [];
for (const block of readFileSync(listFile, 'utf8').split(/\n\n/)) {
  const lines = block.split('\n').filter((l) => l !== '');
  if (lines.length && lines[0].startsWith('# ') && (!only || new RegExp(only).test(lines[0].slice(2))))
    screens.push({ caption: lines[0].slice(2), steps: lines.slice(1) });
}

// Runs `work` on every item, `width` at a time.
async function inParallel(items, width, work) {
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) {
      const i = next++;
      await work(items[i], i);
    }
  }));
}

const driver = (script) => new Promise((resolve, reject) => {
  const child = execFile(huruf, ['--headless'], (error) => (error ? reject(error) : resolve()));
  child.stdin.end(script);
});
await inParallel(screens, 4, (screen, n) => {
  screen.shot = join(work, `${n}.png`);
  return driver(['tick 63', ...screen.steps, `shot ${screen.shot} 1280 800`].join('\n') + '\n');
});

const site = await startServer('site-server', ['--folder', SITE]);
const browser = await launchBrowser();
let failures = 0;
try {
  const compare = await browser.newPage();
  // One page (a tab in the background would not draw) pictures one screen after another,
  // each on a fresh app.
  const pages = [];
  await inParallel(screens, 1, async (screen, n) => {
    const worker = pages.pop() ?? (await openApp(browser, site.url + '/'));
    await worker.evaluate(() => window.huruf.restartHeld());
    await runTicks(worker, 63);
    for (const [n, step] of screen.steps.entries()) {
      const [command, arg] = step.split(' ');
      if (command === 'click' && !(await worker.evaluate((p) => window.huruf.click(p), arg)))
        throw new Error(`${screen.caption}: no object ${arg} in the browser`);
      if (command !== 'tick') continue;
      // The last frame drawn on its own, as the page draws a frame that changed a little.
      const last = n === screen.steps.length - 1 && Number(arg) > 1;
      await runTicks(worker, Number(arg) - (last ? 1 : 0));
      if (last) await runTicks(worker, 1);
    }
    const picture = await worker.screenshot();
    // The frames drew only what changed on the canvas: the picture is the whole one's (but
    // for edges cut by the part redrawn, antialiased a little differently there).
    await worker.evaluate(() => window.huruf.redraw());
    const redrawn = await differingShare(compare, picture, await worker.screenshot(), THRESHOLD);
    pages.push(worker);
    const share = await differingShare(compare, picture, readFileSync(screen.shot), THRESHOLD);
    const ok = share <= MAX_SHARE && redrawn === 0;
    if (redrawn > 0) console.log(`${screen.caption}: ${(redrawn * 100).toFixed(2)}% of the pixels differ from a whole redraw`);
    if (!ok) {
      ++failures;
      writeFileSync(join(tmpdir(), `huruf-screen-${n}-browser.png`), picture);
    }
    console.log(`${ok ? 'ok' : 'FAILED'} ${screen.caption}: ${(share * 100).toFixed(2)}% of the pixels differ`);
  });
} finally {
  await browser.close();
  site.stop();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${screens.length - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
