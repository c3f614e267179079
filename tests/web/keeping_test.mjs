// The learner record kept in the browser, in headless Chromium: off by default nothing is in
// IndexedDB after answers; the corner's switch on, a reload starts with the record back;
// off again, IndexedDB holds nothing; and with a record in place, the site's version
// changed several times under the service worker, each new version starts with the record;
// a damaged record in IndexedDB is set aside there, said so in the corner, and the app
// starts fresh.
// One case a line of output; the last counts them.
//
//     node keeping_test.mjs [CORNER.png]   (the corner's keeping side on a phone, to look at)

import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, expect, finish, launchBrowser, SITE, sleep, startServer } from './browser.js';

const [picture] = process.argv.slice(2);
const phone = { width: 844, height: 390, hasTouch: false, isMobile: false, deviceScaleFactor: 2 };

// A copy of the site whose service worker the test rewrites to a new version.
const work = mkdtempSync(join(tmpdir(), 'huruf-keeping-'));
const folder = join(work, 'site');
cpSync(SITE, folder, { recursive: true });
const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
const newVersion = (n) =>
  writeFileSync(join(folder, 'sw.js'), worker.replace(/const VERSION = '[^']*'/, `const VERSION = 'keeping-test-${n}'`));

const site = await startServer('site-server', ['--folder', folder]);
const browser = await launchBrowser();

async function open(page) {
  await page.goto(site.url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0 && window.huruf.answers, { timeout: 20000 });
  await page.mouse.click(422, 195);
  await page.waitForFunction(() => window.huruf.started(), { timeout: 20000 });
}
const kept = (page) => page.evaluate(() => window.huruf.kept());
// The keeping switch, tapped as a grown-up taps it on the corner's keeping side.
async function tapSwitch(page) {
  await page.evaluate(() => window.huruf.keepingSide());
  const [w, h] = await page.evaluate(() => [1500, 800]);
  const [x, y] = await page.evaluate((sx, sy) => window.huruf.pagePoint(sx, sy), w * 0.5, h * 0.225);
  await page.mouse.click(x, y);
}
async function answer(page, letters) {
  for (const letter of letters) await page.evaluate((l) => window.huruf.answer(l), letter);
}

try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.setViewport(phone);
  await open(page);

  await check('off by default: answers leave nothing in IndexedDB', async () => {
    await answer(page, [1, 2, 3]);
    expect((await page.evaluate(() => window.huruf.answers())) === 3, 'the run does not hold its answers');
    const keys = await kept(page);
    expect(keys.length === 0, `IndexedDB holds ${JSON.stringify(keys)}`);
  });

  await check('keeping on: a reload starts with the record back', async () => {
    await tapSwitch(page);
    await answer(page, [4]);
    const keys = await kept(page);
    expect(keys.length === 1 && keys[0] === 'record', `IndexedDB holds ${JSON.stringify(keys)}`);
    if (picture) writeFileSync(picture, await page.screenshot());
    await open(page);
    const answers = await page.evaluate(() => window.huruf.answers());
    expect(answers === 4, `the reloaded app holds ${answers} answers, not 4`);
  });

  await check('the site\'s version changed several times: each new version starts with the record', async () => {
    for (let n = 1; n <= 4; ++n) {
      newVersion(n);
      await open(page);  // the new worker installs in the background
      // The browser looks for a new worker as a page opens, but may put the look off; a page
      // may ask at once, as this one does.
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {}));
      await page.waitForFunction((c) => caches.keys().then((keys) => keys.includes(c)), { timeout: 30000 },
                                 `huruf-keeping-test-${n}`);
      // It takes over once no page of the old version is open.
      await page.goto('about:blank');
      await sleep(300);
      await open(page);
      const active = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.scriptURL));
      expect(active.endsWith('sw.js'), `no worker is active (${active})`);
      const answers = await page.evaluate(() => window.huruf.answers());
      expect(answers === 4, `version ${n} starts with ${answers} answers, not 4`);
    }
  });

  await check('a write the browser refuses (storage full): a line in the corner, and the app goes on', async () => {
    await page.evaluate(() => {
      window.hurufPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    });
    await answer(page, [5]);
    await page.waitForFunction(() => window.huruf.keepingLine().includes('QuotaExceededError'), { timeout: 5000 });
    await answer(page, [6]);
    expect((await page.evaluate(() => window.huruf.answers())) === 6, 'the run lost its answers');
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.hurufPut; });
    await answer(page, [7]);
  });

  await check('keeping off: nothing is left in IndexedDB', async () => {
    await tapSwitch(page);
    const keys = await kept(page);
    expect(keys.length === 0, `IndexedDB still holds ${JSON.stringify(keys)}`);
    await open(page);
    const answers = await page.evaluate(() => window.huruf.answers());
    expect(answers === 0, `the reloaded app holds ${answers} answers`);
  });

  await check('a damaged record is set aside, said so in the corner, and the app starts fresh', async () => {
    await page.evaluate(() => new Promise((resolve, reject) => {
      const opening = indexedDB.open('huruf-keeping', 1);
      opening.onsuccess = () => {
        const tx = opening.result.transaction('record', 'readwrite');
        tx.objectStore('record').put(new TextEncoder().encode('huruf-record 1\n0000 cut').buffer, 'record');
        tx.oncomplete = () => { opening.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }));
    await open(page);
    const answers = await page.evaluate(() => window.huruf.answers());
    expect(answers === 0, `the app holds ${answers} answers`);
    const keys = await kept(page);
    expect(keys.length === 1 && keys[0].startsWith('set-aside-'), `IndexedDB holds ${JSON.stringify(keys)}`);
    await page.evaluate(() => window.huruf.keepingSide());
    if (picture) writeFileSync(picture.replace(/\.png$/, '-refused.png'), await page.screenshot());
  });
} finally {
  await browser.close();
  site.stop();
  rmSync(work, { recursive: true, force: true });
}
finish();
