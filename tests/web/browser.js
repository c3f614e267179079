// What the browser tests and benchmarks share: Debian's Chromium, headless, driven by
// puppeteer-core, and the site and tile servers started on free ports of 127.0.0.1.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.HURUF_SITE ?? join(ROOT, 'build', 'web', 'site');

// Starts one of the scripts/ servers on `port` (0: a free one); resolves to { url, stop }.
export function startServer(script, args = [], port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn(join(ROOT, 'scripts', script), ['--port', String(port), ...args], { stdio: ['ignore', 'pipe', 'ignore'] });
    let out = '';
    child.stdout.on('data', (data) => {
      out += data;
      const found = out.match(/http:\/\/127\.0\.0\.1:(\d+)/);
      if (found) resolve({ url: `http://127.0.0.1:${found[1]}`, port: Number(found[1]), stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`${script} ended (${code}) before serving`)));
  });
}

// Headless Chromium with a fresh profile; the sandbox is off only when running as root,
// where Chromium refuses to start with it.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'huruf-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--autoplay-policy=user-gesture-required',
                // Tests reach this machine only.
                '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.HURUF_CHROMIUM ?? '/usr/bin/chromium',
                                           headless: true, args });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the app at `url`, its pack loaded, waiting for its start tap, at 1280 x 800.
export async function openApp(browser, url, { width = 1280, height = 800 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(url, { waitUntil: 'load' });
  // The prompt may show before the pack is in: the tests need the app loaded.
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0, { timeout: 20000 });
  return page;
}

// Taps the start prompt and waits until the root stops at `frame`.
export async function startApp(page, frame = 64) {
  await page.mouse.click(640, 400);
  await page.waitForFunction((f) => window.huruf.rootFrame() === f, { timeout: 20000 }, frame);
}

// Starts the app with its clock held, runs `ticks` frames and waits for them to be drawn.
export async function startHeld(page, ticks = 63) {
  await page.evaluate(() => window.huruf.holdClock());
  await page.mouse.click(640, 400);
  await page.waitForFunction(() => window.huruf.started());
  await runTicks(page, ticks);
}

export async function runTicks(page, ticks) {
  const before = await page.evaluate((n) => {
    window.huruf.ticks(n);
    return window.huruf.draws();
  }, ticks);
  await page.waitForFunction((d) => window.huruf.draws() > d, {}, before);
}

// The share of pixels of two PNG pictures of one size whose colour differs by more than
// `threshold` in a channel, counted in a blank page of the browser.
export async function differingShare(page, pngA, pngB, threshold) {
  return page.evaluate(async (a, b, t) => {
    const pixels = async (base64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + base64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height), ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return ctx.getImageData(0, 0, img.width, img.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return 1;
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4)
      if (Math.abs(x.data[i] - y.data[i]) > t || Math.abs(x.data[i + 1] - y.data[i + 1]) > t ||
          Math.abs(x.data[i + 2] - y.data[i + 2]) > t)
        ++differing;
    return differing / (x.width * x.height);
  }, pngA.toString('base64'), pngB.toString('base64'), threshold);
}

// A browser test's cases: `check` runs one and prints `ok NAME` or `FAILED NAME: WHY`,
// `expect` fails the case with WHY, and `finish` prints the count and exits 1 on a failure.
const results = [];

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok ${name}`);
  } catch (error) {
    results.push(false);
    console.log(`FAILED ${name}: ${error.message}`);
  }
}

export function expect(condition, what) {
  if (!condition) throw new Error(what);
}

export function finish(figures = '') {
  const failed = results.filter((r) => !r).length;
  console.log(`${results.length - failed} passed, ${failed} failed${figures ? '; ' + figures : ''}`);
  process.exit(failed ? 1 : 0);
}
