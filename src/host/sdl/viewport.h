// Where the emulated screen appears in the window, and the way back from a
// window position to the mouse driver's.
//
// The picture (host/common/picture_place.h) is scaled by a whole number with
// nearest-neighbour sampling, so every emulated pixel becomes a block of
// whole window pixels.
#pragma once

#include <cstdint>

#include "host/common/frontend.h"
#include "host/common/picture_place.h"

constexpr int MaxScale = MaxWindowScale;

// The picture's place in a drawing area: `scale` or, when that does not fit,
// the largest that does (at least 1), centred.
struct Viewport {
  int x = 0, y = 0;
  int scale = 1;
  int Width() const { return PictureWidth * scale; }
  int Height() const { return PictureHeight * scale; }
};
Viewport PlacePicture(int areaWidth, int areaHeight, int scale);

// A window position to the driver's position: the screen pixel shown under
// it, clamped to 0..639 and 0..screenHeight - 1.
DriverPoint WindowToDriver(int windowX, int windowY, const Viewport& viewport, int screenHeight);
