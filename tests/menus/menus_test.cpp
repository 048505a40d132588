// Building, opening and painting menus, and the menu's capture handler.
#include "menus/menus.h"

#include <array>
#include <string>

#include "controls/controls_fixture.h"

namespace {

template <char Name>
void Action(Window*, HotSpot*) {
  Note(std::string("action ") + Name);
}

// A window that logs its paints and, like a text field in it, may take the
// capture back while it repaints.
inline bool TakesCaptureOnPaint = false;
void FieldHandler(Window*, HotSpot*) {
  Note("field");
}
void PaintBelow(Window* window, HotSpot*) {
  Note("below");
  SetFillStyle(1, 1);
  Bar(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
      static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2));
  if (TakesCaptureOnPaint) SetCapture(window, FieldHandler);
}

class Menus : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    TakesCaptureOnPaint = false;
    menu = NewMenu();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    DisposeMenu(menu);
  }
  Menu* menu = nullptr;
};

TEST_F(Menus, ItemsKeepTheirOrderAndTheWholeLabelSetsTheWidth) {
  const std::string long35 = "Thirty-five characters of menu text";
  ASSERT_EQ(long35.size(), 35u);
  AddMenuItem(menu, " Open ", true, Action<'o'>);
  AddMenuItem(menu, long35, false, Action<'l'>);
  AddMenuItem(menu, "", true, Action<'e'>);
  EXPECT_EQ(menu->itemCount, 3);
  EXPECT_EQ(menu->width, 35 * 8);

  const MenuItem* open = menu->items;
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->label.View(), " Open ");
  EXPECT_TRUE(open->enabled);
  EXPECT_EQ(open->action, Action<'o'>);
  const MenuItem* cut = open->next;
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->label.View(), long35.substr(0, 30));
  EXPECT_FALSE(cut->enabled);
  ASSERT_NE(cut->next, nullptr);
  EXPECT_EQ(cut->next->label.View(), "");
  EXPECT_EQ(cut->next->next, nullptr);

  // A narrower label added later leaves the width alone.
  AddMenuItem(menu, "x", true, Action<'x'>);
  EXPECT_EQ(menu->width, 35 * 8);
}

TEST_F(Menus, AnEmptyMenuOpensAsItsFrameAndTakesTheCapture) {
  OpenMenu(200, 100, menu);
  Window* window = TopWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ((std::array<uint16_t, 4>{window->x1, window->y1, window->x2, window->y2}),
            (std::array<uint16_t, 4>{200, 100, 212, 110}));
  EXPECT_EQ(window->drawProc, DrawMenuFrame);
  EXPECT_EQ(CaptureWindow, window);
  EXPECT_EQ(CaptureHandler, MenuCaptureHandler);
  EXPECT_EQ(window->hotSpots, nullptr);
  // Black outline, two light-grey rings, black outline, dark-grey face.
  const uint8_t across[] = {0, 7, 7, 0, 8, 8, 8, 8, 8, 0, 7, 7, 0};
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(PixelAt(200 + i, 105), across[i]) << i;
  EXPECT_TRUE(PointerShown());
}

// Five items, h = 16: bands start at rows 4, 20, 36, 52, 68 of the window.
class OpenItems : public Menus {
 protected:
  void SetUp() override {
    Menus::SetUp();
    AddMenuItem(menu, " Alpha ", true, Action<'a'>);
    AddMenuItem(menu, " Beta ", false, Action<'b'>);
    AddMenuItem(menu, "-", false, Action<'s'>);
    AddMenuItem(menu, "-enabled", true, Action<'t'>);
    AddMenuItem(menu, "", true, Action<'e'>);
    OpenMenu(x, y, menu);
    window = TopWindow;
  }
  // How often each colour occurs where an item's label is written.
  std::array<int, 16> LabelColours(int n) const {
    std::array<int, 16> count{};
    const int top = y + 2 + 4 + 16 * n;
    for (int row = top; row < top + 16; ++row) {
      for (int col = x + 8; col < x + 8 + 8 * 8; ++col) ++count[PixelAt(col, row)];
    }
    return count;
  }
  static constexpr int x = 100, y = 60;
  Window* window = nullptr;
};

TEST_F(OpenItems, WindowSizeHotSpotsAndBands) {
  EXPECT_EQ((std::array<uint16_t, 4>{window->x1, window->y1, window->x2, window->y2}),
            (std::array<uint16_t, 4>{x, y, x + 64 + 12, y + 5 * 16 + 10}));
  // Enabled items only, newest first: the empty label, "-enabled", " Alpha ".
  struct Expected {
    int16_t top;
    HotSpotHandler action;
  };
  const Expected expected[] = {{68, Action<'e'>}, {52, Action<'t'>}, {4, Action<'a'>}};
  const HotSpot* h = window->hotSpots;
  for (const Expected& e : expected) {
    ASSERT_NE(h, nullptr);
    EXPECT_EQ((std::array<int16_t, 4>{h->x1, h->y1, h->x2, h->y2}),
              (std::array<int16_t, 4>{6, e.top, 70, static_cast<int16_t>(e.top + 16)}));
    EXPECT_EQ(h->handler, e.action);
    h = h->next;
  }
  EXPECT_EQ(h, nullptr);
  // The shared row of two bands belongs to the lower item.
  EXPECT_EQ(HotSpotAt(window, x + 20, y + 68)->handler, Action<'e'>);
}

TEST_F(OpenItems, LabelsSeparatorsAndTheirColours) {
  const auto alpha = LabelColours(0), beta = LabelColours(1), empty = LabelColours(4);
  EXPECT_GT(alpha[15], 0);
  EXPECT_EQ(alpha[7], 0);
  EXPECT_GT(beta[7], 0);
  EXPECT_EQ(beta[15], 0);
  EXPECT_EQ(empty[8], 16 * 64);  // an empty label is not a separator

  // Separators: row 2 + top + h / 2 of the window, from 6 inside the left edge
  // to 6 inside the right edge, grey when disabled and white when enabled.
  struct Separator {
    int row;
    uint8_t colour;
  };
  for (const Separator s : {Separator{y + 2 + 36 + 8, 7}, Separator{y + 2 + 52 + 8, 15}}) {
    EXPECT_EQ(PixelAt(x + 5, s.row), 8);
    for (int col = x + 6; col <= x + 70; ++col) ASSERT_EQ(PixelAt(col, s.row), s.colour) << col;
    EXPECT_EQ(PixelAt(x + 71, s.row), 8);
    EXPECT_EQ(PixelAt(x + 20, s.row - 1), 8);
    EXPECT_EQ(PixelAt(x + 20, s.row + 1), 8);
  }
}

TEST_F(Menus, ALongLabelIsShownCutAndTheWindowHasTheWholeWidth) {
  AddMenuItem(menu, std::string(35, 'W'), true, Action<'w'>);
  OpenMenu(10, 10, menu);
  EXPECT_EQ(TopWindow->x2, 10 + 35 * 8 + 12);
  int shown = 0, beyond = 0;
  for (int row = 16; row < 32; ++row) {
    for (int col = 18; col < 18 + 30 * 8; ++col) shown += PixelAt(col, row) == 15;
    for (int col = 18 + 30 * 8; col < 10 + 35 * 8 + 6; ++col) beyond += PixelAt(col, row) != 8;
  }
  EXPECT_GT(shown, 0);
  EXPECT_EQ(beyond, 0);
}

// An active text field holds the capture; opening a menu tells it first, while
// its window is still the top one, so it lets go before the menu covers it.
inline Window* TopWhenTold = nullptr;
void ActiveField(Window* window, HotSpot* hotSpot) {
  Note(window == nullptr && hotSpot == nullptr ? "told(null)" : "told(other)");
  TopWhenTold = TopWindow;
  ReleaseCapture();
}

TEST_F(Menus, OpeningTellsACaptureStillSetBeforeTheMenuIsShown) {
  Window* form = CreateWindow(0, 0, 300, 300, PaintBelow);
  SetCapture(form, ActiveField);
  Trace.clear();
  OpenMenu(50, 50, menu);
  EXPECT_EQ(Trace, "told(null)");
  EXPECT_EQ(TopWhenTold, form);
  EXPECT_EQ(CaptureWindow, TopWindow);
  EXPECT_EQ(CaptureHandler, MenuCaptureHandler);

  // Without a capture there is nobody to tell.
  CloseWindow(TopWindow);
  Trace.clear();
  OpenMenu(50, 50, menu);
  EXPECT_EQ(Trace, "");
}

class CaptureHandling : public Menus {
 protected:
  void SetUp() override {
    Menus::SetUp();
    below = CreateWindow(0, 0, 300, 300, PaintBelow);
    other = CreateWindow(400, 0, 500, 100, PaintBelow);
    AddMenuItem(menu, " Item ", true, Action<'i'>);
    OpenMenu(50, 50, menu);
    open = TopWindow;
    Trace.clear();
  }
  Window* below = nullptr;
  Window* other = nullptr;
  Window* open = nullptr;
};

TEST_F(CaptureHandling, AnEventInsideTheMenuLeavesItOpen) {
  MenuCaptureHandler(open, open->hotSpots);
  MenuCaptureHandler(open, nullptr);
  EXPECT_TRUE(WindowExists(open));
  EXPECT_EQ(CaptureWindow, open);
  EXPECT_EQ(Trace, "");
}

TEST_F(CaptureHandling, AnEventElsewhereClosesTheMenuAndReleasesTheCapture) {
  for (Window* elsewhere : {other, static_cast<Window*>(nullptr)}) {
    MenuCaptureHandler(elsewhere, nullptr);
    EXPECT_FALSE(WindowExists(open));
    EXPECT_EQ(CaptureWindow, nullptr);
    EXPECT_EQ(Trace, "below");  // only the window it covered repaints
    OpenMenu(50, 50, menu);
    open = TopWindow;
    Trace.clear();
  }
}

TEST_F(CaptureHandling, ACaptureTakenByTheRepaintBelowIsKept) {
  TakesCaptureOnPaint = true;
  MenuCaptureHandler(other, nullptr);
  EXPECT_FALSE(WindowExists(open));
  EXPECT_EQ(CaptureWindow, below);
  EXPECT_EQ(CaptureHandler, FieldHandler);
}

}  // namespace
