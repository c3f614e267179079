// Write the letters: the latency from a finger's move to its ink on the canvas, in headless
// Chromium as a phone (844 x 390, touch, pixel ratio 2), at full speed and with the CPU
// throttled 4x. A benchmark, not a test: it prints the figures and fails nothing.
//
// Each move goes to a fresh place along alif's stroke, a little more than an ink dot's width
// on from the last, so the canvas there is not inked before it. The page notes the move's
// time stamp as the event arrives and then, on each animation frame after it (asked for
// after the page's own, so it runs once the frame is drawn), reads the canvas under the
// move: the latency is from the stamp to the first frame with ink there (and, apart, from
// the moment the page's handler ran, which leaves out the browser's delivery of the
// event), and the frames it took count the animation frames run since the event.
//
//     node tracing_bench.mjs

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser, ROOT, SITE, sleep, startServer } from './browser.js';

const phone = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const table = JSON.parse(readFileSync(join(ROOT, 'content', 'tables', 'tracing_strokes.json'), 'utf8'));
const alif = table.shapes.find((s) => s.key === 'alif.isolated').strokes[0].points;
const PASSES = 6;
const STEP = 44;  // stage pixels between moves: an ink dot is 38 across

// Points along the stroke every STEP stage pixels.
function along(points, step) {
  const out = [points[0]];
  let carry = 0;
  for (let i = 1; i < points.length; ++i) {
    const [ax, ay] = points[i - 1], [bx, by] = points[i];
    const length = Math.hypot(bx - ax, by - ay);
    for (let at = step - carry; at <= length; at += step) out.push([ax + (bx - ax) * at / length, ay + (by - ay) * at / length]);
    carry = (carry + length) % step;
  }
  return out;
}
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];

const site = await startServer('site-server', ['--folder', SITE]);
try {
  for (const rate of [1, 4]) {
    const browser = await launchBrowser();
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(site.url + '/', { waitUntil: 'load' });
    await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
    await page.touchscreen.tap(422, 195);
    await page.waitForFunction(() => window.huruf.rootFrame() === 64, { timeout: 20000 });
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const tapPath = async (path) => {
      await page.waitForFunction((p) => window.huruf.middle(p), { timeout: 5000 }, path);
      const at = await page.evaluate((p) => window.huruf.middle(p), path);
      await page.touchscreen.tap(at.x, at.y);
    };
    await tapPath('a001');
    await tapPath('writing/start');
    await sleep(2500);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluate(() => {
      const canvas = document.getElementById('stage'), ctx = canvas.getContext('2d');
      let framesSince = 0;
      const count = () => {
        ++framesSince;
        requestAnimationFrame(count);
      };
      requestAnimationFrame(count);
      window.inkLatency = { samples: [], inkedBefore: 0 };
      const inked = (x, y) => {
        const d = ctx.getImageData(x, y, 1, 1).data;
        return Math.abs(d[0] - 0x27) < 12 && Math.abs(d[1] - 0x4c) < 12 && Math.abs(d[2] - 0x77) < 12;
      };
      canvas.addEventListener('pointermove', (e) => {
        const dpr = window.devicePixelRatio, box = canvas.getBoundingClientRect();
        const x = Math.round((e.clientX - box.left) * dpr), y = Math.round((e.clientY - box.top) * dpr);
        if (inked(x, y)) ++window.inkLatency.inkedBefore;
        const stamp = e.timeStamp, handled = performance.now(), from = framesSince;
        const probe = () => {
          const now = performance.now();
          if (inked(x, y))
            window.inkLatency.samples.push({ ms: now - stamp, page: now - handled, frames: framesSince - from });
          else if (framesSince - from < 30) requestAnimationFrame(probe);
        };
        requestAnimationFrame(probe);
      });
    });
    const points = along(alif, STEP);
    for (let pass = 0; pass < PASSES; ++pass) {
      const at = [];
      for (const [x, y] of points) at.push(await page.evaluate(([a, b]) => window.huruf.toPage(a, b), [x, y]));
      await touch('touchStart', [{ x: at[0].x, y: at[0].y, id: 0 }]);
      for (const p of at.slice(1)) {
        await touch('touchMove', [{ x: p.x, y: p.y, id: 0 }]);
        await sleep(50);  // a finger's pace: one move every few frames
      }
      await touch('touchEnd', []);
      await sleep(300);
      // The written alif again, fresh: the next shape and back.
      await tapPath('writing/next');
      await sleep(200);
      await tapPath('writing/previous');
      await sleep(2500);
    }
    const { samples, inkedBefore } = await page.evaluate(() => window.inkLatency);
    const ms = samples.map((s) => s.ms), pageMs = samples.map((s) => s.page), frames = samples.map((s) => s.frames);
    const byFrames = {};
    for (const f of frames) byFrames[f] = (byFrames[f] ?? 0) + 1;
    console.log(`CPU ${rate}x: ${samples.length} moves, move to ink on the canvas: median ${quantile(ms, 0.5).toFixed(1)} ms, ` +
                `p95 ${quantile(ms, 0.95).toFixed(1)} ms, worst ${Math.max(...ms).toFixed(1)} ms (of which from the page's handler: ` +
                `median ${quantile(pageMs, 0.5).toFixed(1)} ms, p95 ${quantile(pageMs, 0.95).toFixed(1)} ms); animation frames after the ` +
                `move: ${Object.entries(byFrames).map(([f, n]) => `${f}: ${n}`).join(', ')}; inked before the move: ${inkedBefore}`);
    await browser.close();
  }
} finally {
  site.stop();
}
