// Frames, button boxes and labelled buttons, checked pixel by pixel against
// what each part of the look should be.
#include <algorithm>

#include "controls/controls.h"
#include "controls/controls_fixture.h"

namespace {

struct BevelCase {
  uint16_t lit, shade, face, width;
};

// The colour a bevelled frame gives each pixel: outlines at insets 0 and w,
// lit top and left rings between them with the shade winning on the bottom
// and right (corners included), the face inside.
uint8_t BevelColour(const Pixels& r, int x, int y, const BevelCase& c) {
  const int d = std::min({x - r.x1, y - r.y1, r.x2 - x, r.y2 - y});
  const int w = c.width;
  if (d == 0 || d == w) return 0;
  if (d > w) return static_cast<uint8_t>(c.face);
  return static_cast<uint8_t>((x == r.x2 - d || y == r.y2 - d) ? c.shade : c.lit);
}

class BevelFrame : public ScreenTest, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(BevelFrame, DrawsOutlinesRingsAndFaceAndLeavesTheColours) {
  const BevelCase c = GetParam();
  SetFillStyle(1, 4);
  Bar(8, 8, 112, 62);
  DrawBevelFrame(10, 10, 110, 60, c.lit, c.shade, c.face, c.width);

  const Pixels frame = Snapshot(10, 10, 110, 60);
  for (int y = 10; y <= 60; ++y) {
    for (int x = 10; x <= 110; ++x) {
      ASSERT_EQ(frame.At(x, y), BevelColour(frame, x, y, c)) << "at " << x << "," << y;
    }
  }
  // Nothing outside the rectangle is touched.
  for (int x = 8; x <= 112; ++x) {
    EXPECT_EQ(PixelAt(x, 9), 4);
    EXPECT_EQ(PixelAt(x, 61), 4);
  }
  EXPECT_EQ(PixelAt(9, 30), 4);
  EXPECT_EQ(PixelAt(111, 30), 4);
  EXPECT_EQ(GetColor(), 0);
  EXPECT_EQ(FillColor, c.face);
  EXPECT_TRUE(RegistersAtRest());
}

INSTANTIATE_TEST_SUITE_P(Users, BevelFrame,
                         ::testing::Values(BevelCase{15, 8, 7, 5},    // desktop
                                           BevelCase{7, 8, 15, 5},    // order form
                                           BevelCase{7, 7, 8, 3},     // menu
                                           BevelCase{15, 8, 7, 1}));  // no rings at all

// A raised button: black outline, one-pixel white highlight top and left, and
// a two-pixel shadow bottom and right that is drawn over the highlight.
uint8_t ButtonColour(int x1, int y1, int x2, int y2, int x, int y) {
  if (x == x1 || x == x2 || y == y1 || y == y2) return 0;
  if (x == x2 - 1 || y == y2 - 1) return 8;
  if ((y == y2 - 2 && x >= x1 + 2) || (x == x2 - 2 && y >= y1 + 2)) return 8;
  if (x == x1 + 1 || y == y1 + 1) return 15;
  return 7;
}

TEST_F(ScreenTest, ButtonBoxHasHighlightAndTwoPixelShadow) {
  DrawButtonBox(20, 30, 60, 50);
  for (int y = 30; y <= 50; ++y) {
    for (int x = 20; x <= 60; ++x) {
      ASSERT_EQ(PixelAt(x, y), ButtonColour(20, 30, 60, 50, x, y)) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(GetColor(), 8);
  EXPECT_EQ(FillColor, 7);
}

TEST_F(ScreenTest, LabelledButtonSitsAtTheWindowOffsetWithItsHotSpot) {
  Window* window = CreateWindow(40, 30, 300, 200, NullHandler);
  AddLabelledButton(window, 10, 10, 90, 40, 8, 6, "OK", NullHandler);
  const Pixels placed = Snapshot(45, 35, 135, 75);
  ASSERT_NE(window->hotSpots, nullptr);
  const HotSpot* h = window->hotSpots;
  EXPECT_EQ((std::array<int16_t, 4>{h->x1, h->y1, h->x2, h->y2}),
            (std::array<int16_t, 4>{10, 10, 90, 40}));
  EXPECT_EQ(h->handler, NullHandler);
  EXPECT_EQ(GetColor(), 0);
  EXPECT_EQ(FillColor, 7);

  // The same button drawn on screen coordinates: a black label over a white
  // copy one pixel to its right.
  SetFillStyle(1, 0);
  Bar(45, 35, 135, 75);
  DrawButtonBox(50, 40, 130, 70);
  SetColor(15);
  OutTextXY(59, 46, "OK");
  SetColor(0);
  OutTextXY(58, 46, "OK");
  EXPECT_EQ(Snapshot(45, 35, 135, 75), placed);

  int black = 0, white = 0;
  for (int y = 46; y < 62; ++y) {
    for (int x = 58; x < 75; ++x) {
      black += placed.At(x, y) == 0;
      white += placed.At(x, y) == 15;
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(white, 0);
}

}  // namespace
