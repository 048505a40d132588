// The window stack: linking, rectangle tests and the repaint rules of create,
// close, bring-to-front and resize.
#include <map>
#include <vector>

#include "winmgr_fixture.h"

namespace {

struct Placed {
  char name;
  Rect rect;
};

struct Probe {
  int x, y;
  uint8_t colour;
};

class WindowStack : public WinMgrTest {
 protected:
  // Opens the windows bottom first and forgets their first paints.
  void Build(const std::vector<Placed>& stack) {
    for (const Placed& p : stack) byName[p.name] = Open(p.name, p.rect);
    Log.clear();
  }
  void ExpectPixels(const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
      EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    }
  }
  std::map<char, Window*> byName;
};

TEST_F(WindowStack, CreatePaintsOnlyTheNewWindowAsItsBuildingPaint) {
  Build({{'A', {0, 0, 199, 199}}});
  Window* b = Open('B', {100, 100, 299, 299});
  EXPECT_EQ(Log, "B+");
  EXPECT_FALSE(b->fullPaint);
  EXPECT_EQ(TopWindow, b);
  EXPECT_EQ(b->next, byName['A']);
  EXPECT_EQ(byName['A']->prev, b);
  EXPECT_TRUE(PointerShown());
}

TEST_F(WindowStack, BringToFrontRepaintsOnlyARaisedWindow) {
  Build({{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}, {'C', {50, 50, 120, 120}}});
  BringToFront(byName['C']);
  EXPECT_EQ(Log, "");
  BringToFront(byName['A']);
  EXPECT_EQ(Log, "A");
  EXPECT_EQ(TopWindow, byName['A']);
  // The stack stays consistent from the top down: A, C, B.
  EXPECT_EQ(byName['A']->next, byName['C']);
  EXPECT_EQ(byName['C']->prev, byName['A']);
  EXPECT_EQ(byName['C']->next, byName['B']);
  EXPECT_EQ(byName['B']->prev, byName['C']);
  EXPECT_EQ(byName['B']->next, nullptr);
}

struct CloseCase {
  const char* what;
  std::vector<Placed> stack;  // bottom first
  char closed;
  const char* log;
  std::vector<Probe> probes;
};

TEST_F(WindowStack, CloseClearsAndRepaintsWhatItUncovers) {
  const std::vector<CloseCase> cases = {
      {"the only window", {{'A', {10, 10, 109, 109}}}, 'A', "", {{50, 50, 0}, {109, 109, 0}}},
      {"top window over the bottom one",
       {{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}},
       'B',
       "A",
       {{150, 150, 1}, {250, 250, 0}, {299, 299, 0}}},
      // Nothing is filled under a window that holds the closed rectangle,
      // so the closed window's pixels stay under the logging-only g.
      {"inside a window above",
       {{'A', {50, 50, 100, 100}}, {'g', {0, 0, 299, 299}}},
       'A',
       "g",
       {{75, 75, 1}}},
      // The repaint starts at the topmost window holding the closed area;
      // E below it is not repainted although it overlaps.
      {"inside a window below",
       {{'E', {0, 0, 639, 479}}, {'g', {0, 0, 299, 299}}, {'A', {50, 50, 100, 100}}},
       'A',
       "g",
       {{75, 75, 1}}},
      // A is hidden by B and C only together, so it repaints; B and C, which
      // it painted over, then repaint after it, C also for the closed area.
      {"hidden by two windows together",
       {{'A', {0, 0, 199, 99}},
        {'B', {0, 0, 99, 99}},
        {'C', {100, 0, 199, 99}},
        {'D', {150, 50, 300, 200}}},
       'D',
       "A B C",
       {{160, 60, 3}, {50, 50, 2}, {250, 150, 0}}},
      {"wholly covered by one window above",
       {{'A', {0, 0, 199, 199}}, {'B', {0, 0, 299, 299}}, {'C', {150, 150, 400, 400}}},
       'C',
       "B",
       {{160, 160, 2}, {350, 350, 0}}},
      {"sharing only an edge column",
       {{'A', {0, 0, 99, 99}}, {'B', {99, 0, 199, 99}}},
       'B',
       "A",
       {{99, 50, 1}, {100, 50, 0}}},
      {"one column apart",
       {{'A', {0, 0, 99, 99}}, {'B', {100, 0, 199, 99}}},
       'B',
       "",
       {{99, 50, 1}, {100, 50, 0}}},
      // A repaints for the closed area and goes over B above it, which does
      // not overlap that area: B paints again after it.
      {"under a window it overlaps elsewhere",
       {{'A', {0, 0, 199, 199}}, {'B', {150, 0, 299, 99}}, {'C', {0, 150, 99, 299}}},
       'C',
       "A B",
       {{175, 50, 2}, {50, 100, 1}, {50, 250, 0}}},
      {"from the middle of the stack",
       {{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}, {'C', {150, 0, 250, 120}}},
       'B',
       "A C",
       {{150, 150, 1}, {200, 110, 3}, {260, 260, 0}}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    byName.clear();
    Build(c.stack);
    CloseWindow(byName[c.closed]);
    EXPECT_EQ(Log, c.log);
    ExpectPixels(c.probes);
    EXPECT_FALSE(WindowExists(byName[c.closed]));
    EXPECT_TRUE(PointerShown());
    TearDown();
  }
}

TEST_F(WindowStack, CloseEmptiesTheStackAndLeavesTheCaptureHandler) {
  Build({{'A', {10, 10, 109, 109}}});
  SetCapture(byName['A'], NullHandler);
  CloseWindow(byName['A']);
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(CaptureWindow, nullptr);
  EXPECT_EQ(CaptureHandler, &NullHandler);
  EXPECT_FALSE(WindowExists(nullptr));
}

void NoteDestructor(Window* window, uint16_t tag, void** value) {
  Note(std::string("~") + std::to_string(tag));
  if (WindowExists(window)) Note("(still in the stack)");
  if (window->properties != nullptr) Note("(list not empty)");
  *value = nullptr;
}

TEST_F(WindowStack, CloseRunsDestructorsAfterTheRepaintAndReleasesEverything) {
  const std::size_t blocksBefore = HeapBlocksInUse();
  Build({{'A', {0, 0, 199, 199}}});
  Window* b = Open('B', {100, 100, 299, 299});
  AddHotSpot(b, 0, 0, 10, 10, NullHandler);
  AddKeyBinding(b, nullptr, 13, NullHandler);
  SetProperty(b, 1, nullptr, NoteDestructor);
  SetProperty(b, 2, nullptr, NoteDestructor);
  Log.clear();
  CloseWindow(b);
  EXPECT_EQ(Log, "A ~2 ~1");
  CloseWindow(byName['A']);
  EXPECT_EQ(HeapBlocksInUse(), blocksBefore);
}

struct ResizeCase {
  const char* what;
  std::vector<Placed> stack;
  char resized;
  Rect to;
  const char* log;
  std::vector<Probe> probes;
};

TEST_F(WindowStack, ResizeRepaintsTheUncoveredThenRebuildsTheWindow) {
  const std::vector<ResizeCase> cases = {
      // The full screen holds the old rectangle: nothing else repaints and
      // nothing is cleared.
      {"top window to the full screen",
       {{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}},
       'B',
       {0, 0, 639, 479},
       "~ B+",
       {{10, 10, 2}}},
      {"lower window to the full screen, raised first",
       {{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}},
       'A',
       {0, 0, 639, 479},
       "A ~ A+",
       {{250, 250, 1}}},
      {"top window elsewhere",
       {{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}},
       'B',
       {250, 250, 350, 350},
       "A ~ B+",
       {{150, 150, 1}, {280, 120, 0}, {300, 300, 2}}},
      {"lower window smaller",
       {{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}},
       'A',
       {0, 0, 49, 49},
       "A B ~ A+",
       {{20, 20, 1}, {150, 150, 2}, {10, 150, 0}}},
      {"under a window the repaint goes over",
       {{'A', {0, 0, 199, 199}}, {'B', {150, 0, 299, 99}}, {'C', {0, 150, 99, 299}}},
       'C',
       {400, 400, 500, 450},
       "A B ~ C+",
       {{175, 50, 2}, {50, 250, 0}, {450, 420, 3}}},
      // The cover test already sees the window at its new, larger place, so
      // A under it is not repainted.
      {"growing over the window below",
       {{'A', {0, 0, 199, 199}}, {'B', {50, 50, 150, 150}}},
       'B',
       {0, 0, 299, 299},
       "~ B+",
       {{10, 10, 2}}},
      {"to its own rectangle",
       {{'A', {10, 10, 109, 109}}},
       'A',
       {10, 10, 109, 109},
       "~ A+",
       {{50, 50, 1}}},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    byName.clear();
    Build(c.stack);
    Window* w = byName[c.resized];
    AddHotSpot(w, 0, 0, 5, 5, NullHandler);
    AddKeyBinding(w, nullptr, 13, NullHandler);
    SetProperty(w, 7, nullptr, [](Window* window, uint16_t, void**) {
      Note("~");
      if (window->hotSpots != nullptr || window->keyBindings != nullptr) Note("(lists kept)");
    });
    ResizeWindow(w, c.to.x1, c.to.y1, c.to.x2, c.to.y2);
    EXPECT_EQ(Log, c.log);
    ExpectPixels(c.probes);
    EXPECT_EQ(TopWindow, w);
    EXPECT_EQ(w->x1, c.to.x1);
    EXPECT_EQ(w->y2, c.to.y2);
    EXPECT_FALSE(w->fullPaint);
    EXPECT_EQ(w->hotSpots, nullptr);
    EXPECT_EQ(w->hotSpotCount, 0);
    EXPECT_EQ(w->keyBindings, nullptr);
    EXPECT_EQ(w->properties, nullptr);
    TearDown();
  }
}

TEST(WindowRects, IntersectRectsComparesUnsignedWithCornersInside) {
  uint16_t ix1 = 7, iy1 = 7, ix2 = 7, iy2 = 7;
  // Sharing only the column x = 99.
  EXPECT_TRUE(IntersectRects(0, 0, 99, 99, 99, 50, 200, 60, ix1, iy1, ix2, iy2));
  EXPECT_EQ(ix1, 99);
  EXPECT_EQ(ix2, 99);
  EXPECT_EQ(iy1, 50);
  EXPECT_EQ(iy2, 60);
  // Apart in x: the x intersection is still written, the y one is not.
  ix1 = iy1 = ix2 = iy2 = 7;
  EXPECT_FALSE(IntersectRects(200, 0, 300, 10, 0, 0, 99, 10, ix1, iy1, ix2, iy2));
  EXPECT_EQ(ix1, 200);
  EXPECT_EQ(ix2, 99);
  EXPECT_EQ(iy1, 7);
  EXPECT_EQ(iy2, 7);
  // Unsigned: 40000 lies to the right of 100, not to the left of 0.
  EXPECT_FALSE(IntersectRects(0, 0, 100, 100, 40000, 0, 40010, 100, ix1, iy1, ix2, iy2));
  EXPECT_TRUE(IntersectRects(0, 0, 40005, 100, 40000, 0, 40010, 100, ix1, iy1, ix2, iy2));
}

TEST_F(WindowStack, WindowAtAndCoverTests) {
  Build({{'A', {0, 0, 199, 199}}, {'B', {100, 100, 299, 299}}});
  Window* a = byName['A'];
  Window* b = byName['B'];
  EXPECT_EQ(WindowAt(299, 299), b);
  EXPECT_EQ(WindowAt(300, 299), nullptr);
  EXPECT_EQ(WindowAt(150, 150), b);
  EXPECT_EQ(WindowAt(99, 150), a);
  EXPECT_TRUE(WindowCovers(a, 0, 0, 199, 199));
  EXPECT_FALSE(WindowCovers(a, 0, 0, 200, 199));
  EXPECT_FALSE(IsHidden(a));
  Window* c = Open('C', {0, 0, 199, 199});
  EXPECT_TRUE(IsHidden(a));
  EXPECT_FALSE(IsHidden(c));
}

TEST_F(WindowStack, ClearWindowAreaLeavesTheFillStyleAtColourZero) {
  Build({{'A', {0, 0, 199, 199}}, {'B', {50, 50, 100, 100}}});
  SetFillStyle(1, 5);
  Bar(300, 300, 310, 310);
  ClearWindowArea(byName['B']);  // A holds it: nothing is filled
  EXPECT_EQ(PixelAt(60, 60), 2);
  Bar(300, 300, 310, 310);  // in the fill colour the clear left behind
  EXPECT_EQ(PixelAt(305, 305), 0);
  ClearWindowArea(byName['A']);
  EXPECT_EQ(PixelAt(60, 60), 0);
}

}  // namespace
