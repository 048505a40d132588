// How large the screen is shown, and how it is scaled to that size.
//
// With room for it (at least 640 x 480 CSS pixels), the screen is shown at
// the largest whole number of device pixels per screen pixel, enlarged
// nearest-neighbour: as sharp as a screen can be.
//
// On a phone or in a narrow window it is shown as large as fits, which is a
// fraction of a device pixel or a few and a fraction per screen pixel.
// Nearest-neighbour there makes some one-pixel strokes one device pixel wide
// and others two (the letters come out uneven), and smoothing the 640-pixel
// picture straight to a phone's 1170 device pixels blurs every edge. So the
// picture is first enlarged nearest-neighbour by the smallest whole numbers
// that make it at least as large as its place, then reduced smoothly
// (bilinear) by the browser. The reduction is then by less than half, so
// every screen pixel still shows, each edge blends over at most one device
// pixel, and strokes keep an even weight. The 350-row mode, stretched to the
// 4:3 shape, takes the same path whenever its rows are not a whole multiple.
//
// A bilinear reduction weighs the rows evenly only when it shrinks by little:
// it samples the two rows nearest each device row, and skips some between.
// Where the whole enlargement is far larger than the place (one device pixel
// per screen pixel shows the 350 rows on 480, from 700 enlarged ones), the
// page itself reduces a taller enlargement to twice the place (the view),
// and the browser halves that, which averages each pair exactly.
'use strict';

const VimoFit = (() => {
  const ScreenWidth = 640;
  const ShownHeight = 480;  // the 350-row mode is stretched to 4:3 too
  // The most a single bilinear reduction shrinks by.
  const MostReduction = 1.25;

  // The enlargement of `size` screen pixels to at least `shown` device
  // pixels, and whether it is reduced to twice that first.
  function enlargement(size, shown) {
    const least = Math.max(1, Math.ceil(shown / size));
    if (size * least <= MostReduction * shown) return { prescale: least, halve: false };
    return { prescale: Math.ceil((2 * shown) / size), halve: true };
  }

  // The screen's place in an area of areaWidth x areaHeight CSS pixels, at
  // dpr device pixels per CSS pixel, for a picture of `rows` rows;
  // fixedScale (device pixels per screen pixel) overrides the fit.
  //   width, height: the shown size in CSS pixels (whole device pixels);
  //   left, top: its offset in the area, centred on a whole device pixel;
  //   smooth: whether it is reduced smoothly from the enlarged picture;
  //   prescaleX, prescaleY: the whole-number enlargement before that;
  //   twoStep: whether the page reduces the enlargement to the view first;
  //   viewWidth, viewHeight: the view's size in device pixels.
  function place(areaWidth, areaHeight, dpr, rows, fixedScale) {
    const deviceWidth = areaWidth * dpr;
    const deviceHeight = areaHeight * dpr;
    let width;
    let height;
    if (fixedScale || (areaWidth >= ScreenWidth && areaHeight >= ShownHeight)) {
      const fit = Math.floor(Math.min(deviceWidth / ScreenWidth, deviceHeight / ShownHeight));
      const scale = fixedScale || Math.max(1, fit);
      width = ScreenWidth * scale;
      height = ShownHeight * scale;
    } else {
      const fit = Math.min(deviceWidth / ScreenWidth, deviceHeight / ShownHeight);
      width = Math.max(1, Math.floor(ScreenWidth * fit));
      height = Math.max(1, Math.floor(ShownHeight * fit));
    }
    const x = enlargement(ScreenWidth, width);
    const y = enlargement(rows, height);
    const smooth = width % ScreenWidth !== 0 || height % rows !== 0;
    return {
      width: width / dpr,
      height: height / dpr,
      left: Math.max(0, Math.floor((deviceWidth - width) / 2)) / dpr,
      top: Math.max(0, Math.floor((deviceHeight - height) / 2)) / dpr,
      smooth,
      prescaleX: x.prescale,
      prescaleY: y.prescale,
      twoStep: smooth && (x.halve || y.halve),
      viewWidth: x.halve ? 2 * width : ScreenWidth * x.prescale,
      viewHeight: y.halve ? 2 * height : rows * y.prescale,
    };
  }

  return { place, ScreenWidth, ShownHeight };
})();
