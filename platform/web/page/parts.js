// The drawing commands read into a table of parts, one per shape, text or picture: where its
// numbers are, the transform it is drawn with, its extent in canvas pixels and, for an opaque
// fill, a rectangle of canvas pixels it surely covers whole. From it the drawer learns what
// changed between two frames and what needs no drawing: a part under opaque fills drawn
// after it (their pixels are the fill's whatever is below).

// The opcodes of platform/web/command_buffer.h.
export const Op = { Item: 1, Rect: 2, Ellipse: 3, Polygon: 4, Text: 5, Image: 6, Bitmap: 7,
                    OverlayBox: 8, OverlayDisc: 9, OverlayText: 10 };
// How far past its outline antialiasing may touch pixels, in canvas pixels.
const EDGE = 1;
// A partly covered part is clipped when the cover takes at least this share of it.
const CLIP_SHARE = 0.5;
// Opaque rectangles looked at per frame: the topmost ones, enough for a screen of cards.
const MAX_COVERS = 32;
// Covers the background is filled around: the largest few.
const MAX_BACKGROUND_HOLES = 8;
const INSET_45 = 1 - Math.SQRT1_2;  // how far a rounded corner's arc is inside its box at 45°

export class Parts {
  static Drawn = 0;
  static Hidden = 1;
  static Clipped = 2;

  constructor() {
    this.count = 0;
    this.bitmaps = 0;  // bitmaps on show (with their pictures)
    this.grow(256);
  }

  grow(capacity) {
    const old = this;
    const copy = (Type, n, from) => {
      const a = new Type(n);
      if (from) a.set(from.subarray(0, Math.min(from.length, n)));
      return a;
    };
    this.capacity = capacity;
    this.at = copy(Int32Array, capacity, old.at);
    this.end = copy(Int32Array, capacity, old.end);
    this.transform = copy(Float64Array, 4 * capacity, old.transform);  // a d e f
    this.box = copy(Float64Array, 4 * capacity, old.box);              // left top right bottom
    this.cover = copy(Float64Array, 4 * capacity, old.cover);          // opaque inside, or empty
    this.state = new Uint8Array(capacity);
    this.group = new Int32Array(capacity);
  }

  copyFrom(other) {
    if (this.capacity < other.count) this.grow(other.capacity);
    const n = other.count;
    this.count = n;
    this.at.set(other.at.subarray(0, n));
    this.end.set(other.end.subarray(0, n));
    this.transform.set(other.transform.subarray(0, 4 * n));
    this.box.set(other.box.subarray(0, 4 * n));
  }

  // Reads the commands `c` for a stage fitted at `fit`.
  read(c, fit, pictures) {
    this.count = 0;
    this.bitmaps = 0;
    let a = fit.scale, d = fit.scale, e = fit.x, f = fit.y;
    for (let i = 0; i < c.length;) {
      const op = c[i];
      let next;
      switch (op) {
        case Op.Item:
          a = fit.scale * c[i + 3];
          d = fit.scale * c[i + 4];
          e = fit.x + fit.scale * c[i + 1];
          f = fit.y + fit.scale * c[i + 2];
          i += 5;
          continue;
        case Op.Rect: next = i + 9; break;
        case Op.Ellipse: next = i + 8; break;
        case Op.Polygon: next = i + 5 + 2 * c[i + 1]; break;
        case Op.Text: next = i + 10 + 5 * c[i + 9]; break;
        case Op.Image: next = i + 14; break;
        case Op.Bitmap:
          next = i + 14;
          if (pictures.bitmap(c[i + 1])) ++this.bitmaps;
          break;
        case Op.OverlayBox: case Op.OverlayDisc: case Op.OverlayText:
          // In stage coordinates.
          a = d = fit.scale;
          e = fit.x;
          f = fit.y;
          next = i + (op === Op.OverlayDisc ? 6 : 8);
          break;
        default:
          return;  // an unknown command: the rest cannot be read
      }
      if (next > c.length) return;
      this.add(c, i, next, a, d, e, f);
      i = next;
    }
  }

  add(c, i, next, a, d, e, f) {
    if (this.count === this.capacity) this.grow(this.capacity * 2);
    const p = this.count++, k = 4 * p;
    this.at[p] = i;
    this.end[p] = next;
    const t = this.transform;
    t[k] = a, t[k + 1] = d, t[k + 2] = e, t[k + 3] = f;
    // The part's box in its own coordinates, how far its stroke reaches out of it, and
    // its opaque fill's insets across and down (negative: none).
    let x = c[i + 1], y = c[i + 2], w = c[i + 3], h = c[i + 4], out = 0, inset = -1, insetY = -1;
    switch (c[i]) {
      case Op.Rect:
        out = c[i + 7] && c[i + 8] > 0 ? c[i + 8] / 2 : 0;
        if ((c[i + 6] & 255) === 255)
          inset = INSET_45 * Math.max(0, Math.min(c[i + 5], Math.abs(w) / 2, Math.abs(h) / 2));
        break;
      case Op.Ellipse:
        out = c[i + 6] && c[i + 7] > 0 ? c[i + 7] / 2 : 0;
        if ((c[i + 5] & 255) === 255) inset = INSET_45 * Math.abs(w) / 2, insetY = INSET_45 * Math.abs(h) / 2;
        break;
      case Op.Polygon: {
        const n = c[i + 1];
        let l = Infinity, tp = Infinity, r = -Infinity, b = -Infinity;
        for (let q = 0; q < n; ++q) {
          const px = c[i + 5 + 2 * q], py = c[i + 6 + 2 * q];
          l = Math.min(l, px), r = Math.max(r, px), tp = Math.min(tp, py), b = Math.max(b, py);
        }
        x = l, y = tp, w = r - l, h = b - tp;
        out = c[i + 3] && c[i + 4] > 0 ? c[i + 4] / 2 : 0;
        break;
      }
      case Op.Image: case Op.Bitmap:
        x = c[i + 2], y = c[i + 3], w = c[i + 4], h = c[i + 5];
        break;
      case Op.OverlayBox:
        out = c[i + 7] > 0 ? c[i + 7] / 2 : 0;
        inset = 0;  // overlay boxes are filled opaque
        break;
    }
    const box = this.box;
    if (!(Number.isFinite(x) && Number.isFinite(y) && Number.isFinite(w) && Number.isFinite(h))) {
      box[k] = box[k + 1] = box[k + 2] = box[k + 3] = 0;
      this.cover[k] = this.cover[k + 2] = 0;
      return;
    }
    const left = Math.min(x, x + w), right = Math.max(x, x + w), top = Math.min(y, y + h), bottom = Math.max(y, y + h);
    const sx = Math.abs(a), sy = Math.abs(d), cx = a * (left + right) / 2 + e, cy = d * (top + bottom) / 2 + f;
    const hw = sx * (right - left) / 2, hh = sy * (bottom - top) / 2;
    box[k] = cx - hw - sx * out - EDGE;
    box[k + 1] = cy - hh - sy * out - EDGE;
    box[k + 2] = cx + hw + sx * out + EDGE;
    box[k + 3] = cy + hh + sy * out + EDGE;
    const cover = this.cover;
    cover[k] = cover[k + 2] = 0;
    if (insetY < 0) insetY = inset;
    if (inset >= 0) {
      const l = Math.ceil(cx - hw + sx * inset + EDGE), r = Math.floor(cx + hw - sx * inset - EDGE);
      const tp = Math.ceil(cy - hh + sy * insetY + EDGE), b = Math.floor(cy + hh - sy * insetY - EDGE);
      if (l < r && tp < b) cover[k] = l, cover[k + 1] = tp, cover[k + 2] = r, cover[k + 3] = b;
    }
  }

  // Narrows part `p`'s extent to the box [left, top, right, bottom] of its own coordinates
  // (null: it draws nothing).
  narrow(p, inside) {
    const k = 4 * p, box = this.box;
    if (!inside) {
      box[k] = box[k + 1] = box[k + 2] = box[k + 3] = 0;
      return;
    }
    const t = this.transform, a = t[k], d = t[k + 1], e = t[k + 2], f = t[k + 3];
    const x0 = a * inside[0] + e, x1 = a * inside[2] + e, y0 = d * inside[1] + f, y1 = d * inside[3] + f;
    box[k] = Math.max(box[k], Math.min(x0, x1) - EDGE), box[k + 2] = Math.min(box[k + 2], Math.max(x0, x1) + EDGE);
    box[k + 1] = Math.max(box[k + 1], Math.min(y0, y1) - EDGE), box[k + 3] = Math.min(box[k + 3], Math.max(y0, y1) + EDGE);
  }

  // The canvas box where the parts differ from `last`'s (read from `lastCommands`): empty
  // ([Infinity, ...]) when none do, null when they are not the same list of parts.
  changedSince(last, c, lastCommands) {
    if (last.count !== this.count) return null;
    const box = [Infinity, Infinity, -Infinity, -Infinity];
    const add = (parts, k) => {
      const b = parts.box;
      box[0] = Math.min(box[0], b[k]), box[1] = Math.min(box[1], b[k + 1]);
      box[2] = Math.max(box[2], b[k + 2]), box[3] = Math.max(box[3], b[k + 3]);
    };
    for (let p = 0; p < this.count; ++p) {
      const i = this.at[p], j = last.at[p], n = this.end[p] - i, k = 4 * p;
      let same = n === last.end[p] - j && c[i] === lastCommands[j];
      for (let q = 0; same && q < 4; ++q) same = this.transform[k + q] === last.transform[k + q];
      for (let q = 1; same && q < n; ++q) same = c[i + q] === lastCommands[j + q];
      if (!same) {
        add(this, k);
        add(last, k);
      }
    }
    return box;
  }

  // Decides for each part whether it is drawn, hidden or clipped, for drawing the canvas
  // rectangle `area` of which the stage takes `stage` (both [left, top, right, bottom]).
  plan(stage, area) {
    const L = Math.max(stage[0], area[0]), T = Math.max(stage[1], area[1]);
    const R = Math.min(stage[2], area[2]), B = Math.min(stage[3], area[3]);
    const covers = [];  // [left, top, right, bottom, part], topmost first
    const { box, cover, state } = this;
    this.holes = [];    // per clipped part: the cover clipped away
    for (let p = this.count - 1; p >= 0; --p) {
      const k = 4 * p;
      const l = Math.max(L, box[k]), t = Math.max(T, box[k + 1]), r = Math.min(R, box[k + 2]), b = Math.min(B, box[k + 3]);
      if (!(l < r && t < b)) {
        state[p] = Parts.Hidden;
        continue;
      }
      state[p] = Parts.Drawn;
      const area = (r - l) * (b - t);
      let best = null, bestShare = CLIP_SHARE;
      for (const o of covers) {
        if (o[0] <= l && o[1] <= t && o[2] >= r && o[3] >= b) {
          state[p] = Parts.Hidden;
          break;
        }
        const w = Math.min(r, o[2]) - Math.max(l, o[0]), h = Math.min(b, o[3]) - Math.max(t, o[1]);
        if (w > 0 && h > 0 && (w * h) / area >= bestShare) best = o, bestShare = (w * h) / area;
      }
      if (state[p] === Parts.Hidden) continue;
      if (best) {
        state[p] = Parts.Clipped;
        this.holes[p] = best;
      }
      if (cover[k] < cover[k + 2] && covers.length < MAX_COVERS) {
        const o = [Math.max(L, cover[k]), Math.max(T, cover[k + 1]), Math.min(R, cover[k + 2]), Math.min(B, cover[k + 3]), p];
        if (o[0] < o[2] && o[1] < o[3] && !covers.some((q) => q[0] <= o[0] && q[1] <= o[1] && q[2] >= o[2] && q[3] >= o[3]))
          covers.push(o);
      }
    }
    this.covers = covers;
    this.groupClipped();
  }

  // The rectangles of `area` (whole pixels) that the largest covers, not overlapping, leave:
  // where the background is to be seen.
  background(area) {
    const picked = [];
    for (const o of [...this.covers].sort((x, y) => (y[2] - y[0]) * (y[3] - y[1]) - (x[2] - x[0]) * (x[3] - x[1]))) {
      if (picked.length === MAX_BACKGROUND_HOLES) break;
      if (!picked.some((q) => meet(q, o))) picked.push(o);
    }
    return uncovered(area, picked);
  }

  // Clipped parts one after another share one clip (the canvas less all their holes) when
  // every hole is drawn after all of them and the holes do not overlap.
  groupClipped() {
    this.groups = [];
    let current = null;
    for (let p = 0; p < this.count; ++p) {
      const s = this.state[p];
      if (s === Parts.Hidden) continue;
      if (s === Parts.Drawn) {
        current = null;
        continue;
      }
      const hole = this.holes[p];
      const fits = current && current.firstCover > p &&
        current.holes.every((q) => q === hole || q[2] <= hole[0] || q[0] >= hole[2] || q[3] <= hole[1] || q[1] >= hole[3]);
      if (!fits) {
        current = { holes: [], members: [], firstCover: Infinity };
        this.groups.push(current);
      }
      current.members.push(p);
      if (!current.holes.includes(hole)) current.holes.push(hole);
      current.firstCover = Math.min(current.firstCover, hole[4]);
      this.group[p] = this.groups.length - 1;
    }
  }

  // Group `g`'s extent in whole canvas pixels [left, top, right, bottom] within `bounds`,
  // and the rectangles of it to be seen: around each hole, what its parts cover less the
  // holes (the group's whole extent less them when those overlap: nothing is copied twice).
  groupArea(g, bounds) {
    const { box } = this, group = this.groups[g];
    const extentOf = (members) => {
      let l = Infinity, t = Infinity, r = -Infinity, b = -Infinity;
      for (const p of members) {
        const k = 4 * p;
        l = Math.min(l, box[k]), t = Math.min(t, box[k + 1]), r = Math.max(r, box[k + 2]), b = Math.max(b, box[k + 3]);
      }
      return [Math.max(bounds[0], Math.floor(l)), Math.max(bounds[1], Math.floor(t)),
              Math.min(bounds[2], Math.ceil(r)), Math.min(bounds[3], Math.ceil(b))];
    };
    const area = extentOf(group.members);
    const around = group.holes.map((hole) => extentOf(group.members.filter((p) => this.holes[p] === hole)));
    const apart = around.every((x, i) => around.every((y, j) => j <= i || !meet(x, y)));
    const pieces = apart ? around.flatMap((a) => uncovered(a, group.holes)) : uncovered(area, group.holes);
    return { area, pieces };
  }
}

const meet = (x, y) => x[0] < y[2] && y[0] < x[2] && x[1] < y[3] && y[1] < x[3];

// The rectangle `area` less the rectangles `holes` (whole pixels, not overlapping each
// other), as rectangles: strips between the holes' tops and bottoms, cut at their sides.
export function uncovered(area, holes) {
  const [L, T, R, B] = area;
  if (!(L < R && T < B)) return [];
  const inside = holes.map((h) => [Math.max(L, h[0]), Math.max(T, h[1]), Math.min(R, h[2]), Math.min(B, h[3])])
    .filter((h) => h[0] < h[2] && h[1] < h[3]).sort((x, y) => x[0] - y[0]);
  const ys = [...new Set([T, B, ...inside.flatMap((h) => [h[1], h[3]])])].sort((x, y) => x - y);
  const pieces = [];
  for (let s = 0; s + 1 < ys.length; ++s) {
    const top = ys[s], bottom = ys[s + 1];
    let x = L;
    for (const h of inside) {
      if (h[1] >= bottom || h[3] <= top) continue;
      if (h[0] > x) pieces.push([x, top, h[0], bottom]);
      x = Math.max(x, h[2]);
    }
    if (x < R) pieces.push([x, top, R, bottom]);
  }
  return pieces;
}
