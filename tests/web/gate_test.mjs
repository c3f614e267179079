// The grown-up check on the page, in headless Chromium: only one pointer held two seconds
// on its button, by the events' own time stamps, opens the tile's link. A touch the system
// cancels, a second finger, the page hidden, and a release handled late by a busy page each
// leave the check showing for another try. The host layer's link check is the page's only
// one: what it refuses never shows a card, and what it passes the page opens as it is
// handed. One case a line of output; the last counts them.
//
//     node gate_test.mjs HURUF_EXECUTABLE

import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, expect, finish, launchBrowser, ROOT, SITE, sleep, startServer } from './browser.js';

const [huruf] = process.argv.slice(2);


const driverState = execFileSync(huruf, ['--headless'], { input: 'tick 63\nstate\nwait 3\nstate\n' }).toString();
const menuFrame = JSON.parse(driverState.split('\n').filter((l) => l.startsWith('state '))[1].slice(6)).global;

// The tiles, with links to the tile server itself, on the port of the build's CONTENT_SERVER.
const tiles = mkdtempSync(join(tmpdir(), 'huruf-tiles-'));
mkdirSync(join(tiles, 'drive'));
// A tile's text: its plain text is the link it opens.
const tileText = (n, link) =>
  writeFileSync(join(tiles, 'drive', `${n}.txt`), `<p align="center"><a href="${link}"><u>${link}</u></a></p>`);
for (const n of [1, 2, 3]) {
  tileText(n, `http://127.0.0.1:8750/landing-${n}.html`);
  copyFileSync(join(ROOT, 'scripts', 'promo', 'drive', `${n}.jpg`), join(tiles, 'drive', `${n}.jpg`));
  writeFileSync(join(tiles, `landing-${n}.html`), `<title>tile ${n}</title>`);
}
const landing = 'http://127.0.0.1:8750/landing-1.html';

const site = await startServer('site-server', ['--folder', SITE]);
const tileServer = await startServer('promo-server', ['--folder', tiles], 8750);
const browser = await launchBrowser();

// A page on a phone (touch) or a desktop (mouse) on the exit panel, its first tile tapped.
async function tapFirstTile(touch) {
  const page = await browser.newPage();
  await page.setViewport(touch ? { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 }
                               : { width: 1280, height: 800 });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(site.url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
  const tap = (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
  const viewport = page.viewport();
  await tap(viewport.width / 2, viewport.height / 2);
  await page.waitForFunction((f) => window.huruf.rootFrame() === f, { timeout: 20000 }, menuFrame);
  for (const path of ['button_x', 'ExitClipe/demo1Ax']) {
    await page.waitForFunction((p) => window.huruf.middle(p) !== null, { timeout: 5000 }, path);
    if (path !== 'button_x') await page.waitForFunction(() => window.huruf.bitmapsDrawn() === 3, { timeout: 10000 });
    const at = await page.evaluate((p) => window.huruf.middle(p), path);
    await tap(at.x, at.y);
  }
  return page;
}

// The same with the grown-up check showing for that tile; `hold` is the middle of its hold
// button in CSS pixels.
async function openCheck(touch) {
  const page = await tapFirstTile(touch);
  await page.waitForFunction(() => window.huruf.linkCheckHold() !== null, { timeout: 5000 });
  const hold = await page.evaluate(() => window.huruf.linkCheckHold());
  return { page, hold, cdp: await page.createCDPSession() };
}

// The check still shows and no tab was opened.
async function stillChecking(page) {
  expect((await page.evaluate(() => window.huruf.opened())).length === 0, 'the link opened');
  expect((await page.evaluate(() => window.huruf.linkCheckHold())) !== null, 'the check closed');
}

const touch = (cdp, type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });

const rows = [
  ['a touch the system cancels after 0.1 s does not open, and a finger held two seconds after it does', true,
   async ({ page, hold, cdp }) => {
     await touch(cdp, 'touchStart', [{ x: hold.x, y: hold.y, id: 0 }]);
     await sleep(100);
     await touch(cdp, 'touchCancel', []);
     await sleep(2500);
     await stillChecking(page);
     const opened = browser.waitForTarget((t) => t.url() === landing, { timeout: 6000 });
     await touch(cdp, 'touchStart', [{ x: hold.x, y: hold.y, id: 1 }]);
     await sleep(2300);
     // The lift is acknowledged only once the tab it opened has settled: the tab is waited for.
     touch(cdp, 'touchEnd', []).catch(() => {});
     await (await (await opened).page()).close();
   }],
  ['a second finger going down ends the hold', true, async ({ page, hold, cdp }) => {
    await touch(cdp, 'touchStart', [{ x: hold.x, y: hold.y, id: 0 }]);
    await sleep(100);
    await touch(cdp, 'touchStart', [{ x: hold.x, y: hold.y, id: 0 }, { x: 20, y: 20, id: 1 }]);
    await sleep(2500);
    await stillChecking(page);
    touch(cdp, 'touchEnd', []).catch(() => {});
    await sleep(300);
    await stillChecking(page);
  }],
  ['the page hidden while the button is held ends the hold', false, async ({ page, hold }) => {
    await page.mouse.move(hold.x, hold.y);
    await page.mouse.down();
    await sleep(100);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 2000 });
    await sleep(2500);
    await page.bringToFront();
    await other.close();
    await sleep(300);
    await page.mouse.up();
    await sleep(300);
    await stillChecking(page);
  }],
  ['a release 0.1 s after the press, handled after the page was busy for 2.6 s, does not open', false,
   async ({ page, hold, cdp }) => {
     const mouse = (type, timestamp) =>
       cdp.send('Input.dispatchMouseEvent', { type, x: hold.x, y: hold.y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0,
                                              clickCount: 1, timestamp });
     await mouse('mouseMoved', Date.now() / 1000);
     await mouse('mousePressed', Date.now() / 1000);
     // The page's main thread is kept busy from just after the press.
     await page.evaluate(() => {
       setTimeout(() => {
         const end = performance.now() + 2600;
         while (performance.now() < end);
       }, 0);
     });
     await sleep(100);
     await mouse('mouseReleased', Date.now() / 1000);  // acknowledged once the page is free again
     await sleep(500);
     await stillChecking(page);
   }],
];

try {
  for (const [name, onPhone, steps] of rows)
    await check(name, async () => {
      const opened = await openCheck(onPhone);
      try {
        await steps(opened);
      } finally {
        await opened.page.close();
      }
    });
  // The first tile's link, and the address the page opens for it after the hold (null: no
  // card shows and nothing reaches the page).
  const links = [
    ['javascript:alert(1)', null],
    ['http://0x7f.1/', null],  // a number a browser reads as 127.0.0.1
    ['http://user@127.0.0.1:8750/landing-1.html', null],
    ['http://[1:2:3]/', null],  // brackets around no address a browser reads
    ['HTTP://127.0.0.1:8750/landing-1.html?from=tile#top', 'HTTP://127.0.0.1:8750/landing-1.html?from=tile#top'],
  ];
  for (const [link, opens] of links)
    await check(`a tile linking to ${link} ${opens ? 'opens it as the module hands it' : 'shows no card and opens nothing'}`,
                async () => {
      tileText(1, link);
      const page = await tapFirstTile(false);
      try {
        if (!opens) {
          await sleep(500);
          expect((await page.evaluate(() => window.huruf.linkCheckHold())) === null, 'the card showed');
          expect((await page.evaluate(() => window.huruf.opened())).length === 0, 'the page opened it');
          return;
        }
        await page.waitForFunction(() => window.huruf.linkCheckHold() !== null, { timeout: 5000 });
        const hold = await page.evaluate(() => window.huruf.linkCheckHold());
        const tab = browser.waitForTarget((t) => t.url() === 'http://127.0.0.1:8750/landing-1.html?from=tile#top',
                                          { timeout: 6000 });
        await page.mouse.move(hold.x, hold.y);
        await page.mouse.down();
        await sleep(2300);
        await page.mouse.up();
        await (await (await tab).page()).close();
        const opened = await page.evaluate(() => window.huruf.opened());
        expect(opened.length === 1 && opened[0] === opens, `the page opened ${JSON.stringify(opened)}`);
      } finally {
        await page.close();
      }
    });
} finally {
  await browser.close();
  site.stop();
  tileServer.stop();
  rmSync(tiles, { recursive: true, force: true });
}
finish();
