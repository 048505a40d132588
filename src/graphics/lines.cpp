#include "graphics/lines.h"

#include <algorithm>
#include <array>
#include <utility>

#include "graphics/adapter.h"
#include "graphics/bounds.h"
#include "graphics/state.h"
#include "platform/vga_batch.h"

namespace {

// Every plane takes its bit from Set/Reset, so one write reaches all four.
void BeginLine(uint16_t colour) {
  SetGc(GcSetReset, static_cast<uint8_t>(colour));
  SetGc(GcEnableSetReset, 0x0F);
  SetGc(GcFunction, static_cast<uint8_t>(WriteMode));
}

// Back to the rest state every operation of the layer counts on.
void EndLine() {
  SetGc(GcSetReset, 0x00);
  SetGc(GcEnableSetReset, 0x00);
  SetGc(GcFunction, 0x00);
  SetGc(GcBitMask, 0xFF);
}

// Read-modify-writes of the count bytes from at, all under one Bit Mask, in
// one go; at moves past them.
void TouchRun(uint16_t& at, int32_t count) {
  VgaTouchRun(at, static_cast<uint16_t>(count), 0xFF);
  at = static_cast<uint16_t>(at + count);
}

// One pixel per row from y to y2 (y <= y2), each by a read-modify-write
// whose Bit Mask selects the pixel's bit: one column under one mask.
void VerticalRun(int16_t x, int16_t y, int16_t y2) {
  const PixelPlace place = PixelAddress(x, y);
  SetGc(GcBitMask, static_cast<uint8_t>(1u << place.shift));
  const auto rows = static_cast<uint32_t>(int32_t{y2} - y + 1);
  VgaTouchColumn(WindowOffset(place.segment, place.offset), rows, BytesPerRow, 0xFF);
}

// How the pixels x1..x2 (x1 <= x2) of a row fall on its bytes, one after
// another: a partial first byte under leftMask, `whole` bytes under FFh and
// a partial last byte under rightMask. A mask of 0 means there is no such
// byte; a run within one byte is its first byte alone.
struct RowBytes {
  uint8_t leftMask = 0;
  int32_t whole = 0;
  uint8_t rightMask = 0;
};

RowBytes SplitRow(int16_t x1, int16_t x2) {
  const unsigned s1 = static_cast<uint16_t>(x1) & 7;
  const unsigned s2 = static_cast<uint16_t>(x2) & 7;
  // The bytes that follow the first; counted from the run's length rather
  // than from the two byte numbers, so that a run starting left of column 0
  // stays as long as it is.
  const int32_t following = (int32_t{x2} - x1 + static_cast<int32_t>(s1)) >> 3;
  const auto leftMask = static_cast<uint8_t>(0xFF >> s1);
  const auto rightMask = static_cast<uint8_t>(0xFF << (7 - s2));
  if (s1 == 0) {
    // A run that ends on a byte's last pixel takes that byte whole too.
    if (rightMask == 0xFF) return {0, following + 1, 0};
    return {0, following, rightMask};
  }
  if (following == 0) return {static_cast<uint8_t>(leftMask & rightMask), 0, 0};
  return {leftMask, following - 1, rightMask};
}

// Rows top..bottom of pixels x1..x2 (x1 <= x2). Every row splits into the
// same bytes, so the partial first bytes of all rows lie one above another
// and go as one column under one Bit Mask, the whole bytes as a run per
// row, and the partial last bytes as another column. Under one function
// and one colour a byte's read-modify-writes end the same in any order,
// so the pixels are those of drawing row by row; the last part holds the
// last row's last byte, so the latches end as they would. A single row is
// taken in its own order.
void BarRows(int16_t x1, int16_t x2, uint32_t top, uint32_t bottom) {
  const RowBytes bytes = SplitRow(x1, x2);
  const PixelPlace place = PixelAddress(x1, static_cast<int16_t>(top));
  VgaTouchBar(WindowOffset(place.segment, place.offset), bottom - top + 1, BytesPerRow,
              bytes.leftMask, static_cast<uint16_t>(bytes.whole), bytes.rightMask, 0xFF);
}

}  // namespace

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
  if (x1 == x2) {
    if (y2 < y1) std::swap(y1, y2);
    if (!NarrowToDrawingBounds(x1, y1, x2, y2)) return;
    BeginLine(colour);
    VerticalRun(x1, y1, y2);
    EndLine();
    return;
  }
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // A horizontal line is a bar one row high; sloped lines are not drawn.
  if (y1 == y2 && !NarrowToDrawingBounds(x1, y1, x2, y2)) return;
  BeginLine(colour);
  if (y1 == y2) BarRows(x1, x2, static_cast<uint16_t>(y1), static_cast<uint16_t>(y1));
  EndLine();
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawLine(x1, y1, x2, y2, DrawColor);
}

void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Each edge leaves out the corner it starts at and the next edge draws it,
  // so every outline pixel is drawn exactly once.
  const auto x1p = static_cast<int16_t>(x1 + 1);
  const auto y1p = static_cast<int16_t>(y1 + 1);
  const auto x2m = static_cast<int16_t>(x2 - 1);
  const auto y2m = static_cast<int16_t>(y2 - 1);
  // The four edges are the four lines DrawLine would draw, in its order,
  // under registers set once: each edge sets its own Bit Mask, and the rest
  // state comes back once at the end. Only the pixels are seen, and they
  // are the same.
  struct Edge {
    int16_t x1, y1, x2, y2;
  };
  const std::array<Edge, 4> edges{{{x1p, y1, x2, y1}, {x2, y1p, x2, y2}, {x2m, y2, x1, y2},
                                   {x1, y2m, x1, y1}}};
  bool begun = false;
  for (Edge e : edges) {
    // A vertical edge when its ends share x (a single pixel too), else a
    // horizontal one: every edge of a rectangle is one or the other.
    const bool vertical = e.x1 == e.x2;
    if (vertical && e.y2 < e.y1) std::swap(e.y1, e.y2);
    if (!vertical && e.x2 < e.x1) std::swap(e.x1, e.x2);
    if (!NarrowToDrawingBounds(e.x1, e.y1, e.x2, e.y2)) continue;
    if (!begun) BeginLine(DrawColor);
    begun = true;
    if (vertical) {
      VerticalRun(e.x1, e.y1, e.y2);
    } else {
      BarRows(e.x1, e.x2, static_cast<uint16_t>(e.y1), static_cast<uint16_t>(e.y1));
    }
  }
  if (begun) EndLine();
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Rows are counted unsigned: a bar whose top lies below its bottom draws
  // nothing and leaves the registers alone.
  if (static_cast<uint16_t>(y1) > static_cast<uint16_t>(y2)) return;
  if (x2 < x1) std::swap(x1, x2);
  if (!NarrowToDrawingBounds(x1, y1, x2, y2)) return;
  const uint32_t top = static_cast<uint16_t>(y1);
  const uint32_t bottom = static_cast<uint16_t>(y2);
  // Each row is the horizontal line DrawLine would draw; the registers that
  // stay the same for all of them are programmed once, and the rest state
  // comes back once at the end. Only the pixels are seen, and they are the
  // same.
  BeginLine(FillColor);
  const bool wholeRows = (static_cast<uint16_t>(x1) & 7) == 0 &&
                         (static_cast<uint16_t>(x2) & 7) == 7 &&
                         (int32_t{x2} - x1 + 1) / 8 == BytesPerRow;
  if (wholeRows) {
    // The rows follow one another in video memory: the bar is one run of
    // whole bytes, in pieces short enough never to reach a byte twice.
    SetGc(GcBitMask, 0xFF);
    const uint32_t rowsPerRun = VgaPlaneBytes / BytesPerRow;
    for (uint32_t r = top; r <= bottom; r += rowsPerRun) {
      const uint32_t rows = std::min(rowsPerRun, bottom - r + 1);
      const PixelPlace place = PixelAddress(x1, static_cast<int16_t>(r));
      uint16_t at = WindowOffset(place.segment, place.offset);
      TouchRun(at, static_cast<int32_t>(rows * BytesPerRow));
    }
  } else {
    BarRows(x1, x2, top, bottom);
  }
  EndLine();
}
