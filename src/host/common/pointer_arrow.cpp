/*
 * Keeps the arrow as rows of text and turns its characters into pixels, blended into a frame by
 * overwriting or written out as a separate image. The hit test reads the same rows, so it agrees
 * with what is drawn.
 */
#include "host/common/pointer_arrow.h"

#include <array>

namespace {

// '#' is the black outline, '.' the white inside, ' ' shows the screen.
constexpr std::array<const char*, PointerHeight> Arrow = {
    "#          ", "##         ", "#.#        ", "#..#       ", "#...#      ", "#....#     ",
    "#.....#    ", "#......#   ", "#.......#  ", "#........# ", "#.....#####", "#..#..#    ",
    "#.# #..#   ", "##  #..#   ", "#    #..#  ", "     #..#  ", "      ##   ",
};

constexpr uint32_t Outline = 0xFF000000u;
constexpr uint32_t Inside = 0xFFFFFFFFu;
constexpr int FrameWidth = 640;

}  // namespace

bool PointerCovers(int dx, int dy) {
  // The bounds are checked first, as the array lookup below has no check of its own.
  if (dx < 0 || dy < 0 || dx >= PointerWidth || dy >= PointerHeight) return false;
  return Arrow[dy][dx] != ' ';
}

void DrawPointer(uint32_t* frame, int height, int x, int y) {
  for (int dy = 0; dy < PointerHeight; ++dy) {
    const int row = y + dy;
    if (row < 0 || row >= height) continue;
    for (int dx = 0; dx < PointerWidth; ++dx) {
      const int column = x + dx;
      const char c = Arrow[dy][dx];
      // Clipping each column matters: column 640 would otherwise land on the first pixel of the
      // next row.
      if (c == ' ' || column < 0 || column >= FrameWidth) continue;
      frame[row * FrameWidth + column] = c == '#' ? Outline : Inside;
    }
  }
}

void DrawArrowImage(uint32_t* pixels) {
  for (int dy = 0; dy < PointerHeight; ++dy) {
    for (int dx = 0; dx < PointerWidth; ++dx) {
      const char c = Arrow[dy][dx];
      pixels[dy * PointerWidth + dx] = c == ' ' ? 0u : c == '#' ? Outline : Inside;
    }
  }
}
