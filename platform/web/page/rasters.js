// Texts and pictures kept as bitmaps at the canvas's scale: each is laid out or scaled once,
// into a bitmap that keeps its fraction of a pixel, and copied pixel for pixel after. What a
// full canvas of frames did not use goes when they hold more than the budget.

const BUDGET_BYTES = 32 << 20;

// A canvas of `width` x `height` to draw a bitmap in, off the page (a page's canvas where
// the browser has no OffscreenCanvas).
export function bitmapCanvas(width, height) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

// What is kept of a bitmap canvas once drawn: a bitmap of its own where the browser makes
// one (a canvas drawn from would be copied at every draw), else the canvas.
export const kept = (canvas) => (canvas.transferToImageBitmap ? canvas.transferToImageBitmap() : canvas);
export const release = (bitmap) => bitmap.close?.();
// Bitmaps past this share of the canvas are not kept: they are drawn straight onto it.
const MAX_SHARE = 0.6;

export class Rasters {
  constructor() {
    this.kept = new Map();  // key -> { canvas (an ImageBitmap), used, bytes }
    this.bytes = 0;
    this.frame = 0;
    this.maxArea = 0;
    this.direct = false;  // true: draw straight onto the context, keep nothing
  }

  clear() {
    for (const raster of this.kept.values()) release(raster.canvas);
    this.kept.clear();
    this.bytes = 0;
  }

  startDraw(canvasArea) {
    ++this.frame;
    this.maxArea = canvasArea * MAX_SHARE;
  }

  endDraw() {
    if (this.bytes <= BUDGET_BYTES) return;
    for (const [key, raster] of this.kept) {
      if (raster.used === this.frame) continue;
      this.kept.delete(key);
      release(raster.canvas);
      this.bytes -= raster.bytes;
    }
  }

  // Draws what `paint(ctx)` draws in the box (x, y, w, h) under the transform (a 0 0 d e f),
  // faded by `alpha`, from the bitmap kept under `key`, made first if need be.
  draw(ctx, key, a, d, e, f, x, y, w, h, alpha, paint) {
    const ex = Math.floor(e), fy = Math.floor(f), fe = e - ex, ff = f - fy;
    const left = Math.floor(Math.min(a * x, a * (x + w)) + fe), right = Math.ceil(Math.max(a * x, a * (x + w)) + fe);
    const top = Math.floor(Math.min(d * y, d * (y + h)) + ff), bottom = Math.ceil(Math.max(d * y, d * (y + h)) + ff);
    const width = right - left, height = bottom - top;
    if (!(width > 0 && height > 0)) return;
    if (alpha !== 1) ctx.globalAlpha = alpha;
    if (this.direct || width * height > this.maxArea) {
      paint(ctx);
    } else {
      const whole = `${key}|${a}|${d}|${fe}|${ff}`;
      let raster = this.kept.get(whole);
      if (!raster) {
        const canvas = bitmapCanvas(width, height), into = canvas.getContext('2d');
        into.setTransform(a, 0, 0, d, fe - left, ff - top);
        paint(into);
        raster = { canvas: kept(canvas), bytes: width * height * 4 };
        this.kept.set(whole, raster);
        this.bytes += raster.bytes;
      }
      raster.used = this.frame;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      // Pixel for pixel: no resampling.
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(raster.canvas, ex + left, fy + top);
      ctx.imageSmoothingEnabled = true;
    }
    if (alpha !== 1) ctx.globalAlpha = 1;
  }
}
