// Horizontal and vertical lines, outline rectangles and filled bars in the
// planar video memory, and the pixel address computation that the image and
// text operations share.
#pragma once

#include <cstdint>

#include "graphics/state.h"
#include "platform/memory.h"

// Where pixel (x, y) lies: the window segment, the byte offset in every plane
// and the number of the pixel's bit within that byte.
struct PixelPlace {
  uint16_t segment = 0;
  uint16_t offset = 0;
  uint8_t shift = 0;
};
// Inline: every line, row of a bar, character and image starts here.
inline PixelPlace PixelAddress(int16_t x, int16_t y) {
  const auto ux = static_cast<uint16_t>(x);
  PixelPlace place;
  place.segment = static_cast<uint16_t>(VideoSeg + (PageOffset >> 4));
  place.offset = static_cast<uint16_t>(static_cast<uint16_t>(y) * BytesPerRow + (ux >> 3));
  place.shift = static_cast<uint8_t>(7 - (ux & 7));
  return place;
}

// A horizontal or vertical line, both ends inclusive, combined with the screen
// by WriteMode. A sloped line draws nothing.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour);
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // in DrawColor

// An outline in DrawColor that draws every pixel once when x1 < x2 and
// y1 < y2, so drawing it twice in XOR mode leaves the screen as it was.
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// A filled rectangle in FillColor, row by row; rows y1..y2 counted unsigned.
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
