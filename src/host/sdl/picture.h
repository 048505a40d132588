// The window's picture of the screen: video memory through the palette and
// the driver's pointer over it while it is shown, one picture row for each
// screen row (the 640 x 350 mode is stretched to 4:3 when it is drawn,
// stretch.h). A record of what the picture shows tells whether it is out of
// date, and which of its rows a new composition changed, so that only those
// are converted and handed on.
#pragma once

#include <cstdint>
#include <vector>

#include "host/common/screen_look.h"
#include "platform/vga.h"

struct ShownFrame {
  bool valid = false;
  ScreenLook screen;  // what the picture shows, to tell when it is out of date
  uint32_t serial = 0;  // VgaFrameSerial when composed
  uint64_t look = 0;    // the adapter's look (VgaBeginLook) when composed
  bool graphics = false;
  int height = 0;
  bool pointer = false;
  int pointerX = 0, pointerY = 0;
};

struct Picture {
  ShownFrame shown;
  std::vector<uint32_t> pixels;  // 640 x 480, 0xAARRGGBB; the top PictureRows rows hold the picture
  VgaBands changed;              // the picture rows the last composition changed
  Picture();
};

// The rows of the picture: the screen's in a graphics mode, 480 of black
// outside them.
int PictureRows(const Picture& picture);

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
