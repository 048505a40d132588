// Where the emulated screen appears in the window, and the way back from a
// window position to the mouse driver's.
//
// The picture is always 640 x 480 (4:3): the 640 x 480 mode row for row, the
// 640 x 350 mode stretched by repeating rows, as a monitor of the time showed
// it. The picture is then scaled by a whole number with nearest-neighbour
// sampling, so every emulated pixel becomes a block of whole window pixels.
#pragma once

#include <cstdint>

#include "host/common/frontend.h"

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;
constexpr int MaxScale = MaxWindowScale;

// The largest whole scale whose picture fits an area, at least 1.
int LargestScaleFitting(int width, int height);

// The picture's place in a drawing area: `scale` or, when that does not fit,
// the largest that does (at least 1), centred.
struct Viewport {
  int x = 0, y = 0;
  int scale = 1;
  int Width() const { return PictureWidth * scale; }
  int Height() const { return PictureHeight * scale; }
};
Viewport PlacePicture(int areaWidth, int areaHeight, int scale);

// The screen row shown on picture row `pictureRow` (0..479) for a mode of
// `screenHeight` rows: the row under the picture row's centre.
int ScreenRowOfPictureRow(int pictureRow, int screenHeight);

// A window position to the driver's position: the screen pixel shown under
// it, clamped to 0..639 and 0..screenHeight - 1.
struct DriverPoint {
  int x = 0, y = 0;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};
DriverPoint WindowToDriver(int windowX, int windowY, const Viewport& viewport, int screenHeight);
