// What the screen looks like to a person, as far as a front end must show
// it: the mode, video memory's and the palette's state, and the driver's
// pointer. Two looks that compare equal show the same picture, so a front
// end presents a new frame exactly when the look changed since its last.
#pragma once

#include <cstdint>

struct ScreenLook {
  bool graphics = false;  // outside the graphics modes the picture is black
  int height = 480;       // screen rows shown; 480 outside the graphics modes
  uint32_t serial = 0;    // VgaFrameSerial: video memory and the palette
  bool pointer = false;   // the driver's pointer is on the screen
  int pointerX = 0, pointerY = 0;
  friend bool operator==(const ScreenLook&, const ScreenLook&) = default;
};

// The look now. What cannot be seen is left out: outside the graphics modes
// video memory and the pointer, and the place of a hidden pointer.
ScreenLook CurrentLook();

// The same picture under the pointer; the same pointer.
bool SamePicture(const ScreenLook& a, const ScreenLook& b);
bool SamePointer(const ScreenLook& a, const ScreenLook& b);
