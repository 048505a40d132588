/*
 * Maps each axis of a canvas position to a screen pixel on its own.
 */
#include "host/web/web_coords.h"

#include <algorithm>
#include <cmath>

namespace {

int Axis(double p, double extent, int pixels) {
  if (extent <= 0 || pixels <= 0) return 0;
  double v = std::floor(p * pixels / extent);
  if (std::isnan(v)) return 0;
  // Clamped before the cast, which is undefined for doubles outside int's range.
  return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(pixels - 1)));
}

}  // namespace

DriverPoint CanvasToDriver(double px, double py, double width, double height, int screenWidth,
                           int screenHeight) {
  return {Axis(px, width, screenWidth), Axis(py, height, screenHeight)};
}
