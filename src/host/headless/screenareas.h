// Areas of the screen in whole plane words: rows y1..y2, byte columns
// c1..c2. The screen check repaints and compares each area of a list on its
// own, so that two small changes far apart cost two small repaints, not one
// that spans the screen between them.
#pragma once

#include <array>
#include <cstdint>

struct ScreenArea {
  int y1 = 0, y2 = -1, c1 = 0, c2 = -1;
  bool Empty() const { return y2 < y1 || c2 < c1; }
  // The area's corners as pixels.
  int Left() const { return c1 * 8; }
  int Right() const { return c2 * 8 + 7; }
};

// The area of the pixel rectangle (x1, y1)-(x2, y2), clipped to the screen.
ScreenArea AreaOfRect(int x1, int y1, int x2, int y2);

constexpr int MostScreenAreas = 16;

// Areas that neither overlap nor touch: an area added is joined with every
// one it overlaps or touches, and past MostScreenAreas with the one it grows
// least, so the list never misses a part of what was added.
struct ScreenAreas {
  std::array<ScreenArea, MostScreenAreas> area{};
  int count = 0;
  void Add(ScreenArea a);
  bool Empty() const { return count == 0; }
};
