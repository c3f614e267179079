// Paints the module's frame plan (platform/web/command_buffer.h) on the canvas: the module
// decided what changed, what opaque fills hide and which items come from bitmaps kept at
// the canvas's scale; this only paints it. The canvas keeps its pixels between frames, so
// a frame paints only inside the plan's damage: the bands when it says so, the stage's
// background, each item (drawn in its placement, or copied from its bitmap, made first
// when the plan says so), then the overlay. What stays here is what needs the browser:
// laying out texts in its fonts (text.js) and its canvas.

import { drawLayout, layOut } from './text.js';

// The opcodes of platform/web/command_buffer.h.
export const Op = { Item: 1, Rect: 2, Ellipse: 3, Polygon: 4, Text: 5, Image: 6, Bitmap: 7,
                    OverlayBox: 8, OverlayDisc: 9, OverlayText: 10, Frame: 11, Layer: 12 };
const TAU = Math.PI * 2;

const alphaOf = (rgba) => rgba & 255;

// How strokes end and join, and how pictures are scaled, on a context drawn into.
function setDrawingStyles(ctx) {
  ctx.lineJoin = 'round';
  ctx.lineCap = 'round';
  ctx.miterLimit = 10;
  ctx.imageSmoothingQuality = 'high';
}

// A canvas of `width` x `height` to draw a bitmap in, off the page (a page's canvas where
// the browser has no OffscreenCanvas), and what is kept of it once drawn: a bitmap of its
// own where the browser makes one (a canvas drawn from would be copied at every draw).
function bitmapCanvas(width, height) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}
const kept = (canvas) => (canvas.transferToImageBitmap ? canvas.transferToImageBitmap() : canvas);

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
function bandColour(rgba) {
  const a = (rgba & 255) / 255, part = (shift) => Math.round(((rgba >>> shift) & 255) * a);
  return `rgb(${part(24)},${part(16)},${part(8)})`;
}

// The length of the command at `i`, past the Item and Frame commands.
function commandLength(c, i) {
  switch (c[i]) {
    case Op.Rect: return 9;
    case Op.Ellipse: return 8;
    case Op.Polygon: return 5 + 2 * c[i + 1];
    case Op.Text: return 10 + 5 * c[i + 9];
    case Op.Image: case Op.Bitmap: return 14;
    case Op.OverlayBox: case Op.OverlayText: return 8;
    case Op.OverlayDisc: return 6;
    default: return 0;  // an unknown command: the rest cannot be read
  }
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
    this.bitmaps = new Map();  // the plan's bitmap and layer ids -> ImageBitmap (or canvas)
    this.draws = 0;
    this.bitmapsDrawn = 0;
  }

  // A frame whose plan paints nothing: the canvas shows it already.
  sameAgain() {
    ++this.draws;
  }

  // Texts are laid out again from now on.
  forgetLayouts() {
    this.layouts.clear();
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

  // The lines of a text in a box, laid out in the browser's fonts: where lines break needs
  // their glyphs' advances, which only the browser knows.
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

  // Paints the plan the module wrote last; `fit` is {scale, x, y} in device pixels,
  // `background` 0xRRGGBBAA.
  draw(fit, stageWidth, stageHeight, background) {
    const m = this.module, ctx = this.ctx;
    const c = new Float64Array(m.HEAPF64.buffer, m._huruf_commands(), m._huruf_command_count());
    if (c[0] !== Op.Frame) return;
    const whole = c[1] === 1, damageCount = c[2];
    let i = 3 + 4 * damageCount;
    for (let n = c[i++]; n > 0; --n) this.bitmaps.delete(c[i++]);
    if (damageCount === 0) {
      ++this.draws;
      return;
    }
    this.bitmapsDrawn = m._huruf_bitmaps_on_show();
    const width = this.canvas.width, height = this.canvas.height;
    const backgroundAt = i;
    i += 1 + 4 * c[i];

    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    for (let r = 0; r < damageCount; ++r) ctx.rect(c[3 + 4 * r], c[4 + 4 * r], c[5 + 4 * r], c[6 + 4 * r]);
    ctx.clip();
    if (whole) {
      // The bands around the stage, in the colour its empty background shows: a translucent
      // one shows over black, which is left under the stage.
      if ((background & 255) !== 255) {
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, width, height);
      }
      const l = Math.ceil(fit.x), t = Math.ceil(fit.y);
      const r = Math.floor(fit.x + fit.scale * stageWidth), b = Math.floor(fit.y + fit.scale * stageHeight);
      ctx.fillStyle = bandColour(background);
      ctx.beginPath();
      ctx.rect(0, 0, width, height);
      if (r > l && b > t) ctx.rect(l, t, r - l, b - t);
      ctx.fill('evenodd');
    }
    ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
    ctx.beginPath();
    ctx.rect(0, 0, stageWidth, stageHeight);
    ctx.clip();
    // The background, but where opaque fills will cover it.
    ctx.fillStyle = this.css(background);
    if (c[backgroundAt] === 0) {
      ctx.fillRect(0, 0, stageWidth, stageHeight);
    } else {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      for (let r = 0, k = backgroundAt + 1; r < c[backgroundAt]; ++r, k += 4) ctx.fillRect(c[k], c[k + 1], c[k + 2], c[k + 3]);
    }
    setDrawingStyles(ctx);
    while (i < c.length) {
      if (c[i] === Op.Item) {
        i = this.drawItem(ctx, c, i, fit, 0, 0, false);
        continue;
      }
      if (c[i] === Op.Layer) {
        i = this.drawLayer(ctx, c, i, fit);
        continue;
      }
      const next = i + commandLength(c, i);
      if (next === i || next > c.length) break;
      // The host layer's overlay (test adverts, the grown-up check), in stage coordinates.
      ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
      this.drawCommand(ctx, c, i, '');
      i = next;
    }
    ctx.restore();
    ++this.draws;
  }

  // Paints the run of items from its layer, whose Layer command is at `i`: made first when
  // the plan says so (or the page has lost it), its items drawn into it whole; then copied
  // in its pieces. Returns where the next command is.
  drawLayer(ctx, c, i, fit) {
    const [reuse, id, x, y, w, h, end, pieces] = c.subarray(i + 1, i + 9);
    let i0 = i + 9 + 4 * pieces;
    let layer = reuse === 1 ? this.bitmaps.get(id) : undefined;
    if (!layer) {
      const canvas = bitmapCanvas(w, h), into = canvas.getContext('2d');
      setDrawingStyles(into);
      while (i0 < end && c[i0] === Op.Item) i0 = this.drawItem(into, c, i0, fit, x, y, true);
      layer = kept(canvas);
      this.bitmaps.set(id, layer);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.imageSmoothingEnabled = false;  // pixel for pixel: no resampling
    if (pieces === 0) {
      ctx.drawImage(layer, x, y);
    } else {
      for (let k = i + 9; k < i + 9 + 4 * pieces; k += 4) {
        const px = c[k], py = c[k + 1], pw = c[k + 2], ph = c[k + 3];
        ctx.drawImage(layer, px - x, py - y, pw, ph, px, py, pw, ph);
      }
    }
    ctx.imageSmoothingEnabled = true;
    return end;
  }

  // Paints the item whose Item command is at `i`, drawn only in its pieces when it has some
  // (the rest is under opaque fills) unless `whole`; the output's pixel (ox, oy) stands at
  // the context's corner. Returns where the next command is.
  drawItem(ctx, c, i, fit, ox, oy, whole) {
    const [x, y, sx, sy, end] = c.subarray(i + 1, i + 6);
    const pieces = whole ? 0 : c[i + 6], at = i + 7 + 4 * c[i + 6];
    if (c[at] !== 1) {
      if (pieces) {
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.beginPath();
        for (let k = i + 7; k < at; k += 4) ctx.rect(c[k], c[k + 1], c[k + 2], c[k + 3]);
        ctx.clip();
      }
      ctx.setTransform(fit.scale * sx, 0, 0, fit.scale * sy, fit.x - ox + fit.scale * x, fit.y - oy + fit.scale * y);
      this.drawCommands(ctx, c, at + 1, end);
      if (pieces) ctx.restore();
      return end;
    }
    const [, id, originX, originY, left, top, w, h, fx, fy, bsx, bsy] = c.subarray(at + 1, at + 13);
    let bitmap = this.bitmaps.get(id);
    if (!bitmap) {
      const canvas = bitmapCanvas(w, h), into = canvas.getContext('2d');
      setDrawingStyles(into);
      into.setTransform(bsx, 0, 0, bsy, fx - left, fy - top);
      this.drawCommands(into, c, at + 13, end);
      bitmap = kept(canvas);
      this.bitmaps.set(id, bitmap);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.imageSmoothingEnabled = false;  // pixel for pixel: no resampling
    // Whole, not in its pieces: a copy costs the canvas more per call than per pixel.
    ctx.drawImage(bitmap, originX + left - ox, originY + top - oy);
    ctx.imageSmoothingEnabled = true;
    return end;
  }

  // Draws the commands [from, end) under the context's transform.
  drawCommands(ctx, c, from, end) {
    let fill = '';
    for (let i = from; i < end;) {
      const next = i + commandLength(c, i);
      if (next === i || next > end) return;
      fill = this.drawCommand(ctx, c, i, fill);
      i = next;
    }
  }

  // Draws the command at `i`; `fill` is the fill style last set; returns the one set now.
  drawCommand(ctx, c, i, fill) {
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
        drawLayout(ctx, this.layout(text, w, h, size), x, y, w, h, align, this.css(colour), size);
        return '';
      }
      case Op.Image: {
        const picture = this.pictures.image(c[i + 1]);
        const [x, y, w, h] = c.subarray(i + 2, i + 6);
        // Colour transforms of pictures: their alpha multiplier (the app fades pictures,
        // it does not tint them).
        const alpha = Math.max(0, Math.min(1, c[i + 9]));
        if (!picture || !(w > 0 && h > 0) || alpha === 0) return fill;
        ctx.globalAlpha = alpha;
        ctx.drawImage(picture, x, y, w, h);
        ctx.globalAlpha = 1;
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
