// Dragging an XOR outline and moving a window by its title bar.
#include "winmgr/drag.h"

#include <array>
#include <cctype>
#include <vector>

#include "platform/vga.h"
#include "winmgr_fixture.h"

namespace {

struct Point {
  int x, y;
};

// Places the pointer as the toolkit sees it (the driver's position plus one).
void PressAt(Point p) {
  SetMouse(p.x - 1, p.y - 1, 1);
}
// Each point is reported by one poll with the button held, then the button
// comes up at the last one.
void DragThrough(const std::vector<Point>& path, Point release) {
  for (const Point& p : path) QueueMouse(p.x - 1, p.y - 1, 1, 1);
  QueueMouse(release.x - 1, release.y - 1, 0, 1);
}

// While the drag runs, each poll after the first counts the pixels that
// differ from the screen before the drag: exactly one whole outline.
inline std::vector<uint8_t> ScreenBefore;
inline std::vector<int> ChangedAtPolls;

std::vector<uint8_t> Screen() {
  std::vector<uint8_t> s;
  s.reserve(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) s.push_back(PixelAt(x, y));
  }
  return s;
}

void CountChanged(PollKind kind) {
  if (kind != PollKind::Mouse) return;
  const std::vector<uint8_t> now = Screen();
  int changed = 0;
  for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != ScreenBefore[i];
  ChangedAtPolls.push_back(changed);
}

struct DragCase {
  const char* name;
  std::vector<Point> path;
  Point release;
  int16_t x1, y1;  // where the rectangle (100, 100)-(199, 149), grabbed at (150, 120), ends
};

const DragCase DragCases[] = {
    {"free move keeps the grab offset", {{200, 160}}, {250, 220}, 200, 200},
    {"beyond the left edge", {{60, 120}}, {10, 120}, 0, 100},
    {"beyond the right edge", {{500, 120}}, {640, 120}, 540, 100},
    {"beyond the top edge", {{150, 40}}, {150, 1}, 100, 0},
    {"beyond the bottom edge", {{150, 400}}, {150, 480}, 100, 430},
    {"beyond a corner", {{1, 1}}, {1, 1}, 0, 0},
    {"stops at an edge and follows again", {{10, 120}, {5, 100}}, {160, 130}, 110, 110},
    {"released without moving", {}, {150, 120}, 100, 100},
};

class Drag : public WinMgrTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, OutlineStaysOnTheScreenAndTheStateIsPutBack) {
  const DragCase& c = GetParam();
  for (int y = 0; y < 480; y += 7)
    DrawLine(0, static_cast<int16_t>(y), 639, static_cast<int16_t>(y), 9);
  SetColor(5);
  SetWriteMode(24);
  ScreenBefore = Screen();
  ChangedAtPolls.clear();
  PressAt({150, 120});
  DragThrough(c.path, c.release);
  HostPollHook = CountChanged;

  int16_t x1 = 100, y1 = 100, x2 = 199, y2 = 149;
  DragRectangle(x1, y1, x2, y2, 0, 0, MaxX, MaxY);
  HostPollHook = nullptr;

  EXPECT_EQ(x1, c.x1);
  EXPECT_EQ(y1, c.y1);
  EXPECT_EQ(x2, c.x1 + 99);
  EXPECT_EQ(y2, c.y1 + 49);
  EXPECT_EQ(GetColor(), 5);
  EXPECT_EQ(WriteMode, 0);
  EXPECT_TRUE(PointerShown());
  EXPECT_TRUE(RegistersAtRest());
  EXPECT_TRUE(Screen() == ScreenBefore);
  // The first poll comes before the outline is drawn; every later one finds
  // exactly one outline, 2 x (99 + 49) pixels, which it would not if part of
  // it were off the screen or an old one were left behind.
  ASSERT_GE(ChangedAtPolls.size(), 2u);
  EXPECT_EQ(ChangedAtPolls[0], 0);
  for (std::size_t i = 1; i < ChangedAtPolls.size(); ++i) EXPECT_EQ(ChangedAtPolls[i], 296);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drag, ::testing::ValuesIn(DragCases), [](const auto& param) {
  std::string name;
  for (const char ch : std::string(param.param.name))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// For a rectangle larger than its limits the order of the tests shows: below
// the minimum it is put at the minimum, otherwise the maximum test moves it
// back past the minimum.
TEST_F(WinMgrTest, TheMinimumIsTestedFirstAndOnlyWhenItApplies) {
  struct Case {
    Point release;
    std::array<int16_t, 4> result;
  };
  for (const Case c :
       {Case{{250, 250}, {-49, -39, 250, 210}}, Case{{50, 50}, {10, 20, 309, 269}}}) {
    PressAt({300, 300});
    DragThrough({}, c.release);
    int16_t x1 = 200, y1 = 200, x2 = 499, y2 = 449;
    DragRectangle(x1, y1, x2, y2, 10, 20, 250, 210);
    EXPECT_EQ((std::array<int16_t, 4>{x1, y1, x2, y2}), c.result);
  }
}

TEST_F(WinMgrTest, MovingAwayClearsTheOldPlaceAndRepaintsBottomUp) {
  Open('A', {0, 0, 200, 200});
  Window* b = Open('B', {150, 150, 300, 300});
  Log.clear();
  MoveWindow(b, 400, 100);
  EXPECT_EQ(Log, "A B");
  EXPECT_EQ((std::array<uint16_t, 4>{b->x1, b->y1, b->x2, b->y2}),
            (std::array<uint16_t, 4>{400, 100, 550, 250}));
  EXPECT_EQ(PixelAt(250, 250), 0);  // vacated, under no window
  EXPECT_EQ(PixelAt(180, 180), 1);  // A again
  EXPECT_EQ(PixelAt(450, 150), 2);
  EXPECT_EQ(TopWindow, b);
  EXPECT_TRUE(PointerShown());
}

// A repaints for the vacated area and goes over C, which lies above it and
// away from that area; C paints again after it, and so does the moved B,
// which C overlaps, at its own place in the order.
TEST_F(WinMgrTest, AWindowARepaintWentOverPaintsAgainAfterIt) {
  Open('A', {0, 0, 200, 200});
  Window* b = Open('B', {150, 150, 300, 300});
  Open('C', {180, 0, 400, 100});
  Log.clear();
  MoveWindow(b, 300, 50);
  EXPECT_EQ(Log, "A B C");
  EXPECT_EQ(PixelAt(190, 50), 3);   // C over A
  EXPECT_EQ(PixelAt(350, 90), 3);   // C over the moved B
  EXPECT_EQ(PixelAt(350, 150), 2);  // B at its new place
  EXPECT_EQ(PixelAt(250, 250), 0);  // vacated
}

TEST_F(WinMgrTest, MovingInsideALargerWindowFillsNothing) {
  Open('g', {0, 0, 400, 400});  // logs its paints but leaves the screen alone
  Window* b = Open('B', {50, 50, 100, 100});
  Log.clear();
  MoveWindow(b, 200, 200);
  EXPECT_EQ(Log, "g B");
  EXPECT_EQ(PixelAt(60, 60), 2);  // nothing cleared the old place
  EXPECT_EQ(PixelAt(220, 220), 2);
}

TEST_F(WinMgrTest, MoveToTheSamePlaceDoesNothing) {
  Open('A', {0, 0, 200, 200});
  Window* b = Open('B', {150, 150, 300, 300});
  Log.clear();
  MoveWindow(b, 150, 150);
  EXPECT_EQ(Log, "");
  EXPECT_EQ(PixelAt(250, 250), 2);
}

class TitleDrag : public WinMgrTest {
 protected:
  void SetUp() override {
    WinMgrTest::SetUp();
    Open('A', {0, 0, 200, 200});
    form = Open('B', {150, 150, 300, 300});
    AddHotSpot(form, 0, 0, 150, 10, TitleDragHandler);
    title = form->hotSpots;
    Log.clear();
  }
  Window* form = nullptr;
  HotSpot* title = nullptr;
};

TEST_F(TitleDrag, AReleaseWithoutMovementRepaintsNothing) {
  const std::vector<uint8_t> before = Screen();
  PressAt({160, 155});
  DragThrough({{160, 155}}, {160, 155});
  TitleDragHandler(form, title);
  EXPECT_EQ(Log, "");
  EXPECT_EQ((std::array<uint16_t, 4>{form->x1, form->y1, form->x2, form->y2}),
            (std::array<uint16_t, 4>{150, 150, 300, 300}));
  EXPECT_TRUE(Screen() == before);
}

TEST_F(TitleDrag, TheWindowFollowsAndItsHotSpotsAnswerAtTheNewPlace) {
  PressAt({160, 155});
  DragThrough({{200, 180}}, {260, 205});
  TitleDragHandler(form, title);
  EXPECT_EQ(Log, "A B");
  EXPECT_EQ((std::array<uint16_t, 4>{form->x1, form->y1, form->x2, form->y2}),
            (std::array<uint16_t, 4>{250, 200, 400, 350}));
  EXPECT_EQ(form->hotSpots, title);  // the list was not rebuilt
  EXPECT_EQ(HotSpotAt(form, 260, 205), title);
  EXPECT_EQ(HotSpotAt(form, 160, 155), nullptr);
  SetMouse(259, 204, 0);
  Window* w = nullptr;
  HotSpot* h = nullptr;
  PollMouse(w, h);
  EXPECT_EQ(w, form);
  EXPECT_EQ(h, title);
}

TEST_F(TitleDrag, ALowerWindowIsRaisedBeforeItIsDragged) {
  Window* c = Open('C', {100, 100, 180, 180});
  Log.clear();
  PressAt({160, 155});
  DragThrough({}, {170, 155});
  TitleDragHandler(form, title);
  EXPECT_EQ(TopWindow, form);
  // Raised first (painting over C), then moved: A, C and the form repaint.
  EXPECT_EQ(Log, "B A C B");
  EXPECT_EQ(form->x1, 160);
  EXPECT_EQ(TopWindow->next, c);
}

}  // namespace
