// Draws the module's command buffer (platform/web/command_buffer.h) on the canvas: the stage
// fitted into the canvas with bands, every item bottom first, then the test advert on show.
//
// The canvas keeps its pixels between frames, so a frame redraws only the part of it where
// commands changed (the whole when most of it did). Before drawing, the commands are read
// into a table of parts (one per shape, text or picture) with their extents in canvas
// pixels; walking it top first, a part wholly under an opaque fill drawn after it is left
// out (those pixels are the fill's whatever is below), and parts mostly under such fills,
// one after another, are drawn together into a bitmap kept while they stay the same, copied
// only where the fills leave them to be seen: a stack of cards costs its top card. Texts and
// pictures are drawn once into bitmaps of their own at the canvas's scale, copied after.

import { Layers } from './layers.js';
import { Op, Parts } from './parts.js';
import { Rasters } from './rasters.js';
import { drawLayout, inkBox, layOut } from './text.js';

const TAU = Math.PI * 2;
// Past this share of the canvas a partial redraw costs about as much as a whole one.
const FULL_REDRAW_SHARE = 0.5;
// How far past the ink the browser measures a letter's pixels may reach, in a text's units.
const INK_MARGIN = 1;

const alphaOf = (rgba) => rgba & 255;

// How strokes end and join, and how pictures are scaled, on a context drawn into.
function setDrawingStyles(ctx) {
  ctx.lineJoin = 'round';
  ctx.lineCap = 'round';
  ctx.miterLimit = 10;
  ctx.imageSmoothingQuality = 'high';
}

// Adds the outline of a box with rounded corners grown by `grow` on every side (shrunk when
// negative), its corners' radius grown alike: a stroke is the ring between the outline grown
// and shrunk by half its width, as the window draws it, filled at a fraction of the cost of
// stroking.
function addRoundedRect(ctx, x, y, w, h, radius, grow) {
  const left = Math.min(x, x + w) - grow, top = Math.min(y, y + h) - grow;
  w = Math.abs(w) + 2 * grow;
  h = Math.abs(h) + 2 * grow;
  if (!(w > 0 && h > 0)) return;
  const r = Math.max(0, Math.min(radius > 0 ? radius + grow : 0, w / 2, h / 2));
  if (r > 0) ctx.roundRect(left, top, w, h, r);
  else ctx.rect(left, top, w, h);
}

function addEllipse(ctx, x, y, w, h, grow) {
  const rx = Math.abs(w) / 2 + grow, ry = Math.abs(h) / 2 + grow, cx = x + w / 2, cy = y + h / 2;
  if (!(rx > 0 && ry > 0)) return;
  ctx.moveTo(cx + rx, cy);
  ctx.ellipse(cx, cy, rx, ry, 0, 0, TAU);
}

// The colour of the bands beside the stage: its background (0xRRGGBBAA) over black.
export function bandColour(rgba) {
  const a = (rgba & 255) / 255, part = (shift) => Math.round(((rgba >>> shift) & 255) * a);
  return `rgb(${part(24)},${part(16)},${part(8)})`;
}

export class Drawer {
  // `module` is the Emscripten module; `pictures` gives drawable pictures by command ids.
  constructor(canvas, module, pictures) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.module = module;
    this.pictures = pictures;
    this.texts = [];      // decoded texts by index
    this.layouts = new Map();
    this.colours = new Map();  // 0xRRGGBBAA -> CSS colour
    this.parts = new Parts();
    this.rasters = new Rasters();
    this.layers = new Layers();
    this.origin = [0, 0];  // of the bitmap drawn into, in canvas pixels
    this.draws = 0;
    this.bitmapsDrawn = 0;
    this.last = null;     // what the canvas shows: { commands, fit, width, height, background, draws }
  }

  // The next draw redraws the whole canvas; with `forget`, texts and pictures are laid out
  // and scaled again too.
  invalidate(forget = false) {
    if (this.last) this.last.stale = true;
    if (forget) {
      this.last = null;
      this.layouts.clear();
      this.rasters.clear();
      this.layers.clear();
    }
  }

  css(rgba) {
    let colour = this.colours.get(rgba);
    if (colour === undefined) {
      const r = (rgba >>> 24) & 255, g = (rgba >>> 16) & 255, b = (rgba >>> 8) & 255, a = rgba & 255;
      colour = `rgba(${r},${g},${b},${a / 255})`;
      if (this.colours.size > 4096) this.colours.clear();
      this.colours.set(rgba, colour);
    }
    return colour;
  }

  text(index) {
    while (this.texts.length <= index) {
      const i = this.texts.length;
      const ptr = this.module._huruf_text(i), len = this.module._huruf_text_length(i);
      this.texts.push(new TextDecoder().decode(this.module.HEAPU8.subarray(ptr, ptr + len)));
    }
    return this.texts[index];
  }

  layout(textIndex, w, h, size) {
    const key = `${textIndex}|${w}|${h}|${size}`;
    let layout = this.layouts.get(key);
    if (!layout) {
      if (this.layouts.size > 2000) this.layouts.clear();
      layout = layOut(this.ctx, this.text(textIndex), w, h, size);
      this.layouts.set(key, layout);
    }
    return layout;
  }

  // Draws the picture; `fit` is {scale, x, y} in device pixels, `background` 0xRRGGBBAA.
  draw(fit, stageWidth, stageHeight, background) {
    const m = this.module, ctx = this.ctx;
    const count = m._huruf_command_count();
    const c = new Float64Array(m.HEAPF64.buffer, m._huruf_commands(), count);
    const stage = [fit.x, fit.y, fit.x + fit.scale * stageWidth, fit.y + fit.scale * stageHeight];
    const parts = this.parts, whole = [0, 0, this.canvas.width, this.canvas.height];
    // The same commands as last time keep their table and its plan.
    const same = this.samePicture(c, fit, background);
    if (!same) {
      parts.read(c, fit, this.pictures);
      this.bitmapsDrawn = parts.bitmaps;
      this.narrowTexts(c);
    }
    const damage = same ? (this.last.stale || this.last.draws !== this.draws ? null : [0, 0, 0, 0])
                        : this.damage(c, fit, background);
    if (damage && damage[0] >= damage[2]) {
      ++this.draws;  // the same picture: nothing to paint
      this.remember(c, fit, background, same);
      return;
    }
    // The part of the canvas redrawn, in whole pixels: the damage, or the whole canvas.
    const area = damage ?? whole;
    if (!same) parts.plan(stage, whole);

    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (damage) {
      ctx.beginPath();
      ctx.rect(area[0], area[1], area[2] - area[0], area[3] - area[1]);
      ctx.clip();
    }
    // The bands around the stage, in the colour its empty background shows: a translucent
    // one shows over black, which is left under the stage. The stage itself is filled with
    // its background below.
    if ((background & 255) !== 255) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, whole[2], whole[3]);
    }
    if (stage[0] > 0 || stage[1] > 0 || stage[2] < whole[2] || stage[3] < whole[3]) {
      ctx.fillStyle = bandColour(background);
      ctx.beginPath();
      ctx.rect(0, 0, whole[2], whole[3]);
      ctx.rect(Math.ceil(stage[0]), Math.ceil(stage[1]), Math.floor(stage[2]) - Math.ceil(stage[0]),
               Math.floor(stage[3]) - Math.ceil(stage[1]));
      ctx.fill('evenodd');
    }
    ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
    ctx.beginPath();
    ctx.rect(0, 0, stageWidth, stageHeight);
    ctx.clip();
    // The background, but where opaque fills will cover it.
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = this.css(background);
    const stagePixels = [Math.max(0, Math.floor(stage[0])), Math.max(0, Math.floor(stage[1])),
                         Math.min(whole[2], Math.ceil(stage[2])), Math.min(whole[3], Math.ceil(stage[3]))];
    for (const [l, t, r, b] of parts.background(stagePixels)) ctx.fillRect(l, t, r - l, b - t);
    setDrawingStyles(ctx);
    this.rasters.startDraw(whole[2] * whole[3]);
    this.layers.startDraw();
    const box = parts.box;
    let fill = '', group = -1;
    for (let p = 0; p < parts.count; ++p) {
      const state = parts.state[p], k = 4 * p;
      if (state === Parts.Hidden) continue;
      if (state === Parts.Clipped) {
        if (parts.group[p] !== group) {
          group = parts.group[p];
          this.drawGroup(ctx, c, group, whole);
          fill = '';
        }
        continue;
      }
      if (damage && !(box[k] < area[2] && box[k + 2] > area[0] && box[k + 1] < area[3] && box[k + 3] > area[1])) continue;
      fill = this.drawPart(ctx, c, p, fill);
    }
    this.layers.endDraw();
    this.rasters.endDraw();
    ctx.restore();
    ++this.draws;
    this.remember(c, fit, background, same);
  }

  // Whether the commands `c` are the last draw's, drawn alike.
  samePicture(c, fit, background) {
    const last = this.last, canvas = this.canvas;
    if (!last || last.length !== c.length || last.width !== canvas.width || last.height !== canvas.height ||
        last.background !== background || last.fit.scale !== fit.scale || last.fit.x !== fit.x || last.fit.y !== fit.y)
      return false;
    const commands = last.commands;
    for (let i = 0; i < c.length; ++i) if (commands[i] !== c[i]) return false;
    return true;
  }

  // The canvas rectangle [left, top, right, bottom] that changed since the last draw (empty
  // when none), or null when the whole canvas is to be drawn.
  damage(c, fit, background) {
    const last = this.last, canvas = this.canvas;
    if (!last || last.stale || last.draws !== this.draws || last.width !== canvas.width || last.height !== canvas.height ||
        last.background !== background || last.fit.scale !== fit.scale || last.fit.x !== fit.x || last.fit.y !== fit.y)
      return null;
    const box = this.parts.changedSince(last.parts, c, last.commands);
    if (!box) return null;
    if (box[0] >= box[2] || box[1] >= box[3]) return [0, 0, 0, 0];
    const area = [Math.max(0, Math.floor(box[0])), Math.max(0, Math.floor(box[1])),
                  Math.min(canvas.width, Math.ceil(box[2])), Math.min(canvas.height, Math.ceil(box[3]))];
    if (area[0] >= area[2] || area[1] >= area[3]) return [0, 0, 0, 0];
    const share = ((area[2] - area[0]) * (area[3] - area[1])) / (canvas.width * canvas.height);
    return share > FULL_REDRAW_SHARE ? null : area;
  }

  // Keeps what the canvas shows now, for the next draw to compare with (`same`: the last
  // draw's commands again).
  remember(c, fit, background, same) {
    const last = this.last ?? { parts: new Parts(), commands: new Float64Array(0) };
    if (!same) {
      if (last.commands.length < c.length) last.commands = new Float64Array(c.length * 2);
      last.commands.set(c);
      last.length = c.length;
      last.parts.copyFrom(this.parts);
    }
    last.fit = { ...fit };
    last.width = this.canvas.width;
    last.height = this.canvas.height;
    last.background = background;
    last.draws = this.draws;  // a draw by someone else (the start prompt) counts one more
    last.stale = false;
    this.last = last;
  }

  // Texts reach only as far as their letters: a card's words lie well inside it.
  narrowTexts(c) {
    const parts = this.parts;
    for (let p = 0; p < parts.count; ++p) {
      const i = parts.at[p], op = c[i];
      if (op !== Op.Text && op !== Op.OverlayText) continue;
      const overlay = op === Op.OverlayText;
      const [x, y, w, h, size] = c.subarray(i + 1, i + 6);
      const align = overlay ? 1 : c[i + 6], colour = overlay ? c[i + 6] : c[i + 7], text = c[i + 8 - (overlay ? 1 : 0)];
      if (!(w > 0 && h > 0 && alphaOf(colour) > 0)) {
        parts.narrow(p, null);
        continue;
      }
      // Kept with the layout, from the box's corner, by alignment.
      const layout = this.layout(text, w, h, size), inks = (layout.inks ??= []);
      const ink = (inks[align] ??= inkBox(layout, 0, 0, w, h, align, INK_MARGIN) ?? 'none');
      parts.narrow(p, ink === 'none' ? null : [x + ink[0], y + ink[1], x + ink[2], y + ink[3]]);
    }
  }

  // Draws group `g` of clipped parts: all of them, drawn once into a bitmap of their own and
  // copied from it where their covers leave them to be seen.
  drawGroup(ctx, c, g, bounds) {
    const parts = this.parts, { area, pieces } = parts.groupArea(g, bounds);
    if (!pieces.length) return;
    const layer = this.layers.get(c, parts, parts.groups[g].members, area, (into) => {
      setDrawingStyles(into);
      // The layer is kept itself: its texts and pictures are drawn straight into it.
      this.origin = [area[0], area[1]];
      this.rasters.direct = true;
      let fill = '';
      for (const p of parts.groups[g].members) fill = this.drawPart(into, c, p, fill);
      this.rasters.direct = false;
      this.origin = [0, 0];
    });
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.imageSmoothingEnabled = false;  // pixel for pixel: no resampling
    for (const [l, t, r, b] of pieces) ctx.drawImage(layer, l - area[0], t - area[1], r - l, b - t, l, t, r - l, b - t);
    ctx.imageSmoothingEnabled = true;
  }

  // Draws part `p`; `fill` is the fill style last set; returns the one set now.
  drawPart(ctx, c, p, fill) {
    const parts = this.parts, i = parts.at[p], t = parts.transform, k = 4 * p;
    const a = t[k], d = t[k + 1], e = t[k + 2] - this.origin[0], f = t[k + 3] - this.origin[1];
    ctx.setTransform(a, 0, 0, d, e, f);
    switch (c[i]) {
      case Op.Rect: {
        const [x, y, w, h, radius] = c.subarray(i + 1, i + 6);
        return this.fillAndRing(ctx, c[i + 6], c[i + 7], c[i + 8], fill, (grow) => addRoundedRect(ctx, x, y, w, h, radius, grow));
      }
      case Op.Ellipse: {
        const [x, y, w, h] = c.subarray(i + 1, i + 5);
        if (!(w !== 0 && h !== 0)) return fill;
        return this.fillAndRing(ctx, c[i + 5], c[i + 6], c[i + 7], fill, (grow) => addEllipse(ctx, x, y, w, h, grow));
      }
      case Op.Polygon: {
        const n = c[i + 1];
        ctx.beginPath();
        ctx.moveTo(c[i + 5], c[i + 6]);
        for (let q = 1; q < n; ++q) ctx.lineTo(c[i + 5 + 2 * q], c[i + 6 + 2 * q]);
        ctx.closePath();
        return this.fillAndStroke(ctx, c[i + 2], c[i + 3], c[i + 4], fill);
      }
      case Op.Text:
      case Op.OverlayText: {
        const overlay = c[i] === Op.OverlayText;
        const [x, y, w, h, size] = c.subarray(i + 1, i + 6);
        const align = overlay ? 1 : c[i + 6], colour = overlay ? c[i + 6] : c[i + 7], text = c[i + 8 - (overlay ? 1 : 0)];
        if (!(w > 0 && h > 0) || alphaOf(colour) === 0) return fill;
        const key = `t${text}|${x}|${y}|${w}|${h}|${size}|${align}|${colour}`;
        this.rasters.draw(ctx, key, a, d, e, f, x, y, w, h, 1,
                          (into) => drawLayout(into, this.layout(text, w, h, size), x, y, w, h, align, this.css(colour), size));
        return '';
      }
      case Op.Image: {
        const picture = this.pictures.image(c[i + 1]);
        const [x, y, w, h] = c.subarray(i + 2, i + 6);
        if (!picture || !(w > 0 && h > 0)) return fill;
        // Colour transforms of pictures: their alpha multiplier (the app fades pictures,
        // it does not tint them).
        const alpha = Math.max(0, Math.min(1, c[i + 9]));
        if (alpha === 0) return fill;
        this.rasters.draw(ctx, `i${c[i + 1]}|${x}|${y}|${w}|${h}`, a, d, e, f, x, y, w, h, alpha,
                          (into) => {
                            into.imageSmoothingQuality = 'high';
                            into.drawImage(picture, x, y, w, h);
                          });
        return fill;
      }
      case Op.Bitmap: {
        const picture = this.pictures.bitmap(c[i + 1]);
        const w = c[i + 4], h = c[i + 5];
        if (picture && w > 0 && h > 0) {
          ctx.globalAlpha = Math.max(0, Math.min(1, c[i + 9]));
          ctx.drawImage(picture, c[i + 2], c[i + 3], w, h);
          ctx.globalAlpha = 1;
        }
        return fill;
      }
      // The host layer's overlay (test adverts, the grown-up check), in stage coordinates.
      case Op.OverlayBox: {
        const [x, y, w, h, boxFill, line, lineWidth] = c.subarray(i + 1, i + 8);
        ctx.fillStyle = this.css(boxFill);
        ctx.fillRect(x, y, w, h);
        if (lineWidth > 0) {
          ctx.strokeStyle = this.css(line);
          ctx.lineWidth = lineWidth;
          ctx.strokeRect(x, y, w, h);
        }
        return '';
      }
      case Op.OverlayDisc: {
        const [x, y, w, h, discFill] = c.subarray(i + 1, i + 6);
        ctx.fillStyle = this.css(discFill);
        ctx.beginPath();
        ctx.arc(x + w / 2, y + h / 2, Math.min(w, h) / 2, 0, TAU);
        ctx.fill();
        return '';
      }
    }
    return fill;
  }

  // Fills the shape `outline(grow)` adds and the ring of its stroke; `current` is the fill
  // style last set; returns the one set now.
  fillAndRing(ctx, fill, stroke, strokeWidth, current, outline) {
    if (alphaOf(fill) > 0) {
      const style = this.css(fill);
      if (style !== current) ctx.fillStyle = current = style;
      ctx.beginPath();
      outline(0);
      ctx.fill();
    }
    if (stroke && strokeWidth > 0 && alphaOf(stroke) > 0) {
      const style = this.css(stroke);
      if (style !== current) ctx.fillStyle = current = style;
      ctx.beginPath();
      outline(strokeWidth / 2);
      outline(-strokeWidth / 2);
      ctx.fill('evenodd');
    }
    return current;
  }

  fillAndStroke(ctx, fill, stroke, strokeWidth, current) {
    if (alphaOf(fill) > 0) {
      const style = this.css(fill);
      if (style !== current) ctx.fillStyle = current = style;
      ctx.fill();
    }
    if (stroke && strokeWidth > 0 && alphaOf(stroke) > 0) {
      ctx.strokeStyle = this.css(stroke);
      ctx.lineWidth = strokeWidth;
      ctx.stroke();
    }
    return current;
  }
}
