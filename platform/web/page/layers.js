// Runs of parts drawn together into a bitmap of their own and kept while the same parts
// come again: the cards stacked under the one on top, whose drawing does not change while
// that one is played with. A run is known by its commands and transforms, compared whole.

import { bitmapCanvas, kept, release } from './rasters.js';

// Runs kept past a draw that did not use them.
const KEEP = 4;

export class Layers {
  constructor() {
    this.kept = new Map();  // where the run is -> { key, canvas (an ImageBitmap), used }
    this.frame = 0;
  }

  clear() {
    for (const layer of this.kept.values()) release(layer.canvas);
    this.kept.clear();
  }

  startDraw() {
    ++this.frame;
  }

  endDraw() {
    if (this.kept.size <= KEEP) return;
    for (const [name, layer] of this.kept) {
      if (layer.used === this.frame) continue;
      release(layer.canvas);
      this.kept.delete(name);
    }
  }

  // The bitmap of `members` (part numbers of `parts`, read from the commands `c`) over the
  // canvas rectangle `area`, drawn by `paint(ctx)` when not kept.
  get(c, parts, members, area, paint) {
    const first = members[0], last = members[members.length - 1];
    const name = `${members.length}|${area}|${parts.at[first]}|${parts.end[last]}`;
    let layer = this.kept.get(name);
    if (!layer || !same(layer.key, c, parts, members)) {
      const canvas = bitmapCanvas(area[2] - area[0], area[3] - area[1]);
      paint(canvas.getContext('2d'));
      if (layer) release(layer.canvas);
      layer = { key: keyOf(c, parts, members), canvas: kept(canvas) };
      this.kept.set(name, layer);
    }
    layer.used = this.frame;
    return layer.canvas;
  }
}

// The numbers that make the members' drawing: each one's transform and commands.
function keyOf(c, parts, members) {
  let length = 0;
  for (const p of members) length += 4 + parts.end[p] - parts.at[p];
  const key = new Float64Array(length);
  let at = 0;
  for (const p of members) {
    key.set(parts.transform.subarray(4 * p, 4 * p + 4), at);
    key.set(c.subarray(parts.at[p], parts.end[p]), at + 4);
    at += 4 + parts.end[p] - parts.at[p];
  }
  return key;
}

function same(key, c, parts, members) {
  const t = parts.transform;
  let at = 0;
  for (const p of members) {
    const i = parts.at[p], n = parts.end[p] - i;
    if (at + 4 + n > key.length) return false;
    for (let q = 0; q < 4; ++q) if (key[at + q] !== t[4 * p + q]) return false;
    at += 4;
    for (let q = 0; q < n; ++q) if (key[at + q] !== c[i + q]) return false;
    at += n;
  }
  return at === key.length;
}
