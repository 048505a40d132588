// Which windows show in a part of the screen, and where: the screen check
// repaints only those, each only within its box, so a window left out or a
// box too small would leave the repaint short of what the stack shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "host/headless/screenbits.h"
#include "robustness_fixture.h"
#include "winmgr/winmgr.h"

namespace {

void PaintNothing(Window*, HotSpot*) {}

using WindowsShowingTest = RobustnessTest;

// The window on top at a pixel, counted from the top, or -1.
int TopAt(int x, int y) {
  int place = 0;
  for (const Window* w = TopWindow; w != nullptr; w = w->next, ++place) {
    if (w->x1 <= x && x <= w->x2 && w->y1 <= y && y <= w->y2) return place;
  }
  return -1;
}

// Random stacks and areas, each against a pixel-by-pixel look at who is on
// top: a window shows in a plane word when it is on top at one of its
// pixels, and its box is the smallest area that holds all such words.
TEST_F(WindowsShowingTest, ShowingWindowsAndTheirBoxesAreThoseOfThePixels) {
  std::mt19937 random(11);
  const auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::vector<Window*> opened;
    const int windows = pick(1, 6);
    for (int i = 0; i < windows; ++i) {
      const int x1 = pick(0, 600), y1 = pick(0, 440);
      opened.push_back(CreateWindow(static_cast<uint16_t>(x1), static_cast<uint16_t>(y1),
                                    static_cast<uint16_t>(pick(x1, 639)),
                                    static_cast<uint16_t>(pick(y1, 479)), PaintNothing));
    }
    const int c1 = pick(0, 79), y1 = pick(0, 479);
    const ScreenArea area{y1, pick(y1, std::min(479, y1 + 120)), c1, pick(c1, 79)};

    ShowingBoxes expectedBoxes{};
    uint64_t expected = 0;
    for (int y = area.y1; y <= area.y2; ++y) {
      for (int x = area.Left(); x <= area.Right(); ++x) {
        const int top = TopAt(x, y);
        if (top < 0) continue;
        expected |= uint64_t{1} << top;
        ScreenArea& box = expectedBoxes[static_cast<std::size_t>(top)];
        const int c = x / 8;
        box = box.Empty() ? ScreenArea{y, y, c, c}
                          : ScreenArea{std::min(box.y1, y), std::max(box.y2, y),
                                       std::min(box.c1, c), std::max(box.c2, c)};
      }
    }

    uint64_t showing = 0;
    ShowingBoxes boxes{};
    ASSERT_TRUE(WindowsShowing(area.Left(), area.y1, area.Right(), area.y2, showing, &boxes));
    EXPECT_EQ(showing, expected);
    for (int i = 0; i < windows; ++i) {
      if ((expected & (uint64_t{1} << i)) == 0) continue;
      const ScreenArea& want = expectedBoxes[static_cast<std::size_t>(i)];
      const ScreenArea& got = boxes[static_cast<std::size_t>(i)];
      EXPECT_TRUE(got.y1 == want.y1 && got.y2 == want.y2 && got.c1 == want.c1 &&
                  got.c2 == want.c2)
          << "window " << i << " from the top: box rows " << got.y1 << ".." << got.y2
          << " words " << got.c1 << ".." << got.c2 << ", expected rows " << want.y1 << ".."
          << want.y2 << " words " << want.c1 << ".." << want.c2;
    }
    for (Window* w : opened) CloseWindow(w);
  }
}

}  // namespace
