// The web app in headless Chromium, as a child and a parent meet it: real clicks and taps,
// the browser's back gesture, the exit panel's tiles from a tile server, a reload offline,
// and an idle menu. One case a line of output; the last line counts them.
//
//     node app_test.mjs HURUF_EXECUTABLE

import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, expect, finish, launchBrowser, openApp, ROOT, SITE, sleep, startApp, startServer } from './browser.js';

const [huruf] = process.argv.slice(2);
// The pack's first part, which the page names (index.html) and fetches before it is ready.
const firstPart = '/' + readFileSync(join(SITE, 'index.html'), 'utf8').match(/name: '(parts\/[0-9a-f]+\.bin)'/)[1];


// A real mouse click in the middle of the object at `path`.
async function clickOn(page, path) {
  const at = await page.evaluate((p) => window.huruf.middle(p), path);
  expect(at, `${path} does not show`);
  await page.mouse.click(at.x, at.y);
}

// Waits until the root shows `frame` and stays there for a few frames.
async function settlesAt(page, frame) {
  await page.waitForFunction((f) => window.huruf.rootFrame() === f, { timeout: 10000 }, frame);
  await sleep(300);
  expect((await page.evaluate(() => window.huruf.rootFrame())) === frame, `the root moved on from ${frame}`);
}

// The driver's root frame after the intro: where the page must stop too.
const driverState = execFileSync(huruf, ['--headless'], { input: 'tick 63\nstate\nwait 3\nstate\n' }).toString();
const menuFrame = JSON.parse(driverState.split('\n').filter((l) => l.startsWith('state '))[1].slice(6)).global;

// The tiles, with links to the tile server itself (nothing leaves this machine).
const tiles = mkdtempSync(join(tmpdir(), 'huruf-tiles-'));
mkdirSync(join(tiles, 'drive'));
for (const n of [1, 2, 3]) {
  const link = `http://127.0.0.1:8750/landing-${n}.html`;
  writeFileSync(join(tiles, 'drive', `${n}.txt`), `<p align="center"><a href="${link}"><u>${link}</u></a></p>`);
  copyFileSync(join(ROOT, 'scripts', 'promo', 'drive', `${n}.jpg`), join(tiles, 'drive', `${n}.jpg`));
  writeFileSync(join(tiles, `landing-${n}.html`), `<title>tile ${n}</title>`);
}

const site = await startServer('site-server', ['--folder', SITE]);
// On the port of the build's CONTENT_SERVER.
const tileServer = await startServer('promo-server', ['--folder', tiles], 8750).catch(() => null);
const browser = await launchBrowser();
try {
  await check(`the page reaches the menu at the driver's root frame ${menuFrame} and stays there`, async () => {
    const page = await openApp(browser, site.url + '/');
    expect((await page.evaluate(() => window.huruf.rootFrame())) === 0, 'the app started before the tap');
    await startApp(page, menuFrame);
    await settlesAt(page, menuFrame);
    await page.close();
  });

  // A page whose pack (its first part) the test holds back, answering its request with `reply` when it lets
  // go; in a context of its own, which no service worker of the other cases serves.
  async function openWithPackHeld() {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.setRequestInterception(true);
    let release;
    const answer = new Promise((resolve) => {
      release = resolve;
    });
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === firstPart) answer.then((reply) => reply(request));
      else request.continue();
    });
    await page.goto(site.url + '/', { waitUntil: 'load' });
    await page.waitForFunction(() => window.huruf.firstDrawMs > 0, { timeout: 20000 });
    return { page, release };
  }

  await check('the start prompt shows before the pack is in, and a tap on it starts the app and its sounds once it is', async () => {
    const { page, release } = await openWithPackHeld();
    expect((await page.evaluate(() => window.huruf.readyMs)) === 0, 'the page was ready without its pack');
    await page.mouse.click(640, 400);
    await sleep(300);
    expect((await page.evaluate(() => window.huruf.rootFrame())) === 0, 'the app started without its pack');
    release((request) => request.continue());
    await settlesAt(page, menuFrame);
    expect((await page.evaluate(() => window.huruf.sounds())).length > 0, 'the tap did not let audio start');
    await page.browserContext().close();
  });

  // A pack blob ("HURUFPAK", the count, then per file its path and where its bytes lie).
  const blob = (files) => {
    const head = [Buffer.from('HURUFPAK'), Buffer.alloc(4)];
    head[1].writeUInt32LE(files.length);
    let size = 12 + files.reduce((sum, [path]) => sum + 4 + Buffer.byteLength(path) + 16, 0);
    const bodies = [];
    for (const [path, body] of files) {
      const entry = Buffer.alloc(4 + Buffer.byteLength(path) + 16);
      entry.writeUInt32LE(Buffer.byteLength(path));
      entry.write(path, 4);
      entry.writeBigUInt64LE(BigInt(size), 4 + Buffer.byteLength(path));
      entry.writeBigUInt64LE(BigInt(Buffer.byteLength(body)), 12 + Buffer.byteLength(path));
      head.push(entry);
      bodies.push(Buffer.from(body));
      size += Buffer.byteLength(body);
    }
    return Buffer.concat([...head, ...bodies]);
  };
  for (const [what, body, message] of [
    ['a cut-off pack file', blob([['content.json', '{}']]).subarray(0, 20), "content error: pack.bin: /: the pack's file is damaged"],
    ["a pack the loader refuses", blob([['content.json', '{"format": 1}']]), 'content error: pack.bin/content.json: '],
  ]) {
    await check(`${what} is refused with the loader's message, and no prompt is left to tap`, async () => {
      const { page, release } = await openWithPackHeld();
      release((request) => request.respond({ status: 200, contentType: 'application/octet-stream', body }));
      await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 20000 });
      const notice = await page.evaluate(() => document.getElementById('notice').textContent);
      expect(notice.startsWith(message), `the notice says "${notice}"`);
      await page.setViewport({ width: 1200, height: 800 });  // a resize draws no prompt again
      await sleep(200);
      const middle = await page.evaluate(() => [...document.getElementById('stage').getContext('2d').getImageData(640, 400, 1, 1).data]);
      expect(middle.slice(0, 3).every((c) => c === 0), `the prompt still shows (${middle})`);
      await page.mouse.click(640, 400);
      expect((await page.evaluate(() => window.huruf.started())) === false, 'a tap started the app');
      await page.browserContext().close();
    });
  }

  await check('clicks on menu buttons and lesson items change screen and start their sounds', async () => {
    const page = await openApp(browser, site.url + '/');
    await startApp(page, menuFrame);
    await clickOn(page, 'a004');
    await settlesAt(page, 93);
    await clickOn(page, '@Symbol17copy9_2439/a');
    await settlesAt(page, 102);
    // The lesson's narration starts; then a tap on its first item starts that item's sound.
    await page.waitForFunction(() => window.huruf.sounds().some((id) => id.startsWith('narration')), { timeout: 5000 });
    const item = await page.evaluate(() => {
      for (let n = 1; n <= 30; ++n) {
        const path = `a${String(n).padStart(2, '0')}/a`;
        if (window.huruf.middle(path)) return path;
      }
      return null;
    });
    expect(item, 'the lesson shows no item');
    const heard = await page.evaluate(() => window.huruf.sounds().length);
    await clickOn(page, item);
    await page.waitForFunction((n) => window.huruf.sounds().length > n && window.huruf.playing() > 0, { timeout: 5000 }, heard);
    await page.close();
  });

  await check('the back gesture goes home from a lesson and never leaves the page after the menu', async () => {
    const page = await openApp(browser, site.url + '/');
    const url = page.url();
    await startApp(page, menuFrame);
    await clickOn(page, 'a004');
    await settlesAt(page, 93);
    await clickOn(page, '@Symbol17copy9_2439/a');
    await settlesAt(page, 102);
    for (let i = 0; i < 3; ++i) {
      await page.goBack({ timeout: 2000 }).catch(() => {});  // the entry ahead: no navigation
      await settlesAt(page, menuFrame);
      expect(page.url() === url, `the page left for ${page.url()}`);
    }
    await page.close();
  });

  await check("the exit panel's tiles arrive from the tile server, a press on a tile shows the grown-up check, " +
              'and only a two-second hold on it opens the link in a new tab', async () => {
    expect(tileServer, 'the tile server could not start on port 8750');
    const page = await openApp(browser, site.url + '/');
    await startApp(page, menuFrame);
    await clickOn(page, 'button_x');
    await sleep(500);
    await page.waitForFunction(() => window.huruf.middle('ExitClipe/demo1Ax') !== null, { timeout: 5000 });
    await page.waitForFunction(() => window.huruf.bitmapsDrawn() === 3, { timeout: 10000 });
    const at = await page.evaluate(() => window.huruf.middle('ExitClipe/demo1Ax'));
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => window.huruf.linkCheckHold() !== null, { timeout: 5000 });
    const hold = await page.evaluate(() => window.huruf.linkCheckHold());
    // A tap on the hold button is not a hold: the check stays and nothing opens.
    await page.mouse.click(hold.x, hold.y);
    await sleep(300);
    expect((await page.evaluate(() => window.huruf.opened())).length === 0, 'a tap opened the link');
    expect((await page.evaluate(() => window.huruf.linkCheckHold())) !== null, 'a tap closed the check');
    const opened = browser.waitForTarget((t) => t.url() === 'http://127.0.0.1:8750/landing-1.html', { timeout: 6000 });
    await page.mouse.move(hold.x, hold.y);
    await page.mouse.down();
    await sleep(2300);
    await page.mouse.up();
    const tab = await (await opened).page();
    expect((await tab.evaluate(() => window.opener)) === null, 'the new tab can reach the app');
    expect((await page.evaluate(() => window.huruf.linkCheckHold())) === null, 'the check stayed after the hold');
    await tab.close();
    await page.close();
  });

  await check("on a phone, a finger held two seconds on the grown-up check opens the tile's link in a new tab", async () => {
    expect(tileServer, 'the tile server could not start on port 8750');
    const page = await browser.newPage();
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    await page.goto(site.url + '/', { waitUntil: 'load' });
    await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
    await page.touchscreen.tap(422, 195);
    await page.waitForFunction((f) => window.huruf.rootFrame() === f, { timeout: 20000 }, menuFrame);
    const tap = async (path) => {
      const at = await page.evaluate((p) => window.huruf.middle(p), path);
      expect(at, `${path} is not on screen`);
      await page.touchscreen.tap(at.x, at.y);
    };
    await tap('button_x');
    await page.waitForFunction(() => window.huruf.bitmapsDrawn() === 3, { timeout: 10000 });
    await tap('ExitClipe/demo1Ax');
    await page.waitForFunction(() => window.huruf.linkCheckHold() !== null, { timeout: 5000 });
    const hold = await page.evaluate(() => window.huruf.linkCheckHold());
    const opened = browser.waitForTarget((t) => t.url() === 'http://127.0.0.1:8750/landing-1.html', { timeout: 6000 });
    await page.touchscreen.touchStart(hold.x, hold.y);
    await sleep(2300);
    // The protocol acknowledges a lifted finger only once the tab it opened has settled, so
    // the lift is not waited for: the new tab is.
    page.touchscreen.touchEnd().catch(() => {});
    const tab = await (await opened).page();
    expect((await tab.evaluate(() => window.opener)) === null, 'the new tab can reach the app');
    await tab.close();
    await page.close();
  });

  await check('after one visit, offline, a reload reaches the menu', async () => {
    const page = await openApp(browser, site.url + '/');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.huruf && window.huruf.firstDrawMs > 0, { timeout: 10000 });
    await startApp(page, menuFrame);
    await page.setOfflineMode(false);
    await page.close();
  });

  await check('an idle menu neither runs nor draws a frame for two seconds, and the pointer wakes it', async () => {
    const page = await openApp(browser, site.url + '/');
    await startApp(page, menuFrame);
    // The menu says what to do as it opens; it is idle once that voice has ended.
    await page.waitForFunction(() => window.huruf.playing() === 0, { timeout: 10000 });
    await page.mouse.move(2, 798);  // over no button
    await sleep(500);
    const count = () => page.evaluate(() => ({ draws: window.huruf.draws(), runs: window.huruf.framesRun() }));
    const before = await count();
    await sleep(2000);
    const after = await count();
    expect(after.draws === before.draws, `${after.draws - before.draws} frames drawn`);
    expect(after.runs === before.runs, `the loop ran ${after.runs - before.runs} frames`);
    await page.mouse.move(640, 400);
    await page.waitForFunction((n) => window.huruf.framesRun() > n, { timeout: 2000 }, after.runs);
    await page.close();
  });
} finally {
  await browser.close();
  site.stop();
  tileServer?.stop();
  rmSync(tiles, { recursive: true, force: true });
}
finish();
