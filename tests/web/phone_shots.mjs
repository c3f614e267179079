// Every screen the crawler reaches, and the intro and the exit panel besides, pictured in the
// browser as a landscape phone shows them (844 x 390 CSS px, touch, pixel ratio 2), for the
// phone's contact sheet. The browser replays each screen's steps on its held clock.
//
//     node phone_shots.mjs APP_TEST_EXECUTABLE OUT_FOLDER PACK_REPORT PACK_CONTENT_JSON
//
// Writes OUT_FOLDER/NNN.png and OUT_FOLDER/index.txt (FILE<TAB>CAPTION a line, as the
// contact sheet tool reads it).

import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser, runTicks, SITE, startServer } from './browser.js';

const [appTest, out, report, packJson] = process.argv.slice(2);
const voiceIds = new Set(Object.keys(JSON.parse(readFileSync(report, 'utf8')).voices));
mkdirSync(out, { recursive: true });
const listFile = join(out, 'screens.txt');
execFileSync(appTest, ['--gtest_filter=Crawler.*'], { env: { ...process.env, HURUF_CRAWL_SCREENS: listFile }, stdio: 'ignore' });

// The crawler's list: "# caption", then steps (`click PATH`, `tick N`), then a blank line.
const screens = [{ caption: 'intro', steps: [], ticks: 20 }];
for (const block of readFileSync(listFile, 'utf8').split(/\n\n/)) {
  const lines = block.split('\n').filter((l) => l !== '');
  if (lines.length && lines[0].startsWith('# ')) screens.push({ caption: lines[0].slice(2), steps: lines.slice(1) });
}
screens.push({ caption: 'menu > exit panel', steps: ['click button_x', 'tick 4'] });

// A caption a parent reads: each step's object by the words it shows (its English, else its
// Arabic), found through the pack's symbols along the step's path of instance names.
const pack = JSON.parse(readFileSync(packJson, 'utf8'));
function placedUnder(symbol, name) {
  for (const layer of pack.symbols[symbol]?.layers ?? [])
    for (const item of layer) if (item.name === name && item.symbol) return item.symbol;
  return null;
}
function textsOf(symbol, seen = new Set()) {
  if (!symbol || seen.has(symbol)) return [];
  seen.add(symbol);
  const body = pack.symbols[symbol] ?? {};
  const items = [...(body.up ?? []), ...(body.layers ?? []).flat()];
  return items.flatMap((item) => (item.shape === 'text' ? [item.text] : textsOf(item.symbol, seen)));
}
function readable(caption) {
  const steps = caption.split(' > ').slice(1);
  const words = steps.map((step) => {
    if (!step.startsWith('click ')) return step;
    const path = step.slice(6);
    let symbol = pack.root;
    for (const part of path.split('/')) symbol = part.startsWith('@') ? part.slice(1) : placedUnder(symbol, part) ?? symbol;
    const texts = textsOf(symbol).filter((t) => t.trim());
    return texts.find((t) => /[A-Za-z]/.test(t)) ?? texts[0] ?? path;
  });
  return [caption.split(' > ')[0], ...words].join(' › ');
}

const site = await startServer('site-server', ['--folder', SITE]);
const browser = await launchBrowser();
const index = [], voiceLog = [];
let spoken = 0;
const command = (step) => step.split(' ')[0];
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await page.goto(site.url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
  // The start tap makes the page's audio, which records the sounds started.
  await page.touchscreen.tap(422, 195);
  await page.waitForFunction(() => window.huruf.started());
  for (const [n, screen] of screens.entries()) {
    let before = await page.evaluate(() => window.huruf.sounds().length);
    await page.evaluate(() => window.huruf.restartHeld());
    await runTicks(page, screen.ticks ?? 63);
    for (const step of screen.steps) {
      if (command(step) === 'click') before = await page.evaluate(() => window.huruf.sounds().length);
      const [verb, arg] = step.split(' ');
      if (verb === 'click' && !(await page.evaluate((p) => window.huruf.click(p), arg)))
        throw new Error(`${screen.caption}: no object ${arg} in the browser`);
      if (verb === 'tick') await runTicks(page, Number(arg));
    }
    // The voices the screen's last step started as it opened (sound effects aside), within a
    // second (24 frames) of it; the pack's report names the voices among its sounds.
    await runTicks(page, 24);
    const voices = (await page.evaluate((b) => window.huruf.sounds().slice(b), before)).filter((id) => voiceIds.has(id));
    if (voices.length) ++spoken;
    voiceLog.push(`${screen.caption}\t${voices.join(' ')}`);
    const file = join(out, `${String(n + 1).padStart(3, '0')}.png`);
    writeFileSync(file, await page.screenshot());
    index.push(`${file}\t${readable(screen.caption)}`);
  }
} finally {
  await browser.close();
  site.stop();
}
writeFileSync(join(out, 'index.txt'), index.join('\n') + '\n');
writeFileSync(join(out, 'voices.txt'), voiceLog.join('\n') + '\n');
console.log(`${index.length} screens in ${out}; ${spoken} start a voice as they open (voices.txt)`);
