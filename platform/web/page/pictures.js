// Pictures the commands draw: the pack's images, decoded by the browser from the files the
// loader checked (a redraw follows when one is ready), and the app's bitmaps (fetched
// pictures, decoded by the module), copied out of its memory once each.

export class Pictures {
  constructor(module, onReady) {
    this.module = module;
    this.onReady = onReady;
    this.images = new Map();   // command index -> ImageBitmap, or null while decoding
    this.bitmaps = new Map();  // bitmap id -> canvas
  }

  image(index) {
    if (this.images.has(index)) return this.images.get(index);
    this.images.set(index, null);
    const m = this.module;
    const ptr = m._huruf_image_bytes(index), size = m._huruf_image_byte_count(index);
    if (!ptr || !size) return null;
    createImageBitmap(new Blob([m.HEAPU8.slice(ptr, ptr + size)]))
      .then((bitmap) => {
        this.images.set(index, bitmap);
        this.onReady();
      })
      .catch(() => {});  // a picture the browser cannot read stays undrawn
    return null;
  }

  bitmap(id) {
    let canvas = this.bitmaps.get(id);
    if (canvas) return canvas;
    const m = this.module;
    const w = m._huruf_bitmap_width(id), h = m._huruf_bitmap_height(id), ptr = m._huruf_bitmap_pixels(id);
    if (!ptr || w <= 0 || h <= 0) return null;
    canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const pixels = new ImageData(new Uint8ClampedArray(m.HEAPU8.slice(ptr, ptr + w * h * 4).buffer), w, h);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    // Bitmaps of a screen that went are dropped: each new screen's pictures are few.
    if (this.bitmaps.size > 64) this.bitmaps.clear();
    this.bitmaps.set(id, canvas);
    return canvas;
  }
}
