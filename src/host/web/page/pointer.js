// The mouse driver's pointer: an arrow with its tip at the driver's position,
// drawn over the picture (never into video memory) while the driver shows it.
'use strict';

const VimoArrow = (() => {
  // '#' outline (black), '.' fill (white), ' ' transparent.
  const rows = [
    '#          ',
    '##         ',
    '#.#        ',
    '#..#       ',
    '#...#      ',
    '#....#     ',
    '#.....#    ',
    '#......#   ',
    '#.......#  ',
    '#........# ',
    '#.....#####',
    '#..#..#    ',
    '#.# #..#   ',
    '##  #..#   ',
    '#    #..#  ',
    '     #..#  ',
    '      ##   ',
  ];
  const width = rows[0].length;
  const height = rows.length;
  const image = new ImageData(width, height);
  rows.forEach((row, y) => {
    for (let x = 0; x < width; x++) {
      const c = row[x];
      if (c === ' ') continue;
      const v = c === '#' ? 0 : 255;
      image.data.set([v, v, v, 255], (y * width + x) * 4);
    }
  });
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d').putImageData(image, 0, 0);
  return canvas;
})();
