#include "host/sdl/viewport.h"

#include <algorithm>

namespace {

// Division rounding towards minus infinity, so positions left of or above
// the picture clamp to its first column or row.
int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int LargestScaleFitting(int width, int height) {
  const int scale = std::min(width / PictureWidth, height / PictureHeight);
  return std::clamp(scale, 1, MaxScale);
}

Viewport PlacePicture(int areaWidth, int areaHeight, int scale) {
  Viewport v;
  v.scale = std::clamp(std::min(scale, LargestScaleFitting(areaWidth, areaHeight)), 1, MaxScale);
  v.x = (areaWidth - v.Width()) / 2;
  v.y = (areaHeight - v.Height()) / 2;
  return v;
}

int ScreenRowOfPictureRow(int pictureRow, int screenHeight) {
  return ((2 * pictureRow + 1) * screenHeight) / (2 * PictureHeight);
}

DriverPoint WindowToDriver(int windowX, int windowY, const Viewport& viewport, int screenHeight) {
  const int column = FloorDiv(windowX - viewport.x, viewport.scale);
  const int pictureRow =
      std::clamp(FloorDiv(windowY - viewport.y, viewport.scale), 0, PictureHeight - 1);
  DriverPoint p;
  p.x = std::clamp(column, 0, PictureWidth - 1);
  p.y = std::clamp(ScreenRowOfPictureRow(pictureRow, screenHeight), 0, screenHeight - 1);
  return p;
}
