#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"

namespace {

class LinesTest : public ::testing::Test {
 protected:
  void SetUp() override { StartGraphics(); }
};

// The pixels a case should set: an inclusive rectangle, or none.
struct Area {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
constexpr Area Nothing{1, 1, 0, 0};

struct DrawCase {
  const char* name;
  std::function<void()> draw;
  Area expected;
};

// Every case on a black screen in replace mode, colour 12: exactly the
// expected pixels become 12. The horizontal cases cover a run inside one
// byte, one whole byte, partial first and last bytes around whole ones, and
// reversed ends; pixels sharing a byte with the run keep their colour, which
// is what the Bit Mask of the first and last byte must ensure.
TEST_F(LinesTest, LinesAndBarsSetExactlyTheirPixels) {
  SetColor(12);
  SetFillStyle(1, 12);
  const DrawCase cases[] = {
      {"single pixel", [] { Line(10, 5, 10, 5); }, {10, 5, 10, 5}},
      {"vertical upwards", [] { Line(10, 20, 10, 5); }, {10, 5, 10, 20}},
      {"vertical downwards", [] { Line(10, 5, 10, 20); }, {10, 5, 10, 20}},
      {"reversed, three bytes 07 FF C0", [] { Line(17, 3, 5, 3); }, {5, 3, 17, 3}},
      {"whole byte 1", [] { Line(8, 0, 15, 0); }, {8, 0, 15, 0}},
      {"inside one byte 7E", [] { Line(9, 0, 14, 0); }, {9, 0, 14, 0}},
      {"aligned start, partial end", [] { Line(16, 4, 36, 4); }, {16, 4, 36, 4}},
      {"aligned start within one byte", [] { Line(24, 2, 26, 2); }, {24, 2, 26, 2}},
      {"two partial bytes", [] { Line(7, 9, 8, 9); }, {7, 9, 8, 9}},
      {"full row", [] { Line(639, 479, 0, 479); }, {0, 479, 639, 479}},
      {"sloped", [] { Line(0, 0, 10, 10); }, Nothing},
      {"bar with ends swapped in x", [] { Bar(5, 7, 2, 9); }, {2, 7, 5, 9}},
      {"bar one column wide", [] { Bar(12, 3, 12, 6); }, {12, 3, 12, 6}},
      {"bar upside down", [] { Bar(0, 9, 10, 7); }, Nothing},
      {"bar top above screen counts unsigned", [] { Bar(0, -1, 10, 7); }, Nothing},
      {"full screen bar", [] { Bar(0, 0, 639, 479); }, {0, 0, 639, 479}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartGraphics();
    SetColor(12);
    SetFillStyle(7, 12);  // the pattern is ignored: bars are solid
    c.draw();
    int wrong = 0;
    for (int y = 0; y <= 479; ++y) {
      for (int x = 0; x <= 639; ++x) {
        const uint8_t want = c.expected.Contains(x, y) ? 12 : 0;
        if (PixelAt(x, y) != want && ++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{PixelAt(x, y)};
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

struct CombineCase {
  uint16_t writeMode;
  uint8_t old;
  uint16_t colour;
  uint8_t result;
};

TEST_F(LinesTest, WriteModeCombinesTheColourWithThePixel) {
  const CombineCase cases[] = {
      {0, 5, 12, 12},    // replace
      {24, 15, 7, 8},    // XOR
      {8, 13, 6, 4},     // AND
      {16, 9, 6, 15},    // OR
      {0, 3, 0x1C, 12},  // only the low four bits of the colour count
  };
  for (const CombineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "write mode " << c.writeMode << " colour " << c.colour);
    StartGraphics();
    SetFillStyle(1, c.old);
    Bar(0, 0, 40, 40);
    WriteMode = c.writeMode;
    DrawLine(3, 10, 29, 10, c.colour);  // horizontal, partial bytes at both ends
    DrawLine(30, 0, 30, 20, c.colour);  // vertical
    for (int x = 3; x <= 29; ++x) EXPECT_EQ(PixelAt(x, 10), c.result) << "x " << x;
    for (int y = 0; y <= 20; ++y) EXPECT_EQ(PixelAt(30, y), c.result) << "y " << y;
    EXPECT_EQ(PixelAt(2, 10), c.old);
    EXPECT_EQ(PixelAt(31, 10), c.old);
    EXPECT_EQ(PixelAt(30, 21), c.old);
  }
}

TEST_F(LinesTest, RectangleDrawsEachOutlinePixelOnceSoXorTwiceRestores) {
  FillScreenWithNoise();
  const PlaneSnapshot before = SnapshotPlanes();
  SetColor(9);
  WriteMode = 24;
  Rectangle(10, 10, 20, 15);
  EXPECT_EQ(ChangedPixels(before), 30);
  for (int x = 10; x <= 20; ++x) {
    EXPECT_EQ(PixelAt(x, 10), SnapshotPixel(before, x, 10) ^ 9);
    EXPECT_EQ(PixelAt(x, 15), SnapshotPixel(before, x, 15) ^ 9);
  }
  Rectangle(10, 10, 20, 15);
  EXPECT_EQ(ChangedPixels(before), 0);
}

// A bar is its rows drawn as lines, whatever shortcut it takes: on a noisy
// screen, in every write mode, for bars as wide as the rows (one run of
// whole bytes, also across the window's end and over more rows than the
// window holds), partial bars and bars with their ends swapped.
TEST_F(LinesTest, BarEqualsItsRowsDrawnAsLines) {
  struct BarCase {
    int16_t x1, y1, x2, y2;
  };
  const BarCase bars[] = {
      {0, 0, 639, 479}, {0, 800, 639, 830}, {0, 0, 639, 900}, {639, 10, 0, 20},
      {3, 5, 600, 40},  {8, 0, 631, 3},     {0, 7, 638, 9},   {12, 3, 12, 6},
  };
  for (const uint16_t mode : {0, 8, 16, 24}) {
    for (const BarCase& b : bars) {
      SCOPED_TRACE(testing::Message() << "write mode " << mode << ", bar " << b.x1 << " " << b.y1
                                      << " " << b.x2 << " " << b.y2);
      StartGraphics();
      FillScreenWithNoise();
      WriteMode = mode;
      for (int32_t r = b.y1; r <= b.y2; ++r) {
        DrawLine(b.x1, static_cast<int16_t>(r), b.x2, static_cast<int16_t>(r), 6);
      }
      const PlaneSnapshot rows = SnapshotPlanes();
      StartGraphics();
      FillScreenWithNoise();
      WriteMode = mode;
      SetFillStyle(1, 6);
      Bar(b.x1, b.y1, b.x2, b.y2);
      EXPECT_EQ(ChangedPixels(rows), 0);
      EXPECT_TRUE(RegistersAtRest());
    }
  }
}

}  // namespace
