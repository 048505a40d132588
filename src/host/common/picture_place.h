// The picture every front end shows and the way back from a place on it to
// the mouse driver's position.
//
// The picture is always 640 x 480 (4:3): the 640 x 480 mode row for row, the
// 640 x 350 mode stretched, each picture row showing the screen row under
// its centre, as a monitor of the time showed it. A front end shows the
// picture in a box of its own size (a window area, a canvas); a position in
// that box maps back to the screen pixel shown there.
#pragma once

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;

// The largest whole scale whose picture fits an area, at least 1 and at
// most `most`.
int LargestScaleFitting(int width, int height, int most);

// The screen row shown on picture row `pictureRow` (0..479) for a mode of
// `screenHeight` rows: the row under the picture row's centre.
int ScreenRowOfPictureRow(int pictureRow, int screenHeight);

// A position in the driver's terms, before the mouse layer adds its one.
struct DriverPoint {
  int x = 0, y = 0;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};

// (x, y) relative to the top-left corner of the box the picture fills,
// `width` x `height` in the host's units, to the screen pixel shown there,
// clamped to 0..639 and 0..screenHeight - 1 (a drag that left the box stays
// on the screen's edge). A box without a size gives the top-left pixel.
DriverPoint PictureToDriver(double x, double y, double width, double height, int screenHeight);
