// The web app's module and pack in headless Chromium, when the site changes under the
// service worker: every start, online and offline, runs a module with the pack it was built
// with, or says in one line that it cannot. The site is served from a folder the test swaps
// for a second version (the same pack with bytes after its end, and a module built with it),
// laid out by the build's own make_site.cmake. One case a line of output; the last line
// counts them.
//
//     node site_version_test.mjs CMAKE

import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { check, expect, finish, launchBrowser, ROOT, SITE, sleep } from './browser.js';

const [cmake = 'cmake'] = process.argv.slice(2);
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');


const MIXED = "The app's files on this device are of two versions: go online and open the page again";

// The two versions: the built site, and a second one laid out as the build lays it out.
const work = mkdtempSync(join(tmpdir(), 'huruf-versions-'));
const one = join(work, 'one'), two = join(work, 'two'), module = join(work, 'module');
cpSync(SITE, one, { recursive: true });
mkdirSync(module);
const pack = readFileSync(join(SITE, 'pack.bin'));
const pack2 = Buffer.concat([pack, Buffer.alloc(16)]);  // past its files' ends: the same content
writeFileSync(join(work, 'pack.bin'), pack2);
// The module built with the second pack: its digest in place of the first's, and a section
// of its own (custom sections are ignored), so its bytes differ whatever it holds.
const wasm = readFileSync(join(SITE, 'huruf.wasm'));
const name = Buffer.from('huruf-test-version-2');
const wasm2 = Buffer.concat([Buffer.from(wasm.toString('latin1').replaceAll(sha256(pack), sha256(pack2)), 'latin1'),
                             Buffer.from([0, name.length + 1, name.length]), name]);
writeFileSync(join(module, 'huruf.wasm'), wasm2);
copyFileSync(join(SITE, 'huruf.js'), join(module, 'huruf.js'));
const webBuild = join(SITE, '..', 'platform', 'web');
execFileSync(cmake, [`-DSITE=${two}`, `-DPAGE=${join(ROOT, 'platform', 'web', 'page')}`, `-DMODULE_DIR=${module}`,
                     `-DPACK=${join(work, 'pack.bin')}`, `-DPACK_JSON=${join(work, 'none.json')}`,
                     `-DFONTS=${join(webBuild, 'fonts')}`, `-DICONS=${join(webBuild, 'icons')}`,
                     '-P', join(ROOT, 'platform', 'web', 'make_site.cmake')]);
const versions = [{ wasm: sha256(wasm), pack: sha256(pack) }, { wasm: sha256(wasm2), pack: sha256(pack2) }];

// A static server of one of the two folders at a time (and of the second under /two/), which
// can hold the requests for the pack until the test lets them go; each is answered from the
// folder served when it goes.
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.woff2': 'font/woff2' };
const served = { folder: one, hold: false, held: [], busy: 0, quietSince: Date.now() };
const server = createServer(async (request, response) => {
  ++served.busy;
  try {
    let path = decodeURIComponent(new URL(request.url, 'http://here').pathname), folder;
    if (path.startsWith('/two/')) [folder, path] = [two, path.slice(4)];
    if (path.endsWith('/')) path += 'index.html';
    if (served.hold && path === '/pack.bin') await new Promise((resolve) => served.held.push(resolve));
    const body = await readFile(join(folder ?? served.folder, path));
    response.writeHead(200, { 'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream', 'Content-Length': body.length });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  } finally {
    --served.busy;
    served.quietSince = Date.now();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// The page is ready, or says why not.
const settled = (page) =>
  page.waitForFunction(() => (window.huruf && window.huruf.readyMs > 0) || !document.getElementById('notice').hidden,
                       { timeout: 20000 });

// The SHA-256 of the pack the page's module was built with and of the pack it runs; null
// when the page did not start.
async function running(page) {
  await settled(page);
  return page.evaluate(() => (window.huruf.readyMs > 0 ? window.huruf.pair() : null));
}

// The service worker's caches: for each, the versions of the module and the pack it holds.
async function cached(page) {
  const found = await page.evaluate(async () => {
    const hex = async (response) =>
      response ? Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())),
                            (b) => b.toString(16).padStart(2, '0')).join('') : null;
    const out = [];
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      out.push({ key, wasm: await hex(await cache.match('huruf.wasm')), pack: await hex(await cache.match('pack.bin')) });
    }
    return out;
  });
  return found.map((c) => ({ key: c.key, wasm: versions.findIndex((v) => v.wasm === c.wasm),
                             pack: versions.findIndex((v) => v.pack === c.pack) }));
}

// Until the page's service worker has installed or failed to.
const workerSettled = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const worker = registration && registration.installing;
    if (worker) await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state !== 'installing' && resolve()));
  });

async function startOffline(page) {
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  const pair = await running(page);
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  await page.setOfflineMode(false);
  return { pair, notice };
}

function expectMatching(pair, when) {
  expect(pair, `${when}: the page did not start`);
  expect(pair.module === pair.pack, `${when}: the module built with ${pair.module.slice(0, 8)} runs the pack ${pair.pack?.slice(0, 8)}`);
}

const browser = await launchBrowser();
try {
  await check('the site changing while the service worker installs leaves no cache of two versions, and every ' +
              'later start, online and offline, runs a module with its own pack', async () => {
    served.folder = one;
    const page = await (await browser.createBrowserContext()).newPage();
    await page.goto(url, { waitUntil: 'load' });
    expectMatching(await running(page), 'the first start');
    // The worker's fetch of the pack is held; once all else it asked for went out, the site
    // becomes the second version, and the pack goes from it.
    served.hold = true;
    while (served.held.length === 0) await sleep(20);
    while (served.busy > served.held.length || Date.now() - served.quietSince < 300) await sleep(20);
    served.folder = two;
    served.hold = false;
    served.held.splice(0).forEach((release) => release());
    await workerSettled(page);
    await sleep(300);  // activation
    for (const c of await cached(page)) expect(c.wasm === c.pack, `${c.key} holds the module of version ${c.wasm + 1} with the pack of ${c.pack + 1}`);
    await page.reload({ waitUntil: 'load' });
    expectMatching(await running(page), 'online');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await workerSettled(page);
    for (const c of await cached(page)) expect(c.wasm === c.pack, `${c.key} holds the module of version ${c.wasm + 1} with the pack of ${c.pack + 1}`);
    const offline = await startOffline(page);
    expect(offline.pair || offline.notice.includes(MIXED), `offline: the page says "${offline.notice}"`);
    if (offline.pair) expectMatching(offline.pair, 'offline');
    await page.browserContext().close();
  });

  await check("a cache holding one version's module with another's pack (as a worker before left it) is refused " +
              'offline in one line, and online the page runs the site\'s pair and mends the cache for the next start', async () => {
    served.folder = one;
    const page = await (await browser.createBrowserContext()).newPage();
    await page.goto(url, { waitUntil: 'load' });
    await running(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.evaluate(async () => {
      const pack = await (await fetch('two/pack.bin')).arrayBuffer();
      for (const key of await caches.keys())
        await (await caches.open(key)).put('pack.bin', new Response(pack, { headers: { 'Content-Type': 'application/octet-stream' } }));
    });
    const refused = await startOffline(page);
    expect(!refused.pair, 'offline, the page ran the pair of two versions');
    expect(refused.notice.includes(MIXED) && /[\u0600-\u06ff]/.test(refused.notice) && !refused.notice.includes('\n'),
           `offline, the page says "${refused.notice}"`);
    await page.reload({ waitUntil: 'load' });
    const online = await running(page);
    expectMatching(online, 'online');
    expect(online.pack === versions[0].pack, 'online, the page runs a pack the site does not serve');
    for (const c of await cached(page)) expect(c.wasm === 0 && c.pack === 0, `${c.key} still holds versions ${c.wasm + 1} and ${c.pack + 1}`);
    const offline = await startOffline(page);
    expectMatching(offline.pair, 'offline after the repair');
    await page.browserContext().close();
  });
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
finish();
