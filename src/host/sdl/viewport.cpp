/*
 * Centres the picture at a whole-number scale and makes window positions relative to it for
 * PictureToDriver.
 */
#include "host/sdl/viewport.h"

#include <algorithm>

Viewport PlacePicture(int areaWidth, int areaHeight, int scale) {
  Viewport v;
  v.scale = std::clamp(std::min(scale, LargestScaleFitting(areaWidth, areaHeight, MaxScale)), 1,
                       MaxScale);
  // Negative when even scale 1 is too wide, cutting both sides alike.
  v.x = (areaWidth - v.Width()) / 2;
  v.y = (areaHeight - v.Height()) / 2;
  return v;
}

DriverPoint WindowToDriver(int windowX, int windowY, const Viewport& viewport, int screenHeight) {
  return PictureToDriver(windowX - viewport.x, windowY - viewport.y, viewport.Width(),
                         viewport.Height(), screenHeight);
}
