// Drawing left out outside the bounds: every pixel inside comes out as it
// would without them, an operation that misses them draws nothing, and one
// that reaches past the screen's edge (whose addresses wrap into other rows)
// is never left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <vector>

#include "fixture.h"

namespace {

// ResetGraphics also clears DrawingBounds, so bounds set by one test can't cut the drawing of the
// next.
class Bounds : public ::testing::Test {
 protected:
  void SetUp() override { StartGraphics(); }
  void TearDown() override { ResetGraphics(); }
};

// Colours go in row by row, so pixel (x, y) is at y * (MaxX + 1) + x, the index the tests below
// compute.
std::vector<uint8_t> Pixels() {
  std::vector<uint8_t> p;
  for (int y = 0; y <= MaxY; ++y) {
    for (int x = 0; x <= MaxX; ++x) p.push_back(VgaPixel(x, y));
  }
  return p;
}

// A seeded run of lines, bars, rectangles, characters and image puts in all
// four write modes, over a noisy screen.
void DrawSession(uint32_t seed, const std::vector<uint8_t>& image) {
  // The sequence depends on the seed alone, so two calls with the same seed ask for the same
  // drawing, whatever the bounds are.
  std::mt19937 random(seed);
  // Gives 0 to most - 1. A bar thus ends at 599 + 39 = 638 at the furthest and row 439 + 39 = 478,
  // so nothing in a session passes the screen's edge, where drawing wraps and is not left out.
  const auto at = [&random](int most) { return static_cast<int16_t>(random() % static_cast<uint32_t>(most)); };
  for (int k = 0; k < 300; ++k) {
    // One of 0, 8, 16 and 24: replace, AND, OR and XOR.
    SetWriteMode(static_cast<uint16_t>(8 * (random() % 4)));
    SetColor(static_cast<uint16_t>(random() % 16));
    SetFillStyle(1, static_cast<uint16_t>(random() % 16));
    const int16_t x = at(600), y = at(440);
    switch (random() % 5) {
      case 0:
        Line(x, y, static_cast<int16_t>(x + at(40)), y);
        break;
      case 1:
        Line(x, y, x, static_cast<int16_t>(y + at(40)));
        break;
      case 2:
        Bar(x, y, static_cast<int16_t>(x + at(40)), static_cast<int16_t>(y + at(40)));
        break;
      case 3:
        // The extra 1 keeps the far corner at least one pixel away both ways, so opposite sides
        // never share a row or column.
        Rectangle(x, y, static_cast<int16_t>(x + 1 + at(39)), static_cast<int16_t>(y + 1 + at(39)));
        break;
      default:
        if (random() % 2 == 0) {
          OutTextXY(x, y, "Ab:9");
        } else {
          SetWriteMode(0);
          PutImage(x, y, image.data(), random() % 2 == 0 ? 0 : 128);
        }
        break;
    }
  }
  SetWriteMode(0);
}

TEST_F(Bounds, InsideThemEveryPixelIsAsWithout) {
  FillScreenWithNoise();
  std::vector<uint8_t> image(ImageSize(3, 5, 33, 25));
  GetImage(3, 5, 33, 25, image.data());
  // Both sessions of a round start from this copy of the adapter, because AND, OR and XOR results
  // depend on what was on the screen before.
  const VgaState start = Vga;
  std::mt19937 random(99);
  for (int round = 0; round < 20; ++round) {
    Vga = start;
    DrawSession(static_cast<uint32_t>(round), image);
    const std::vector<uint8_t> without = Pixels();
    const auto x1 = static_cast<int16_t>(random() % 600), y1 = static_cast<int16_t>(random() % 440);
    // x1 + 99 can reach 698, so the far corner is held to the last column and row. A remainder of
    // 0 gives bounds one pixel wide or high, which are valid because both corners are inclusive.
    DrawingBounds = {x1, y1, static_cast<int16_t>(std::min<int>(x1 + random() % 100, MaxX)),
                     static_cast<int16_t>(std::min<int>(y1 + random() % 100, MaxY)), true};
    Vga = start;
    DrawSession(static_cast<uint32_t>(round), image);
    const DrawingBoundsRect b = DrawingBounds;
    // Cleared before the checks, since a failing ASSERT leaves the test at once; b keeps the
    // rectangle for the loops.
    DrawingBounds = DrawingBoundsRect{};
    // Drawing that was cut or left out must also leave the adapter's registers at rest.
    EXPECT_TRUE(RegistersAtRest());
    const std::vector<uint8_t> with = Pixels();
    // Only the inside is compared; outside, the two screens may differ because drawing there can
    // be left out.
    for (int y = b.y1; y <= b.y2; ++y) {
      for (int x = b.x1; x <= b.x2; ++x) {
        const auto i = static_cast<std::size_t>(y * (MaxX + 1) + x);
        ASSERT_EQ(with[i], without[i]) << "round " << round << " pixel " << x << " " << y;
      }
    }
  }
}

struct Operation {
  const char* what;
  std::function<void()> draw;
  bool leftOut;  // with the bounds at (300, 200)-(340, 240)
};

class BoundsOperation : public Bounds, public ::testing::WithParamInterface<Operation> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Operation; failures then show the case's words.
void PrintTo(const Operation& o, std::ostream* os) {
  *os << o.what;
}

TEST_P(BoundsOperation, IsLeftOutOnlyWhenItMissesThemOnTheScreen) {
  const Operation& o = GetParam();
  SetColor(15);
  SetFillStyle(1, 15);
  const std::vector<uint8_t> before = Pixels();
  DrawingBounds = {300, 200, 340, 240, true};
  o.draw();
  DrawingBounds = DrawingBoundsRect{};
  // Checks both ways: a case marked leftOut must change no pixel, and the others must change at
  // least one.
  EXPECT_EQ(Pixels() == before, o.leftOut);
}

// The bounds are inclusive, so a line ending at x = 300 touches them and a bar from 341 misses. A
// character is 16 rows high: from 184 it ends at 199, from 185 it reaches 200. The cases past
// column 639 wrap to the left of later rows, away from columns 300 to 340, yet must still be
// drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsOperation,
    ::testing::ValuesIn(std::vector<Operation>{
        {"a line clear of them", [] { Line(10, 10, 200, 10); }, true},
        {"a line ending on their edge", [] { Line(10, 200, 300, 200); }, false},
        {"a bar over them", [] { Bar(0, 0, 639, 479); }, false},
        {"a bar beside them", [] { Bar(341, 200, 400, 240); }, true},
        {"a character just above them", [] { OutTextXY(300, 184, "A"); }, true},
        {"a character reaching into them", [] { OutTextXY(300, 185, "A"); }, false},
        {"a character past the right edge", [] { OutTextXY(636, 300, "W"); }, false},
        {"a line past the right edge, into the next row", [] { Line(630, 230, 660, 230); }, false},
        {"a bar past the right edge, into the next rows", [] { Bar(600, 219, 700, 221); }, false},
    }));

// Lines and bars draw only their pixels inside the bounds; the rest of the
// screen keeps what it had.
TEST_F(Bounds, LinesAndBarsDrawOnlyTheirPartInside) {
  const std::array<std::function<void()>, 3> draws{
      [] { Bar(0, 0, 639, 479); },
      [] { Line(320, 0, 320, 479); },
      [] { Line(639, 220, 0, 220); },
  };
  for (const auto& draw : draws) {
    FillScreenWithNoise();
    const std::vector<uint8_t> before = Pixels();
    SetColor(15);
    SetFillStyle(1, 15);
    SetWriteMode(24);  // XOR: a pixel drawn twice, or left out, shows
    // 296 = 37 * 8 and 343 = 42 * 8 + 7, so the bounds cover bytes 37 to 42 of a row whole, and
    // cutting by whole bytes is exact here too.
    DrawingBounds = {296, 200, 343, 240, true};
    draw();
    DrawingBounds = DrawingBoundsRect{};
    SetWriteMode(0);
    const std::vector<uint8_t> after = Pixels();
    int changedOutside = 0;
    for (int y = 0; y <= MaxY; ++y) {
      for (int x = 0; x <= MaxX; ++x) {
        const auto i = static_cast<std::size_t>(y * (MaxX + 1) + x);
        const bool inside = 296 <= x && x <= 343 && 200 <= y && y <= 240;
        // XOR with 15 flips all four planes, so a single stray write shows whatever the noise
        // held. The inside is left to InsideThemEveryPixelIsAsWithout.
        if (!inside && after[i] != before[i]) ++changedOutside;
      }
    }
    EXPECT_EQ(changedOutside, 0);
  }
  EXPECT_TRUE(RegistersAtRest());
}

TEST_F(Bounds, ComeBackUnsetAtReset) {
  DrawingBounds = {0, 0, 10, 10, true};
  ResetGraphics();
  EXPECT_FALSE(DrawingBounds.active);
}

}  // namespace
