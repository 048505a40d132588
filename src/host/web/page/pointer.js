// The mouse driver's pointer: an arrow with its tip at the driver's position,
// drawn over the picture (never into video memory) while the driver shows it.
// The arrow is the program's own (WebPointerArrow), the one the window draws.
'use strict';

const VimoArrow = {
  canvas: null,
  // The arrow as a canvas, made once from the program's pixels.
  of(m) {
    if (this.canvas) return this.canvas;
    const width = m._WebPointerWidth();
    const height = m._WebPointerHeight();
    const pixels = new Uint8ClampedArray(m.HEAPU8.buffer, m._WebPointerArrow(), width * height * 4);
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height),
                                         0, 0);
    this.canvas = canvas;
    return canvas;
  },
};
