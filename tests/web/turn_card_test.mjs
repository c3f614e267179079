// The phone's shapes on the page, in headless Chromium with touch at pixel ratio 2: lying
// (844 x 390) the bands beside the stage are its background's colour and no card shows;
// upright (390 x 844) the card asking for the phone to be turned shows with its voice, the
// app's clock stands and none of its sounds plays, and a tap reaches nothing; lying again the
// card goes and the app goes on. Then, on the phone lying and on a tablet (1180 x 820), a
// child's fingers find the way: the menu, a lesson, a drill, a board and the exit panel, each
// reached from a fresh start by touch taps on the middle of what the child sees, each saying
// what it is as it opens. One case a line of output; the
// last counts them.
//
//     node turn_card_test.mjs [SCREENSHOT.png]   (the upright card, to look at)

import { writeFileSync } from 'node:fs';
import { check, expect, finish, launchBrowser, SITE, sleep, startServer } from './browser.js';

const [screenshot] = process.argv.slice(2);


const lying = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const upright = { ...lying, width: 390, height: 844 };
const tablet = { ...lying, width: 1180, height: 820 };

// The canvas's pixels at device points, as [r, g, b]; the stage's colour as the page was
// built with it; where the stage stands in device pixels.
const pixels = (page, points) =>
  page.evaluate((ps) => {
    const ctx = document.getElementById('stage').getContext('2d');
    return ps.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points);
const stageOf = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('stage');
    const [w, h, colour] = canvas.dataset.stage.split(' ');
    const scale = Math.min(canvas.width / w, canvas.height / h);
    const rgb = [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
    return { x: (canvas.width - w * scale) / 2, y: (canvas.height - h * scale) / 2, w: w * scale, h: h * scale,
             canvasW: canvas.width, canvasH: canvas.height, rgb };
  });
const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 2);

// Points in the bands beside the stage (a few pixels in from the canvas's edges), if any.
function bandPoints(s) {
  const points = [];
  if (s.x >= 4) points.push([2, Math.round(s.canvasH / 2)], [s.canvasW - 3, Math.round(s.canvasH / 2)]);
  if (s.y >= 4) points.push([Math.round(s.canvasW / 2), 2], [Math.round(s.canvasW / 2), s.canvasH - 3]);
  return points;
}

// Ways a child takes by touch from the menu (the intro says its title, then the menu its
// instruction): each tap on an object, and the voice that tap must start (a prefix of its id),
// or null for none.
const ROUTES = [
  { name: 'the intro and the menu', steps: [] },
  { name: 'a lesson, from the lesson index', steps: [['a004', 'say_chooseALesson'], ['@Symbol17copy35_2435/a', 'narration01']] },
  { name: 'a drill: its question said, an answer tapped', steps: [['d004', 'say_said'], ['@m1000000_1491/n1a1', 'fx_answerRight']] },
  { name: 'a board: a letter tapped says its name', steps: [['b003', 'say_tapALetter'], ['@menue20_103/aa02', 'letterName02']] },
  // The menu's speaker lies under the panel's dim: a tap there says nothing.
  { name: 'the exit panel says what it asks, over the menu\'s speaker',
    steps: [['button_x', 'say_doYouWantToLeave'], ['chooseWhatYouLike', null]] },
];

// The middle of the object at `path` as the page shows it, in CSS pixels, once it shows.
async function middleOf(page, path) {
  await page.waitForFunction((p) => window.huruf.middle(p) !== null, { timeout: 5000 }, path)
    .catch(() => { throw new Error(`${path} does not show`); });
  return page.evaluate((p) => window.huruf.middle(p), path);
}

// Waits until a sound whose id starts with `prefix` has started after the first `from`.
async function heard(page, from, prefix) {
  await page.waitForFunction((f, p) => window.huruf.sounds().slice(f).some((id) => id.startsWith(p)),
                             { timeout: 5000 }, from, prefix)
    .catch(async () => {
      const got = await page.evaluate((f) => window.huruf.sounds().slice(f), from);
      throw new Error(`no ${prefix}… started; started: ${got.join(' ') || 'nothing'}`);
    });
}

async function openAt(page, viewport) {
  await page.setViewport(viewport);
  await page.goto(site.url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
  await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
  await page.waitForFunction(() => window.huruf.started() && window.huruf.rootFrame() === 64, { timeout: 20000 });
}

const site = await startServer('site-server', ['--folder', SITE]);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.setViewport(lying);
  await page.goto(site.url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
  await page.touchscreen.tap(422, 195);
  await page.waitForFunction(() => window.huruf.started() && window.huruf.appTicks() > 12, { timeout: 20000 });

  await check('lying: no card, and the bands (where the stage leaves any) in the stage\'s colour', async () => {
    expect(!(await page.evaluate(() => window.huruf.turnCard())), 'the card shows');
    const s = await stageOf(page);
    for (const [point, rgb] of (await pixels(page, bandPoints(s))).map((rgb, i) => [bandPoints(s)[i], rgb]))
      expect(near(rgb, s.rgb), `the band at ${point} is ${rgb}, not the stage's ${s.rgb}`);
  });

  await page.setViewport(upright);
  await check('upright: the card shows with its voice, over the stage, with the bands in the stage\'s colour', async () => {
    await page.waitForFunction(() => window.huruf.turnCard(), { timeout: 5000 });
    await page.waitForFunction(() => window.huruf.hostSounds().includes('host_turn_phone'), { timeout: 5000 });
    await sleep(300);  // drawn
    const s = await stageOf(page);
    const points = [...bandPoints(s), [Math.round(s.x + 3), Math.round(s.y + 3)]];
    const got = await pixels(page, points);
    for (let i = 0; i < points.length - 1; ++i)
      expect(near(got[i], s.rgb), `the band at ${points[i]} is ${got[i]}, not the stage's ${s.rgb}`);
    const shade = got[points.length - 1];
    expect(shade.every((v) => v < 48), `the card's shade over the stage's corner is ${shade}`);
    if (screenshot) writeFileSync(screenshot, await page.screenshot());
  });

  await check('upright: the app\'s clock stands, none of its sounds plays, and a tap reaches nothing', async () => {
    expect((await page.evaluate(() => window.huruf.audioState())) === 'suspended', 'the app\'s audio runs');
    const before = await page.evaluate(() => ({ ticks: window.huruf.appTicks(), sounds: window.huruf.sounds().length,
                                                frame: window.huruf.rootFrame() }));
    for (const [x, y] of [[195, 422], [60, 380], [330, 460]]) await page.touchscreen.tap(x, y);
    await sleep(1500);
    const after = await page.evaluate(() => ({ ticks: window.huruf.appTicks(), sounds: window.huruf.sounds().length,
                                               frame: window.huruf.rootFrame() }));
    expect(after.ticks === before.ticks, `the app ran ${after.ticks - before.ticks} ticks under the card`);
    expect(after.sounds === before.sounds, 'the app started a sound under the card');
    expect(after.frame === before.frame, 'a tap reached the app');
    expect((await page.evaluate(() => window.huruf.audioState())) === 'suspended', 'the app\'s audio runs');
  });

  await page.setViewport(lying);
  await check('lying again: the card goes, and the app goes on from where it stood', async () => {
    await page.waitForFunction(() => !window.huruf.turnCard(), { timeout: 5000 });
    const start = await page.evaluate(() => window.huruf.appTicks());
    await sleep(1000);
    const after = await page.evaluate(() => window.huruf.appTicks());
    // About 24 ticks in the second, not the ones the card held back.
    expect(after - start >= 5 && after - start <= 40, `the app ran ${after - start} ticks in a second`);
    expect((await page.evaluate(() => window.huruf.audioState())) === 'running', 'the app\'s audio stands');
  });

  for (const [shape, viewport] of [['a phone lying', lying], ['a tablet', tablet]])
  for (const route of ROUTES) {
    await check(`${shape}, by touch: ${route.name}`, async () => {
      await openAt(page, viewport);
      await heard(page, 0, 'say_intro');
      await heard(page, 0, 'say_chooseWhatYouLike');
      for (const [path, voice] of route.steps) {
        const { x, y } = await middleOf(page, path);
        const from = await page.evaluate(() => window.huruf.sounds().length);
        await page.touchscreen.tap(x, y);
        if (voice) {
          await heard(page, from, voice);
        } else {
          await sleep(1000);
          const started = await page.evaluate((f) => window.huruf.sounds().slice(f), from);
          expect(started.length === 0, `the tap on ${path} started ${started.join(' ')}`);
        }
      }
    });
  }
} finally {
  await browser.close();
  site.stop();
}
finish();
