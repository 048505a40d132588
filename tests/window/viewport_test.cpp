// The picture's scale and place in the window, and window positions back to
// the mouse driver's, at every scale.
#include "host/sdl/viewport.h"

#include <gtest/gtest.h>

namespace {

TEST(Viewport, LargestScaleIsTheBiggestWholeNumberThatFits) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {
      {640, 480, 1},   {1279, 959, 1},
      {1280, 960, 2},  {1920, 1032, 2},
      {2560, 1392, 2}, {3840, 2112, 4},
      {1280, 700, 1},  {300, 200, 1},
      {0, 0, 1},       {640 * 40, 480 * 40, MaxScale},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargestScaleFitting(c.width, c.height, MaxScale), c.scale) << c.width << "x" << c.height;
  }
}

TEST(Viewport, PictureIsCentredAndShrinksToTheLargestScaleThatFits) {
  const Viewport exact = PlacePicture(1280, 960, 2);
  EXPECT_EQ(exact.x, 0);
  EXPECT_EQ(exact.y, 0);
  EXPECT_EQ(exact.Width(), 1280);

  const Viewport centred = PlacePicture(1300, 1000, 2);
  EXPECT_EQ(centred.scale, 2);
  EXPECT_EQ(centred.x, 10);
  EXPECT_EQ(centred.y, 20);

  // A window made smaller than the chosen scale still shows the whole picture.
  const Viewport shrunk = PlacePicture(1300, 1000, 3);
  EXPECT_EQ(shrunk.scale, 2);
}

// Each window pixel maps to the screen pixel drawn on it: in the 640 x 480
// mode a scale x scale block per pixel, in the 640 x 350 mode the row the
// picture shows there.
TEST(Viewport, EveryWindowPixelMapsToTheScreenPixelShownOnIt) {
  for (int scale = 1; scale <= MaxScale; ++scale) {
    const Viewport v = PlacePicture(640 * scale, 480 * scale, scale);
    ASSERT_EQ(v.scale, scale);
    for (int wx = 0; wx < v.Width(); ++wx) {
      ASSERT_EQ(WindowToDriver(wx, 0, v, 480).x, wx / scale) << "scale " << scale;
    }
    for (int wy = 0; wy < v.Height(); ++wy) {
      ASSERT_EQ(WindowToDriver(0, wy, v, 480).y, wy / scale) << "scale " << scale;
      ASSERT_EQ(WindowToDriver(0, wy, v, 350).y, ScreenRowOfPictureRow(wy / scale, 350))
          << "scale " << scale;
    }
  }
}

// The 350 rows are stretched over the 480 of the picture without leaving
// any out: each shows on one or two picture rows, in order.
TEST(Viewport, TheLowModeIsStretchedOverThePictureWithEveryRowShown) {
  int rowsShown[350] = {};
  int previous = 0;
  for (int row = 0; row < PictureHeight; ++row) {
    const int screenRow = ScreenRowOfPictureRow(row, 350);
    ASSERT_GE(screenRow, previous);
    ASSERT_LE(screenRow, previous + 1);
    ++rowsShown[screenRow];
    previous = screenRow;
  }
  EXPECT_EQ(ScreenRowOfPictureRow(0, 350), 0);
  EXPECT_EQ(ScreenRowOfPictureRow(479, 350), 349);
  for (int n : rowsShown) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 2);
  }
}

// Positions off the picture (the letterbox, or outside the window while a
// button is held) clamp to the screen's edges.
TEST(Viewport, PositionsOffThePictureClampToTheScreen) {
  const Viewport v = PlacePicture(1400, 1000, 2);  // picture at (60, 20)
  struct Case {
    int wx, wy, height;
    DriverPoint expected;
  };
  const Case cases[] = {
      {60, 20, 480, {0, 0}},        {59, 19, 480, {0, 0}},        {-500, -500, 480, {0, 0}},
      {1339, 979, 480, {639, 479}}, {1340, 980, 480, {639, 479}}, {5000, 5000, 350, {639, 349}},
      {61, 21, 480, {0, 0}},        {62, 22, 480, {1, 1}},        {700, -3, 350, {320, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowToDriver(c.wx, c.wy, v, c.height), c.expected) << c.wx << "," << c.wy;
  }
}

}  // namespace
