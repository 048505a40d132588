// The window's picture of the screen: video memory through the palette and
// the driver's pointer over it while it is shown, one picture row for each
// screen row (the stretch of the 640 x 350 mode to 4:3 comes when it is
// drawn, stretch.h). A record of what the picture shows tells whether it is
// out of date.
#pragma once

#include <cstdint>
#include <vector>

struct ShownFrame {
  bool valid = false;
  uint32_t serial = 0;  // VgaFrameSerial when composed
  bool graphics = false;
  int height = 0;
  bool pointer = false;
  int pointerX = 0, pointerY = 0;
};

struct Picture {
  ShownFrame shown;
  std::vector<uint32_t> pixels;  // 640 x 480, 0xAARRGGBB; the top PictureRows rows hold the picture
  Picture();
};

// The rows of the picture: the screen's in a graphics mode, 480 of black
// outside them.
int PictureRows(const Picture& picture);

// True when video memory, the palette, the mode or the pointer changed
// since the picture was composed (or it never was).
bool PictureOutOfDate(const Picture& picture);

// Composes the picture from the machine as it is now. Outside the graphics
// modes the picture is black.
void ComposePicture(Picture& picture);
