// Pictures the commands draw, as the module holds them decoded (the pack's images, decoded
// by the loader; the app's bitmaps, fetched pictures it decoded), copied out of its memory
// once each.

export class Pictures {
  constructor(module) {
    this.module = module;
    this.images = new Map();   // command index -> canvas
    this.bitmaps = new Map();  // bitmap id -> canvas
  }

  // A canvas holding `w` x `h` RGBA pixels at `ptr` of the module's memory, or null.
  copy(ptr, w, h) {
    if (!ptr || w <= 0 || h <= 0) return null;
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const pixels = new ImageData(new Uint8ClampedArray(this.module.HEAPU8.slice(ptr, ptr + w * h * 4).buffer), w, h);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    return canvas;
  }

  // An image of a part still on its way has no pixels yet: nothing is kept for it, so it
  // shows once its part came.
  image(index) {
    let canvas = this.images.get(index);
    if (canvas) return canvas;
    const m = this.module;
    canvas = this.copy(m._huruf_image_pixels(index), m._huruf_image_width(index), m._huruf_image_height(index));
    if (canvas) this.images.set(index, canvas);
    return canvas;
  }

  bitmap(id) {
    let canvas = this.bitmaps.get(id);
    if (canvas) return canvas;
    const m = this.module;
    canvas = this.copy(m._huruf_bitmap_pixels(id), m._huruf_bitmap_width(id), m._huruf_bitmap_height(id));
    if (!canvas) return null;
    // Bitmaps of a screen that went are dropped: each new screen's pictures are few.
    if (this.bitmaps.size > 64) this.bitmaps.clear();
    this.bitmaps.set(id, canvas);
    return canvas;
  }
}
