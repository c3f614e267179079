// Write the letters on a phone, in headless Chromium with touch at pixel ratio 2, lying
// (844 x 390): baa traced with a finger, its body from the right as the table writes it and
// then its dot tapped, is written: the chord and the letter said, and the ink stays where the
// finger went. Before that a stroke begun at the wrong place sounds the soft sound and its
// ink fades. One case a line of output; the last counts them.
//
//     node tracing_test.mjs [SCREENSHOT.png]   (the written letter, to look at)

import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, expect, finish, launchBrowser, ROOT, SITE, sleep, startServer } from './browser.js';

const [screenshot] = process.argv.slice(2);
const phone = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const table = JSON.parse(readFileSync(join(ROOT, 'content', 'tables', 'tracing_strokes.json'), 'utf8'));
const baa = table.shapes.find((s) => s.key === 'ba.isolated');
const INK = [0x27, 0x4c, 0x77];

const site = await startServer('site-server', ['--folder', SITE]);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.setViewport(phone);
  await page.goto(site.url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
  await page.touchscreen.tap(422, 195);
  await page.waitForFunction(() => window.huruf.rootFrame() === 64, { timeout: 20000 });
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const toPage = (p) => page.evaluate(([x, y]) => window.huruf.toPage(x, y), p);
  const tapPath = async (path) => {
    const at = await page.evaluate((p) => window.huruf.middle(p), path);
    expect(at, `no ${path} on screen`);
    await page.touchscreen.tap(at.x, at.y);
  };
  // A stroke as a finger writes it: one touch event at each of the table's points.
  const trace = async (points) => {
    const at = [];
    for (const p of points) at.push(await toPage(p));
    await touch('touchStart', [{ x: at[0].x, y: at[0].y, id: 0 }]);
    for (const p of at.slice(1)) await touch('touchMove', [{ x: p.x, y: p.y, id: 0 }]);
    await touch('touchEnd', []);
  };
  // The canvas's pixel under a stage point, as [r, g, b].
  const pixel = (p) =>
    page.evaluate(([x, y]) => {
      const at = window.huruf.toPage(x, y), dpr = window.devicePixelRatio;
      const data = document.getElementById('stage').getContext('2d').getImageData(Math.round(at.x * dpr),
                                                                                  Math.round(at.y * dpr), 1, 1).data;
      return [data[0], data[1], data[2]];
    }, p);
  const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 12);

  await check('the writing screen opens from its tile on the pictures hub, on baa after two next arrows', async () => {
    await tapPath('a001');
    await page.waitForFunction(() => window.huruf.middle('writing/start'), { timeout: 5000 });
    await tapPath('writing/start');
    await page.waitForFunction(() => window.huruf.middle('writing/next'), { timeout: 5000 });
    await tapPath('writing/next');
    await sleep(200);
    await tapPath('writing/next');
    await sleep(2500);  // the finger has shown the stroke
  });

  const body = baa.strokes[0].points, dot = baa.strokes[1].points[0];
  const middleOfBody = body[Math.floor(body.length / 2)];
  await check('a stroke begun at the dot before the body sounds the soft sound and its ink fades', async () => {
    const before = (await page.evaluate(() => window.huruf.sounds())).length;
    await trace([dot, [dot[0] - 60, dot[1]]]);
    await page.waitForFunction((n) => window.huruf.sounds().slice(n).includes('fx_answerWrong'), { timeout: 3000 }, before);
    await sleep(800);
    expect(!near(await pixel(dot), INK), 'the missed stroke\'s ink is still there');
  });

  await check('the body traced from its right and the dot tapped write baa: the chord, the letter said, the ink stays', async () => {
    const before = (await page.evaluate(() => window.huruf.sounds())).length;
    await trace(body);
    await sleep(100);
    expect(near(await pixel(middleOfBody), INK), `no ink on the body's middle: ${await pixel(middleOfBody)}`);
    const start = await toPage(dot);
    await page.touchscreen.tap(start.x, start.y);
    await page.waitForFunction((n) => window.huruf.sounds().slice(n).includes('fx_answerRight'), { timeout: 3000 }, before);
    await page.waitForFunction((n) => window.huruf.sounds().slice(n).some((s) => s.startsWith('say_')), { timeout: 3000 }, before);
    expect(near(await pixel(middleOfBody), INK), 'the written body\'s ink is gone');
    if (screenshot) writeFileSync(screenshot, await page.screenshot());
  });

  // The browser hands a frame's moves over as one event with the others coalesced in it: a
  // body written round its bowl within one frame is judged on every sample, where the
  // event's last point alone would cut straight across the bowl, off the guide.
  await check('a stroke whose moves come coalesced in one event counts, its curve whole', async () => {
    await tapPath('writing/next');
    await sleep(200);
    await tapPath('writing/previous');
    await sleep(2500);
    const before = (await page.evaluate(() => window.huruf.sounds())).length;
    const at = [];
    for (const p of body) at.push(await toPage(p));
    await page.evaluate(() => {
      document.getElementById('stage').addEventListener('pointerdown', (e) => { window.downId = e.pointerId; },
                                                         { once: true });
    });
    await touch('touchStart', [{ x: at[0].x, y: at[0].y, id: 0 }]);
    await page.evaluate((points) => {
      const canvas = document.getElementById('stage');
      const init = (p) => ({ pointerId: window.downId, isPrimary: true, pointerType: 'touch', clientX: p.x,
                             clientY: p.y, bubbles: true });
      const samples = points.slice(1).map((p) => new PointerEvent('pointermove', init(p)));
      canvas.dispatchEvent(new PointerEvent('pointermove', { ...init(points[points.length - 1]), coalescedEvents: samples }));
    }, at);
    await touch('touchEnd', []);
    const start = await toPage(dot);
    await page.touchscreen.tap(start.x, start.y);
    await page.waitForFunction((n) => window.huruf.sounds().slice(n).includes('fx_answerRight'), { timeout: 3000 }, before)
      .catch(() => {});
    const heard = (await page.evaluate(() => window.huruf.sounds())).slice(before);
    expect(heard.includes('fx_answerRight') && !heard.includes('fx_answerWrong'), `heard ${heard.join(', ')}`);
  });
} finally {
  await browser.close();
  site.stop();
}
finish();
