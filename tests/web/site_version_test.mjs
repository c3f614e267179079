// The web app's module and pack in headless Chromium, when the site changes under the
// service worker: every start, online and offline, runs a module with the pack it was built
// with, or says in one line that it cannot; and an update moves only the parts that changed.
// The site is served from a folder the test swaps for a second version (one later part of the
// pack rewritten: the same files, bytes after its end; the first part naming it anew, and a
// module built with that first part), laid out by the build's own make_site.cmake. One case a
// line of output; the last line counts them.
//
//     node site_version_test.mjs CMAKE

import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';
import { check, expect, finish, launchBrowser, ROOT, SITE, sleep } from './browser.js';

const [cmake = 'cmake'] = process.argv.slice(2);
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const partName = (bytes) => `parts/${sha256(bytes).slice(0, 16)}.bin`;

const MIXED = "The app's files on this device are of two versions: go online and open the page again";

// A pack blob's files ("HURUFPAK", the count, per file its path, offset and size), and one
// written from files (sorted, each on a 16-byte boundary).
function readBlob(blob) {
  const files = new Map();
  let at = 12;
  for (let i = 0, n = blob.readUInt32LE(8); i < n; ++i) {
    const length = blob.readUInt32LE(at), path = blob.subarray(at + 4, at + 4 + length).toString();
    at += 4 + length;
    const offset = Number(blob.readBigUInt64LE(at)), size = Number(blob.readBigUInt64LE(at + 8));
    at += 16;
    files.set(path, blob.subarray(offset, offset + size));
  }
  return files;
}
function writeBlob(files) {
  const entries = [...files].sort(([a], [b]) => (a < b ? -1 : 1)), align = (n) => Math.ceil(n / 16) * 16;
  let offset = align(12 + entries.reduce((sum, [p]) => sum + 4 + Buffer.byteLength(p) + 16, 0));
  const head = [Buffer.from('HURUFPAK'), Buffer.alloc(4)], bodies = [];
  head[1].writeUInt32LE(entries.length);
  for (const [path, data] of entries) {
    const entry = Buffer.alloc(4 + Buffer.byteLength(path) + 16);
    entry.writeUInt32LE(Buffer.byteLength(path));
    entry.write(path, 4);
    entry.writeBigUInt64LE(BigInt(offset), 4 + Buffer.byteLength(path));
    entry.writeBigUInt64LE(BigInt(data.length), 12 + Buffer.byteLength(path));
    head.push(entry);
    bodies.push([offset, data]);
    offset = align(offset + data.length);
  }
  let out = Buffer.concat(head);
  for (const [place, data] of bodies) out = Buffer.concat([out, Buffer.alloc(place - out.length), data]);
  return out;
}

// The two versions: the built site, and a second one laid out as the build lays it out.
const work = mkdtempSync(join(tmpdir(), 'huruf-versions-'));
const one = join(work, 'one'), two = join(work, 'two'), module = join(work, 'module'), parts2 = join(work, 'parts2');
cpSync(SITE, one, { recursive: true });
mkdirSync(module);
const first1 = readFileSync(join(SITE, 'index.html'), 'utf8').match(/name: '(parts\/[0-9a-f]+\.bin)'/)[1];
const firstBytes1 = readFileSync(join(SITE, first1));
const later = readdirSync(join(SITE, 'parts')).map((f) => 'parts/' + f).filter((f) => f !== first1);
// The part changed: the one the first part's table names last.
const firstFiles = readBlob(firstBytes1);
const table = inflateSync(firstFiles.get('parts.txt.z')).toString();
const changed = table.split('\n').filter((l) => l.startsWith('part\t')).pop().split('\t')[1];
const changedBytes2 = Buffer.concat([readFileSync(join(SITE, changed)), Buffer.alloc(16)]);
const changed2 = partName(changedBytes2);
cpSync(join(SITE, 'parts'), join(parts2, 'parts'), { recursive: true });
rmSync(join(parts2, changed));
rmSync(join(parts2, first1));
writeFileSync(join(parts2, changed2), changedBytes2);
firstFiles.set('parts.txt.z', deflateSync(table.replace(`${changed}\t${sha256(readFileSync(join(SITE, changed)))}`,
                                                      `${changed2}\t${sha256(changedBytes2)}`)));
const firstBytes2 = writeBlob(firstFiles);
const first2 = partName(firstBytes2);
writeFileSync(join(parts2, first2), firstBytes2);
writeFileSync(join(parts2, 'first.txt'), first2);
// The module built with the second pack: its digest in place of the first's, and a section
// of its own (custom sections are ignored), so its bytes differ whatever it holds.
const wasm = readFileSync(join(SITE, 'huruf.wasm'));
const name = Buffer.from('huruf-test-version-2');
const wasm2 = Buffer.concat([Buffer.from(wasm.toString('latin1').replaceAll(sha256(firstBytes1), sha256(firstBytes2)), 'latin1'),
                             Buffer.from([0, name.length + 1, name.length]), name]);
writeFileSync(join(module, 'huruf.wasm'), wasm2);
copyFileSync(join(SITE, 'huruf.js'), join(module, 'huruf.js'));
const webBuild = join(SITE, '..', 'platform', 'web');
execFileSync(cmake, [`-DSITE=${two}`, `-DPAGE=${join(ROOT, 'platform', 'web', 'page')}`, `-DMODULE_DIR=${module}`,
                     `-DPARTS=${parts2}`, `-DPACK_JSON=${join(work, 'none.json')}`,
                     `-DFONTS=${join(webBuild, 'fonts')}`, `-DICONS=${join(webBuild, 'icons')}`,
                     '-P', join(ROOT, 'platform', 'web', 'make_site.cmake')]);
const versions = [{ wasm: sha256(wasm), pack: sha256(firstBytes1), first: first1 },
                  { wasm: sha256(wasm2), pack: sha256(firstBytes2), first: first2 }];

// A static server of one of the two folders at a time (and of the second under /two/), which
// can hold the requests for the pack's parts until the test lets them go; each is answered
// from the folder served when it goes. The paths it answered with a body are logged.
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.woff2': 'font/woff2' };
const served = { folder: one, hold: false, held: [], busy: 0, quietSince: Date.now(), log: [] };
const server = createServer(async (request, response) => {
  ++served.busy;
  try {
    let path = decodeURIComponent(new URL(request.url, 'http://here').pathname), folder;
    if (path.startsWith('/two/')) [folder, path] = [two, path.slice(4)];
    if (path.endsWith('/')) path += 'index.html';
    if (served.hold && path.startsWith('/parts/')) await new Promise((resolve) => served.held.push(resolve));
    const body = await readFile(join(folder ?? served.folder, path));
    served.log.push(path);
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
  const found = await page.evaluate(async (firsts) => {
    const hex = async (response) =>
      response ? Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())),
                            (b) => b.toString(16).padStart(2, '0')).join('') : null;
    const out = [];
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      out.push({ key, wasm: await hex(await cache.match('huruf.wasm')),
                 packs: [await hex(await cache.match(firsts[0])), await hex(await cache.match(firsts[1]))] });
    }
    return out;
  }, versions.map((v) => v.first));
  // The version of the first part a cache holds: the one it holds with its own bytes.
  return found.map((c) => ({ key: c.key, wasm: versions.findIndex((v) => v.wasm === c.wasm),
                             pack: versions.findIndex((v, i) => v.pack === c.packs[i]) }));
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
    await page.evaluate(async (from, to) => {
      const pack = await (await fetch('two/' + from)).arrayBuffer();
      for (const key of await caches.keys())
        await (await caches.open(key)).put(to, new Response(pack, { headers: { 'Content-Type': 'application/octet-stream' } }));
    }, first2, first1);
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

  await check('an update moves only the parts that changed: the next start runs the new version, complete ' +
              'offline, having fetched of the pack only its first part and the part rewritten', async () => {
    served.folder = one;
    const context = await browser.createBrowserContext();
    let page = await context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    expectMatching(await running(page), 'the first visit');
    await page.waitForFunction(() => window.huruf.offlineComplete(), { timeout: 60000 });
    served.log.length = 0;
    served.folder = two;
    // The open page finds the new worker, which installs beside it; the next start is the new version's.
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await workerSettled(page);
    await page.close();
    await sleep(500);
    page = await context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    const pair = await running(page);
    expectMatching(pair, 'after the update');
    expect(pair.pack === versions[1].pack, 'after the update, the page runs the old version');
    await page.waitForFunction(() => window.huruf.offlineComplete() && window.huruf.partsArrived().every(Boolean),
                               { timeout: 60000 });
    const parts = served.log.filter((p) => p.startsWith('/parts/')).map((p) => p.slice(1)).sort();
    expect(JSON.stringify(parts) === JSON.stringify([changed2, first2].sort()), `the update fetched ${parts.join(', ')}`);
    const offline = await startOffline(page);
    expectMatching(offline.pair, 'offline after the update');
    expect(offline.pair.pack === versions[1].pack, 'offline after the update, the page runs the old version');
    await context.close();
  });
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
finish();
