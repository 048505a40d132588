// The window's picture of the screen: video memory through the palette,
// the driver's pointer over it while it is shown, and the 640 x 350 mode
// stretched to the 640 x 480 picture. A record of what the picture shows
// tells whether it is out of date, and which of its rows a new composition
// changed, so that only those are converted and handed on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vga.h"

struct ShownFrame {
  bool valid = false;
  uint32_t serial = 0;  // VgaFrameSerial when composed
  uint64_t look = 0;    // the adapter's look (VgaBeginLook) when composed
  bool graphics = false;
  int height = 0;
  bool pointer = false;
  int pointerX = 0, pointerY = 0;
};

struct Picture {
  ShownFrame shown;
  std::vector<uint32_t> pixels;   // 640 x 480, 0xAARRGGBB
  std::vector<uint32_t> scratch;  // the 640 x 350 mode's frame before stretching
  VgaBands changed;               // the picture rows the last composition changed
  Picture();
};

// True when video memory, the palette, the mode or the pointer changed
// since the picture was composed (or it never was).
bool PictureOutOfDate(const Picture& picture);

// Brings the picture up to date with the machine as it is now: the whole
// picture the first time and after a change of mode, otherwise the rows
// that video memory or the pointer changed. Outside the graphics modes the
// picture is black. `changed` tells which rows it touched.
void ComposePicture(Picture& picture);

// Composes the whole picture afresh, whatever changed.
void ComposeWholePicture(Picture& picture);
