// The desktop's buttons in both modes, and the rectangles of the forms they
// open.
#include <vector>

#include "app_fixture.h"

namespace {

using Desktop = AppTest;

TEST_F(Desktop, TwentyOneButtonsDownEachColumnInBothModes) {
  struct Case {
    int16_t mode;
    int16_t step;  // character height + 4
  };
  for (const Case c : {Case{2, 20}, Case{1, 18}}) {
    // Starts over in the case's mode, since SetUp has already brought up mode 2.
    StartScreen(c.mode);
    Window* w = CreateWindow(DesktopX1, DesktopY1, DesktopX2, DesktopY2, DesktopDrawProc);
    EXPECT_EQ(w->hotSpotCount, 21) << "mode " << c.mode;
    for (uint16_t id = 1; id <= 21; ++id) {
      const HotSpot* h = FindHotSpot(w, id);
      ASSERT_NE(h, nullptr);
      // Ids run down a column of three before moving right: button 5 is in column 1, row 1, so in
      // mode 2 it stands at x = 42, y = 32.
      const int column = (id - 1) / 3, row = (id - 1) % 3;
      const int x = 10 + 32 * column, y = 10 + row * (c.step + 2);
      EXPECT_EQ(h->x1, x) << "button " << id;
      EXPECT_EQ(h->y1, y) << "button " << id;
      EXPECT_EQ(h->x2, x + 30) << "button " << id;
      EXPECT_EQ(h->y2, y + c.step) << "button " << id;
      EXPECT_EQ(h->handler, DriveButtonHandler);
    }
    // Every paint rebuilds the same buttons with the same ids.
    HotSpot* before = FindHotSpot(w, 21);
    // Copied out before the repaint, which rebuilds the hot-spots, so that the old pointer isn't
    // read afterwards.
    const int16_t x1 = before->x1, y1 = before->y1;
    DesktopDrawProc(w, nullptr);
    EXPECT_EQ(w->hotSpotCount, 21);
    EXPECT_EQ(FindHotSpot(w, 21)->x1, x1);
    EXPECT_EQ(FindHotSpot(w, 21)->y1, y1);
  }
}

struct FormRect {
  uint16_t x1, y1, x2, y2;
  bool operator==(const FormRect&) const = default;
};

// Calls the button's handler directly and closes each form before the next, so TopWindow is the
// newly opened form each time round.
std::vector<FormRect> OpenForms(int count) {
  Window* desktop = CreateWindow(DesktopX1, DesktopY1, DesktopX2, DesktopY2, DesktopDrawProc);
  std::vector<FormRect> rects;
  for (int i = 0; i < count; ++i) {
    // The pointer rests off the button, so the press counts as ended on it.
    DriveButtonHandler(desktop, FindHotSpot(desktop, 3));
    rects.push_back({TopWindow->x1, TopWindow->y1, TopWindow->x2, TopWindow->y2});
    CloseWindow(TopWindow);
  }
  return rects;
}

TEST_F(Desktop, FormsOpenAtTheSameRectanglesInEveryRun) {
  const std::vector<FormRect> first = OpenForms(20);
  // Resetting the program must also restart the sequence of rectangles, or the second run would
  // carry on from the first.
  StartScreen(2);
  const std::vector<FormRect> second = OpenForms(20);
  EXPECT_EQ(first, second);
  // Without this, a handler that used one fixed rectangle would pass too.
  EXPECT_NE(first[0], first[1]);
  // With MaxX at 639, x1 is at most 438, so even there the smallest form, 197 pixels wide, ends at
  // 634, within the limit of 636.
  for (const FormRect& r : first) {
    EXPECT_LE(r.x1, MaxX - 201);
    EXPECT_LE(r.y1, MaxY - 141);
    EXPECT_GE(r.x2 - r.x1, 196);
    EXPECT_GE(r.y2 - r.y1, 136);
    EXPECT_LE(r.x2, MaxX - 3);
    EXPECT_LE(r.y2, MaxY - 3);
  }
}

}  // namespace
