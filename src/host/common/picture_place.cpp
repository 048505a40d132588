/*
 * Maps positions between the front end's box, the 640 x 480 picture and the screen mode, clamping
 * at each step so results stay in range.
 */
#include "host/common/picture_place.h"

#include <algorithm>
#include <cmath>

namespace {

// The picture cell (column or row) under a position along one axis, clamped.
int Cell(double position, double extent, int cells) {
  if (!(extent > 0)) return 0;
  const double v = std::floor(position * cells / extent);
  // clamp lets NaN through, and casting NaN to int is undefined, so it is caught here.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(cells - 1)));
}

}  // namespace

int LargestScaleFitting(int width, int height, int most) {
  const int scale = std::min(width / PictureWidth, height / PictureHeight);
  return std::clamp(scale, 1, std::max(1, most));
}

int ScreenRowOfPictureRow(int pictureRow, int screenHeight) {
  // With 350 rows, picture row 479 gives 959 * 350 / 960 = 349, the last row; with 480 rows each
  // row maps to itself.
  return ((2 * pictureRow + 1) * screenHeight) / (2 * PictureHeight);
}

DriverPoint PictureToDriver(double x, double y, double width, double height, int screenHeight) {
  DriverPoint p;
  p.x = Cell(x, width, PictureWidth);
  const int row = ScreenRowOfPictureRow(Cell(y, height, PictureHeight), screenHeight);
  p.y = std::clamp(row, 0, std::max(0, screenHeight - 1));
  return p;
}
