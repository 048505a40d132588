// Where a pointer event on the canvas lands in the mouse driver's terms.
//
// The canvas shows the screen scaled by a whole number (and the 350-line mode
// stretched to a 4:3 shape), so a position in the canvas's displayed box maps
// back to a screen pixel by the box's size alone. Positions outside the box
// (a drag that left the canvas) are clamped to the screen's edge.
#pragma once

struct DriverPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DriverPoint&) const = default;
};

// (px, py) relative to the box's top-left corner; the box is width x height
// (CSS pixels); the screen is screenWidth x screenHeight.
DriverPoint CanvasToDriver(double px, double py, double width, double height, int screenWidth,
                           int screenHeight);
