// The window's picture of the screen: video memory through the palette,
// the driver's pointer over it while it is shown, and the 640 x 350 mode
// stretched to the 640 x 480 picture. A record of what the picture shows
// tells whether it is out of date.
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
  std::vector<uint32_t> pixels;   // 640 x 480, 0xAARRGGBB
  std::vector<uint32_t> scratch;  // the 640 x 350 mode's frame before stretching
  Picture();
};

// True when video memory, the palette, the mode or the pointer changed
// since the picture was composed (or it never was).
bool PictureOutOfDate(const Picture& picture);

// Composes the picture from the machine as it is now. Outside the graphics
// modes the picture is black.
void ComposePicture(Picture& picture);
