// The part of a frame that changed.
//
// The page draws only the rectangle that differs from the picture it shows:
// a blinking caret or a pressed button then costs the browser a few rows, not
// a whole scaled screen.
#pragma once

#include <cstdint>

struct FrameRect {
  int x = 0, y = 0, width = 0, height = 0;  // empty when width is 0
  bool operator==(const FrameRect&) const = default;
};

// Copies `fresh` over `shown` (both width x height pixels) and returns the
// smallest rectangle that holds every pixel that differed.
FrameRect TakeChangedRect(uint32_t* shown, const uint32_t* fresh, int width, int height);
