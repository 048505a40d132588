// The File and Options menus, and their items driven through the event loop.
#include "app/appmenus.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"

namespace {

// The menus are built once ScreenTest has its screen up, and are reset only after its own teardown
// has run, so each test starts with a freshly built pair.
class AppMenus : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    BuildAppMenus();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    ResetAppMenus();
  }
};

struct Item {
  std::string_view label;
  bool enabled;
};

// Walks the menu's linked list in step with the expected items. The stored itemCount is compared
// separately, because it and the chain could disagree.
void ExpectItems(const Menu* menu, const std::vector<Item>& items) {
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->itemCount, items.size());
  const MenuItem* m = menu->items;
  for (const Item& item : items) {
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->label.View(), item.label);
    EXPECT_EQ(m->enabled, item.enabled) << item.label;
    EXPECT_EQ(m->action, MenuItemAction) << item.label;
    m = m->next;
  }
  // The chain must end right after the last expected item.
  EXPECT_EQ(m, nullptr);
}

TEST_F(AppMenus, LabelsFlagsAndWidths) {
  ExpectItems(
      FileMenu,
      {{" Open  ", true}, {" Close ", true}, {"-", false}, {" Folder ", false}, {" File ", true}});
  ExpectItems(OptionsMenu,
              {{" Sound ", true}, {" Mouse Sense ", true}, {"-", false}, {" Font Select ", true}});
  // Each width is the longest label at 8 pixels a character: " Folder " has 8, giving 64, and "
  // Mouse Sense " has 13, giving 104.
  EXPECT_EQ(FileMenu->width, 64);
  EXPECT_EQ(OptionsMenu->width, 104);
}

TEST_F(AppMenus, OpenedSizesAndTheFileMenusSeparator) {
  struct Case {
    Menu* menu;
    uint16_t right, bottom;
  };
  // The offsets follow from the contents: right is the menu's width plus 12 (64 + 12 = 76), and
  // bottom is 16 for each item plus 10 (5 items give 90, 4 give 74).
  for (const Case c : {Case{FileMenu, 76, 90}, Case{OptionsMenu, 116, 74}}) {
    OpenMenu(120, 40, c.menu);
    const Window* w = TopWindow;
    EXPECT_EQ((std::array<uint16_t, 4>{w->x1, w->y1, w->x2, w->y2}),
              (std::array<uint16_t, 4>{120, 40, static_cast<uint16_t>(120 + c.right),
                                       static_cast<uint16_t>(40 + c.bottom)}));
    CloseWindow(TopWindow);
  }
  OpenMenu(120, 40, FileMenu);
  // The line leaves 6 pixels free at either side of the 76-pixel offset. ASSERT stops at the first
  // wrong pixel instead of reporting all 65.
  for (int x = 120 + 6; x <= 120 + 70; ++x) ASSERT_EQ(PixelAt(x, 40 + 46), 7) << x;
}

// The File menu open at (100, 100) over an order form with a button at
// (300, 300)-(350, 350) that follows its press to the end.
void PaintForm(Window* window, HotSpot*) {
  Note("form");
  SetFillStyle(1, 15);
  Bar(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
      static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2));
}
// Returns only when a poll reports no button down, so the press is used up inside the handler.
void FormButton(Window*, HotSpot*) {
  Note("button");
  uint16_t x = 0, y = 0;
  while (MouseState(x, y) != 0) {
  }
}

struct Point {
  int x, y;
  uint16_t buttons;
};

// The menu covers (100, 100)-(176, 190). The frame points lie 2 pixels inside its left edge,
// beside the items; the form points miss both menu and button, and the bare ones lie outside the
// form too.
constexpr Point OpenHeld{130, 110, 1}, OpenUp{130, 110, 0};
constexpr Point CloseHeld{130, 128, 1}, CloseUp{130, 128, 0};
constexpr Point FolderHeld{130, 160, 1}, FolderUp{130, 160, 0};
constexpr Point SeparatorHeld{130, 146, 1};
constexpr Point FrameHeld{102, 150, 1}, FrameUp{102, 150, 0};
constexpr Point FormHeld{250, 250, 1}, FormUp{250, 250, 0};
constexpr Point ButtonHeld{320, 320, 1}, ButtonUp{320, 320, 0};
constexpr Point BareHeld{600, 450, 1}, BareUp{600, 450, 0};

struct LoopCase {
  const char* name;
  Point start;
  std::vector<Point> then;  // each held for a few polls
  bool stillOpen;
  // What the press itself causes: "form" is the repaint when the menu closes, "button" the press
  // reaching FormButton, and an empty trace means neither happened.
  const char* trace;
};

const LoopCase LoopCases[] = {
    {"released on an item", OpenHeld, {OpenUp}, false, "form"},
    {"slid to another item and released there", OpenHeld, {CloseHeld, CloseUp}, false, "form"},
    {"slid over two items onto the frame", OpenHeld, {CloseHeld, FrameHeld, FrameUp}, true, ""},
    {"slid onto a disabled item", OpenHeld, {SeparatorHeld, FolderHeld, FolderUp}, true, ""},
    {"a disabled item clicked", FolderHeld, {FolderUp}, true, ""},
    {"the frame clicked", FrameHeld, {FrameUp}, true, ""},
    {"slid out of the menu, still held", OpenHeld, {FormHeld, FormUp}, false, "form"},
    {"a click on the bare screen", BareHeld, {BareUp}, false, "form"},
    {"a click on another window's button", ButtonHeld, {ButtonUp}, false, "form button"},
};

class MenuInTheLoop : public AppMenus, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MenuInTheLoop, ClosesOrStaysAsThePressEnds) {
  const LoopCase& c = GetParam();
  Window* form = CreateWindow(0, 0, 400, 400, PaintForm);
  AddHotSpot(form, 300, 300, 350, 350, FormButton);
  OpenMenu(100, 100, FileMenu);
  Window* menu = TopWindow;
  // Taken before any press, as the reference for a menu that stays open with no item left
  // highlighted.
  const Pixels opened = Snapshot(100, 100, 176, 190);
  // Drops the notes made while the windows were being set up.
  Trace.clear();

  // The button is already down when the loop starts; the later points are queued and reached as
  // the polls go on.
  PointAt(c.start.x, c.start.y, c.start.buttons);
  for (const Point& p : c.then) QueuePoint(p.x, p.y, p.buttons, 3);
  EXPECT_EQ(RunEventLoopUntilIdle(), 0);

  EXPECT_EQ(Trace, c.trace);
  EXPECT_EQ(WindowExists(menu), c.stillOpen);
  if (c.stillOpen) {
    EXPECT_EQ(CaptureWindow, menu);
    // Every item the press went over is drawn normally again.
    EXPECT_EQ(Snapshot(100, 100, 176, 190), opened);
  } else {
    EXPECT_EQ(CaptureWindow, nullptr);
    EXPECT_EQ(TopWindow, form);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuInTheLoop, ::testing::ValuesIn(LoopCases),
                         [](const auto& param) {
                           // Test names may hold only letters, digits and underscores, so the
                           // spaces in a case's name become underscores.
                           std::string name;
                           for (const char ch : std::string(param.param.name)) {
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

}  // namespace
