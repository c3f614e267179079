// The grown-ups' corner as a parent sees it on a phone lying (844 x 390, pixel ratio 2) in
// headless Chromium, with a record in place: a child who knows a dozen letters' sounds and
// a few short vowels, mixes up ب ت ث and ح خ, and practised most days of two weeks, and a
// second child. Writes the map side and the keeping side (after an export) as PNG pictures.
//
//     node corner_picture.mjs MAP.png KEEPING.png

import { createHash } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { launchBrowser, SITE, sleep, startServer } from './browser.js';
import zlib from 'node:zlib';

const [mapPicture, keepingPicture] = process.argv.slice(2);

// The record's file as the app writes it (record_format.h): a format line, the body's
// CRC-32 and length, the body.
function recordFile(today) {
  const units = [];
  const unit = (letter, aspect, box, right, wrong) => units.push([letter * 6 + aspect, box, right, wrong, today - 1, today + 2]);
  for (let letter = 0; letter < 12; ++letter) unit(letter, 0, 3 + (letter % 2), 4, letter % 3);
  for (let letter = 12; letter < 16; ++letter) unit(letter, 0, 1, 2, 2);
  for (let letter = 0; letter < 6; ++letter) unit(letter, 2, 3, 3, 0);
  for (let letter = 6; letter < 9; ++letter) unit(letter, 2, 1, 1, 1);
  const practice = [];
  const minutes = [6, 0, 9, 12, 8, 0, 0, 14, 11, 7, 10, 0, 13, 9];
  minutes.forEach((m, i) => { if (m) practice.push([today - 13 + i, m * 60000]); });
  const child = (picture, extra) => ({ picture, units: extra ? units : [], confusions: extra ? [[1, 2, 5], [2, 3, 3], [5, 6, 2], [4, 5, 1]] : [],
                                        answers: [], lessons: {}, practice: extra ? practice : [] });
  const body = JSON.stringify({ children: [child(0, true), child(2, false)] });
  const crc = (zlib.crc32(Buffer.from(body)) >>> 0).toString(16).padStart(8, '0');
  return Buffer.from(`huruf-record 1\n${crc} ${Buffer.byteLength(body)}\n${body}`);
}

const site = await startServer('site-server', ['--folder', SITE]);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2 });
  await page.goto(site.url + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0);
  const today = await page.evaluate(() => Math.floor((Date.now() - new Date().getTimezoneOffset() * 60000) / 86400000));
  await page.evaluate((bytes) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('huruf-keeping', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('record');
    opening.onsuccess = () => {
      const tx = opening.result.transaction('record', 'readwrite');
      tx.objectStore('record').put(new Uint8Array(bytes).buffer, 'record');
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    };
  }), [...recordFile(today)]);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.huruf && window.huruf.readyMs > 0 && window.huruf.answers);
  await page.mouse.click(422, 195);
  await page.waitForFunction(() => window.huruf.started());
  await sleep(500);
  // The children's pictures come first: the first child's, at the right.
  const [cx, cy] = await page.evaluate(() => window.huruf.pagePoint(1500 - 470, 400));
  await page.mouse.click(cx, cy);
  await page.evaluate(() => window.huruf.keepingSide());
  const [tx, ty] = await page.evaluate(() => window.huruf.pagePoint(162, 60));
  await page.mouse.click(tx, ty);  // the tab: the map side
  await sleep(300);
  writeFileSync(mapPicture, await page.screenshot());
  await page.mouse.click(tx, ty);
  const [ex, ey] = await page.evaluate(() => window.huruf.pagePoint(1095, 516));
  await page.mouse.click(ex, ey);  // an export: its line says where it went
  await sleep(300);
  writeFileSync(keepingPicture, await page.screenshot());
} finally {
  await browser.close();
  site.stop();
}
