// Draws the module's command buffer (platform/web/command_buffer.h) on the canvas: the stage
// fitted into the canvas with bands, every item bottom first, then the test advert on show.

import { drawLayout, layOut } from './text.js';

const Op = { Item: 1, Rect: 2, Ellipse: 3, Polygon: 4, Text: 5, Image: 6, Bitmap: 7,
             OverlayBox: 8, OverlayDisc: 9, OverlayText: 10 };
const TAU = Math.PI * 2;

function css(rgba) {
  const r = (rgba >>> 24) & 255, g = (rgba >>> 16) & 255, b = (rgba >>> 8) & 255, a = rgba & 255;
  return `rgba(${r},${g},${b},${a / 255})`;
}
const alphaOf = (rgba) => rgba & 255;

function roundedRect(ctx, x, y, w, h, radius) {
  const left = Math.min(x, x + w), top = Math.min(y, y + h);
  w = Math.abs(w);
  h = Math.abs(h);
  const r = Math.max(0, Math.min(radius, w / 2, h / 2));
  ctx.beginPath();
  if (r > 0) ctx.roundRect(left, top, w, h, r);
  else ctx.rect(left, top, w, h);
}

function fillAndStroke(ctx, fill, stroke, strokeWidth, polygon) {
  if (alphaOf(fill) > 0) {
    ctx.fillStyle = css(fill);
    ctx.fill();
  }
  if (stroke && strokeWidth > 0 && alphaOf(stroke) > 0) {
    ctx.strokeStyle = css(stroke);
    ctx.lineWidth = strokeWidth;
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    ctx.miterLimit = 10;
    ctx.stroke();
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
    this.draws = 0;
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

  // Draws the whole picture; `fit` is {scale, x, y} in device pixels, `background` 0xRRGGBBAA.
  draw(fit, stageWidth, stageHeight, background) {
    const m = this.module, ctx = this.ctx;
    const count = m._huruf_command_count();
    const c = new Float64Array(m.HEAPF64.buffer, m._huruf_commands(), count);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
    ctx.beginPath();
    ctx.rect(0, 0, stageWidth, stageHeight);
    ctx.save();
    ctx.clip();
    ctx.fillStyle = css(background);
    ctx.fillRect(0, 0, stageWidth, stageHeight);
    let i = 0;
    this.bitmapsDrawn = 0;
    while (i < count) {
      switch (c[i]) {
        case Op.Item:
          ctx.setTransform(fit.scale * c[i + 3], 0, 0, fit.scale * c[i + 4], fit.x + fit.scale * c[i + 1],
                           fit.y + fit.scale * c[i + 2]);
          i += 5;
          break;
        case Op.Rect:
          roundedRect(ctx, c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5]);
          fillAndStroke(ctx, c[i + 6], c[i + 7], c[i + 8]);
          i += 9;
          break;
        case Op.Ellipse: {
          const rx = Math.abs(c[i + 3]) / 2, ry = Math.abs(c[i + 4]) / 2;
          if (rx > 0 && ry > 0) {
            ctx.beginPath();
            ctx.ellipse(c[i + 1] + c[i + 3] / 2, c[i + 2] + c[i + 4] / 2, rx, ry, 0, 0, TAU);
            fillAndStroke(ctx, c[i + 5], c[i + 6], c[i + 7]);
          }
          i += 8;
          break;
        }
        case Op.Polygon: {
          const n = c[i + 1];
          ctx.beginPath();
          ctx.moveTo(c[i + 5], c[i + 6]);
          for (let p = 1; p < n; ++p) ctx.lineTo(c[i + 5 + 2 * p], c[i + 6 + 2 * p]);
          ctx.closePath();
          fillAndStroke(ctx, c[i + 2], c[i + 3], c[i + 4]);
          i += 5 + 2 * n;
          break;
        }
        case Op.Text: {
          const [x, y, w, h, size, align, colour, text, runs] = c.subarray(i + 1, i + 10);
          if (w > 0 && h > 0 && alphaOf(colour) > 0)
            drawLayout(ctx, this.layout(text, w, h, size), x, y, w, h, align, css(colour), size);
          i += 10 + 5 * runs;
          break;
        }
        case Op.Image:
        case Op.Bitmap: {
          const picture = c[i] === Op.Image ? this.pictures.image(c[i + 1]) : this.pictures.bitmap(c[i + 1]);
          if (c[i] === Op.Bitmap && picture) ++this.bitmapsDrawn;
          const w = c[i + 4], h = c[i + 5];
          if (picture && w > 0 && h > 0) {
            // Colour transforms of pictures: their alpha multiplier (the app fades pictures,
            // it does not tint them).
            ctx.globalAlpha = Math.max(0, Math.min(1, c[i + 9]));
            ctx.imageSmoothingQuality = 'high';
            ctx.drawImage(picture, c[i + 2], c[i + 3], w, h);
            ctx.globalAlpha = 1;
          }
          i += 14;
          break;
        }
        // The host layer's overlay (test adverts, the grown-up check), in stage coordinates.
        case Op.OverlayBox: {
          ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
          const [x, y, w, h, fill, line, lineWidth] = c.subarray(i + 1, i + 8);
          ctx.fillStyle = css(fill);
          ctx.fillRect(x, y, w, h);
          if (lineWidth > 0) {
            ctx.strokeStyle = css(line);
            ctx.lineWidth = lineWidth;
            ctx.strokeRect(x, y, w, h);
          }
          i += 8;
          break;
        }
        case Op.OverlayDisc: {
          ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
          const [x, y, w, h, fill] = c.subarray(i + 1, i + 6);
          ctx.fillStyle = css(fill);
          ctx.beginPath();
          ctx.arc(x + w / 2, y + h / 2, Math.min(w, h) / 2, 0, TAU);
          ctx.fill();
          i += 6;
          break;
        }
        case Op.OverlayText: {
          ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.x, fit.y);
          const [x, y, w, h, size, colour, text] = c.subarray(i + 1, i + 8);
          if (w > 0 && h > 0) drawLayout(ctx, this.layout(text, w, h, size), x, y, w, h, 1, css(colour), size);
          i += 8;
          break;
        }
        default:
          i = count;  // an unknown command: the rest cannot be read
      }
    }
    ctx.restore();
    ++this.draws;
  }
}
