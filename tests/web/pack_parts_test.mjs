// The pack in parts in headless Chromium: the first part alone brings the intro and the menu;
// a lesson opened before its part came waits under the wait card, the app's clock standing,
// and narrates once the part is there; a damaged part is refused as a damaged pack is; and a
// page that kept every part runs offline, lessons and all. The site server delays or
// withholds the later parts (scripts/site-server --delay, --withhold). One case a line of
// output; the last line counts them.
//
//     node pack_parts_test.mjs

import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, differingShare, expect, finish, launchBrowser, runTicks, SITE, sleep, startServer } from './browser.js';

const firstPart = readFileSync(join(SITE, 'index.html'), 'utf8').match(/name: '(parts\/[0-9a-f]+\.bin)'/)[1];
const laterParts = readdirSync(join(SITE, 'parts')).map((f) => 'parts/' + f).filter((f) => f !== firstPart);
const LESSON = '@Symbol17copy35_2435/a', NARRATION = 'narration01';

// A page of its own context (no service worker of another case), ready, its app at the menu.
async function atMenu(browser, url) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width: 1280, height: 800 });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
  await page.mouse.click(640, 400);
  await page.waitForFunction(() => window.huruf.rootFrame() === 64, { timeout: 20000 });
  return page;
}

async function openLesson(page) {
  expect(await page.evaluate(() => window.huruf.click('a004')), 'the index of lessons does not show');
  await sleep(300);
  // The index's own pictures may be on their way too: a tap under the wait card is the card's.
  await page.waitForFunction(() => !window.huruf.waiting(), { timeout: 20000 });
  expect(await page.evaluate((p) => window.huruf.click(p), LESSON), 'the first lesson does not show');
}

const heard = (page) => page.evaluate(() => window.huruf.sounds());

// The first lesson's screen on the app restarted with its clock held, as a picture.
async function lessonPicture(page) {
  await page.evaluate(() => window.huruf.restartHeld());
  await runTicks(page, 63);
  await page.evaluate(() => window.huruf.click('a004'));
  await runTicks(page, 1);
  await page.evaluate((p) => window.huruf.click(p), LESSON);
  await runTicks(page, 2);
  return page.screenshot();
}

const browser = await launchBrowser();
try {
  await check('with every later part withheld, the intro plays and the menu shows, with no wait, and the page ' +
              'knows it is not complete offline', async () => {
    const site = await startServer('site-server', ['--folder', SITE, ...laterParts.flatMap((p) => ['--withhold', p])]);
    try {
      const page = await atMenu(browser, site.url);
      await sleep(1500);
      const state = await page.evaluate(() => ({ waiting: window.huruf.waiting(), frame: window.huruf.rootFrame(),
                                                 arrived: window.huruf.partsArrived(), kept: window.huruf.offlineComplete() }));
      expect(!state.waiting, 'the menu waits for a part');
      expect(state.frame === 64, `the root moved to ${state.frame}`);
      expect(state.arrived.length === laterParts.length && state.arrived.every((a) => !a), `parts came: ${state.arrived}`);
      expect(!state.kept, 'the page says it is complete offline');
      expect((await heard(page)).includes('say_chooseWhatYouLike'), "the menu's voice was not heard");
      await page.browserContext().close();
    } finally {
      site.stop();
    }
  });

  await check('a lesson opened before its part came shows the wait card, the app paused and its narration held, ' +
              'and narrates once the part is there', async () => {
    const site = await startServer('site-server', ['--folder', SITE, ...laterParts.flatMap((p) => ['--delay', p + '=4'])]);
    try {
      const page = await atMenu(browser, site.url);
      await openLesson(page);
      await sleep(200);
      const before = await page.evaluate(() => ({ waiting: window.huruf.waiting(), ticks: window.huruf.appTicks() }));
      expect(before.waiting, 'no wait card while the lesson\'s part is on its way');
      await sleep(800);
      const during = await page.evaluate(() => ({ waiting: window.huruf.waiting(), ticks: window.huruf.appTicks() }));
      expect(during.waiting && during.ticks === before.ticks, `the app ran on under the card (${before.ticks} -> ${during.ticks})`);
      expect(!(await heard(page)).includes(NARRATION), 'the narration started before its sound came');
      await page.waitForFunction(() => !window.huruf.waiting(), { timeout: 20000 });
      await page.waitForFunction((n) => window.huruf.sounds().includes(n), { timeout: 5000 }, NARRATION);
      await sleep(300);
      expect((await page.evaluate(() => window.huruf.appTicks())) > during.ticks, 'the app stands still after the wait');
      // The pictures the lesson waited for show once they came, as on a page that had them first.
      const after = await lessonPicture(page);
      const prompt = await startServer('site-server', ['--folder', SITE]);
      try {
        const whole = await atMenu(browser, prompt.url);
        await whole.waitForFunction(() => window.huruf.partsArrived().every(Boolean), { timeout: 60000 });
        const share = await differingShare(whole, after, await lessonPicture(whole), 24);
        expect(share < 0.002, `${(share * 100).toFixed(2)}% of the lesson's pixels differ from a page that had its part first`);
        await whole.browserContext().close();
      } finally {
        prompt.stop();
      }
      await page.browserContext().close();
    } finally {
      site.stop();
    }
  });

  await check("a damaged part is refused with the loader's message, as a damaged pack is", async () => {
    // The damaged bytes are in the served folder itself, so that they reach the page whether
    // it fetches the part or its service worker does.
    const work = mkdtempSync(join(tmpdir(), 'huruf-parts-'));
    const folder = join(work, 'site');
    cpSync(SITE, folder, { recursive: true });
    const damaged = laterParts[0];
    const bytes = readFileSync(join(SITE, damaged));
    bytes[bytes.length >> 1] ^= 0xff;
    writeFileSync(join(folder, damaged), bytes);
    const site = await startServer('site-server', ['--folder', folder]);
    try {
      const page = await (await browser.createBrowserContext()).newPage();
      await page.goto(site.url + '/', { waitUntil: 'load' });
      await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 30000 });
      const notice = await page.evaluate(() => document.getElementById('notice').textContent);
      expect(notice.startsWith(`content error: ${damaged}: /: `), `the notice says "${notice}"`);
      await page.browserContext().close();
    } finally {
      site.stop();
      rmSync(work, { recursive: true, force: true });
    }
  });

  await check('once the page says it is complete offline, an offline start opens a lesson and narrates it', async () => {
    const site = await startServer('site-server', ['--folder', SITE]);
    try {
      const page = await atMenu(browser, site.url);
      await page.waitForFunction(() => window.huruf.offlineComplete(), { timeout: 60000 });
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
      await page.mouse.click(640, 400);
      await page.waitForFunction(() => window.huruf.rootFrame() === 64, { timeout: 20000 });
      await openLesson(page);
      await page.waitForFunction((n) => window.huruf.sounds().includes(n) && !window.huruf.waiting(), { timeout: 20000 }, NARRATION);
      await page.waitForFunction(() => window.huruf.offlineComplete(), { timeout: 20000 });
      await page.browserContext().close();
    } finally {
      site.stop();
    }
  });
} finally {
  await browser.close();
}
finish();
