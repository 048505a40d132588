// The pixels of one plane word (eight pixels of a row, bit 7 the leftmost)
// that lie in a span, under a window, or in a hot-spot whose pixels the
// screen check takes from the screen. The check works a word at a time with
// these masks, never pixel by pixel.
#pragma once

#include <array>
#include <cstdint>

#include "host/headless/screenareas.h"
#include "platform/vga.h"
#include "winmgr/window.h"

// The pixels of byte column c that lie within x1..x2.
uint8_t SpanBits(int x1, int x2, int c);

// A word's mask spread over its four planes.
constexpr uint32_t AllPlanes(uint8_t bits) {
  return uint32_t{bits} * 0x01010101u;
}

// Which pixels of the plane word changed between two contents of it.
constexpr uint8_t ChangedBits(uint32_t a, uint32_t b) {
  const uint32_t changed = a ^ b;
  return static_cast<uint8_t>(changed | changed >> 8 | changed >> 16 | changed >> 24);
}

// The pixels x1..x2 of the rows y1..y2 that no window above w holds, so
// that a mark of w shows there, row after row: the windows above that reach
// the rectangle are gathered once, and a row's masks are made again only
// when the ones among them that reach the row change.
struct VisibleRows {
  static constexpr int MostAbove = 32;
  struct Span {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  };
  const Window* window = nullptr;
  int x1 = 0, x2 = -1;
  std::array<Span, MostAbove> above{};
  int aboveCount = 0;
  bool allAbove = true;  // every window above that reaches it is in `above`
  std::array<uint8_t, VgaBytesPerRow> masks{};
  uint32_t reaching = 0;  // which of `above` reached the last row asked
  bool known = false;
  // Whether no window above reaches the rectangle: every row's masks are
  // then the span x1..x2.
  bool Unreached() const { return allAbove && aboveCount == 0; }
};
VisibleRows StartVisibleRows(const Window* w, int x1, int y1, int x2, int y2);
const std::array<uint8_t, VgaBytesPerRow>& VisibleRow(VisibleRows& rows, int y);

// Which windows show somewhere in the pixel rectangle x1..x2, y1..y2 (in
// whole plane words): bit i for the i-th window from the top. False when the
// stack is too tall to tell. With `boxes`, the i-th of them is given the
// smallest area that holds every word where window i shows, and those of
// windows that do not show are left as they were.
constexpr int MostShowingWindows = 64;
using ShowingBoxes = std::array<ScreenArea, MostShowingWindows>;
bool WindowsShowing(int x1, int y1, int x2, int y2, uint64_t& showing,
                    ShowingBoxes* boxes = nullptr);

// The hot-spots whose pixels the check takes from the screen: they show the
// shared data (field text, an offer's check box) as at their window's last
// paint, with the caret and a fresh field's inversion. These are the
// window's fields and its group items; at most MostTakenSpots of them count.
constexpr int MostTakenSpots = 64;
using TakenSpots = std::array<const HotSpot*, MostTakenSpots>;
int FindTakenSpots(const Window* w, TakenSpots& spots);

// The windows of the stack, bottom first, with their taken hot-spots as
// screen rectangles: gathered once per check, since every row asks.
struct TakenMap {
  struct Rect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  };
  static constexpr int MostWindows = 32;
  static constexpr int MostSpots = 256;
  // Window i is windows[i], with its spots in spots[firstSpot[i]] ..
  // spots[firstSpot[i + 1] - 1].
  std::array<Rect, MostWindows> windows{};
  std::array<int, MostWindows + 1> firstSpot{};
  std::array<Rect, MostSpots> spots{};
  int windowCount = 0;
  // The rows where a window or spot starts or has just ended, one bit a
  // row: the rows between two of them all have the same masks.
  static constexpr int EdgeRows = 1024;
  std::array<uint64_t, EdgeRows / 64> edges{};
};
// False when the stack or its spots do not fit: then nothing may be taken.
bool GatherTakenMap(TakenMap& map);

// Which pixels of row y, one mask per byte column, lie in a taken hot-spot
// of the window on top there.
void TakenInRow(const TakenMap& map, int y, std::array<uint8_t, VgaBytesPerRow>& taken);

// The first row after y whose masks may differ from row y's.
int TakenBandEnd(const TakenMap& map, int y);
