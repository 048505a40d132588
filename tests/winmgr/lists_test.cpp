// A window's hot-spot, key-binding and property lists, and the mouse poll.
#include <vector>

#include "winmgr_fixture.h"

namespace {

class WindowLists : public WinMgrTest {
 protected:
  void SetUp() override {
    WinMgrTest::SetUp();
    window = Open('A', {100, 50, 299, 249});
  }
  Window* window = nullptr;
};

void HandlerOne(Window*, HotSpot*) {}
void HandlerTwo(Window*, HotSpot*) {}

TEST_F(WindowLists, HotSpotsAreNumberedFromOneAfterEveryClear) {
  AddHotSpot(window, 0, 0, 9, 9, HandlerOne);
  EXPECT_EQ(window->hotSpots->id, 1);
  AddHotSpot(window, 10, 0, 19, 9, HandlerTwo);
  HotSpot* second = window->hotSpots;
  EXPECT_EQ(second->id, 2);
  EXPECT_EQ(second->id, window->hotSpotCount);
  EXPECT_EQ(second->handler, &HandlerTwo);
  EXPECT_EQ(FindHotSpot(window, 2), second);
  EXPECT_EQ(FindHotSpot(window, 1), second->next);
  EXPECT_EQ(FindHotSpot(window, 3), nullptr);
  ClearHotSpots(window);
  EXPECT_EQ(window->hotSpots, nullptr);
  AddHotSpot(window, 0, 0, 9, 9, HandlerOne);
  EXPECT_EQ(window->hotSpots->id, 1);
}

TEST_F(WindowLists, HotSpotAtSumsSignedOffsetsWithoutWrapping) {
  AddHotSpot(window, 0, 0, 49, 49, HandlerOne);
  HotSpot* wide = window->hotSpots;
  AddHotSpot(window, 40, 40, 59, 59, HandlerTwo);  // newer, overlapping
  HotSpot* overlap = window->hotSpots;
  AddHotSpot(window, -20, -60, -1, 10, HandlerOne);  // left of and above the window
  HotSpot* outside = window->hotSpots;
  struct Case {
    uint16_t x, y;
    HotSpot* expected;
  };
  const std::vector<Case> cases = {
      {100, 50, wide},     {149, 99, overlap},   {145, 95, overlap},   {159, 109, overlap},
      {160, 109, nullptr}, {139, 95, wide},      {80, 0, outside},     {99, 0, outside},
      {100, 0, nullptr},   {80, 65535, nullptr}, {65535, 50, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HotSpotAt(window, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(WindowLists, HotSpotBoundsBelowZeroOrBeyond65535AreNotWrapped) {
  // At the screen's origin a bound of -5 is passed by every point; with a
  // 16-bit sum it would wrap to 65531 and nothing would be inside.
  Window* corner = Open('B', {0, 0, 9, 9});
  AddHotSpot(corner, -5, -5, 3, 3, HandlerOne);
  EXPECT_EQ(HotSpotAt(corner, 0, 0), corner->hotSpots);
  // Far right, the right bound sums past 65535 and must not wrap to a small one.
  Window* far = Open('C', {0, 0, 9, 9});
  far->x1 = 65000;
  AddHotSpot(far, 0, 0, 1000, 10, HandlerOne);
  EXPECT_EQ(HotSpotAt(far, 65535, 5), far->hotSpots);
}

TEST_F(WindowLists, PollMouseFindsTheTopWindowAndItsHotSpotAtThePositionPlusOne) {
  AddHotSpot(window, 0, 0, 199, 199, HandlerOne);  // all of A
  Window* b = Open('B', {200, 100, 399, 299});     // over A's right half, no hot-spots
  Window* w = nullptr;
  HotSpot* h = nullptr;
  struct Case {
    int driverX, driverY;
    uint16_t buttons;
    Window* window;
    HotSpot* hotSpot;
  };
  const std::vector<Case> cases = {
      {99, 49, 1, window, window->hotSpots},  // reported (100, 50): A's corner
      {98, 49, 0, nullptr, nullptr},          // reported (99, 50): left of A
      {249, 149, 3, b, nullptr},              // A's hot-spot lies under B: not found
      {150, 150, 2, window, window->hotSpots},
  };
  for (const Case& c : cases) {
    SetMouse(c.driverX, c.driverY, c.buttons);
    EXPECT_EQ(PollMouse(w, h), c.buttons);
    EXPECT_EQ(w, c.window) << c.driverX << "," << c.driverY;
    EXPECT_EQ(h, c.hotSpot) << c.driverX << "," << c.driverY;
  }
}

std::vector<uint16_t> Keys(const Window* w) {
  std::vector<uint16_t> keys;
  for (const KeyBinding* b = w->keyBindings; b != nullptr; b = b->next) keys.push_back(b->key);
  return keys;
}

TEST_F(WindowLists, KeyBindingsStandInDescendingOrderWithTheNewestFirst) {
  AddKeyBinding(window, nullptr, 0x000D, HandlerOne);
  AddKeyBinding(window, nullptr, 0, HandlerOne);
  AddKeyBinding(window, nullptr, 0x0F00, HandlerOne);
  AddKeyBinding(window, nullptr, 0x000D, HandlerTwo);
  AddKeyBinding(window, nullptr, 0xFF00, HandlerOne);
  EXPECT_EQ(Keys(window), (std::vector<uint16_t>{0xFF00, 0x0F00, 0x000D, 0x000D, 0}));
  KeyBinding* enter = FindKeyBinding(window, 0x000D);
  EXPECT_EQ(enter->handler, &HandlerTwo);
  EXPECT_EQ(enter->window, window);
  EXPECT_EQ(FindKeyBinding(window, 0)->key, 0);
  EXPECT_EQ(FindKeyBinding(window, 0x0009), nullptr);
  EXPECT_EQ(FindKeyBinding(nullptr, 0x000D), nullptr);
}

TEST_F(WindowLists, RemoveKeyBindingTakesOnlyTheFirstMatchOfKeyOrHandler) {
  AddKeyBinding(window, nullptr, 0x0F00, HandlerOne);
  AddKeyBinding(window, nullptr, 0x000D, HandlerTwo);
  AddKeyBinding(window, nullptr, 0, HandlerTwo);
  AddKeyBinding(window, nullptr, 0, HandlerOne);  // newest any-key binding
  // The Enter binding has the handler and comes first.
  RemoveKeyBinding(window, 0, HandlerTwo);
  EXPECT_EQ(Keys(window), (std::vector<uint16_t>{0x0F00, 0, 0}));
  EXPECT_EQ(FindKeyBinding(window, 0)->handler, &HandlerOne);
  // Now the first any-key binding matches by its key, though its handler
  // differs.
  RemoveKeyBinding(window, 0, HandlerTwo);
  EXPECT_EQ(Keys(window), (std::vector<uint16_t>{0x0F00, 0}));
  EXPECT_EQ(FindKeyBinding(window, 0)->handler, &HandlerTwo);
  RemoveKeyBinding(window, 0x1234, NullHandler);
  EXPECT_EQ(Keys(window), (std::vector<uint16_t>{0x0F00, 0}));
}

void Destroy(Window* w, uint16_t tag, void** value) {
  void* seen = value;
  GetProperty(w, tag, seen);
  Note(std::to_string(*static_cast<int*>(*value)) + (seen == nullptr ? "" : "(still listed)"));
  *value = nullptr;
}

// The tags of the layers above: groups, fields and the order form's zoom.
constexpr uint16_t GroupTag = 759, FieldTag = 0x7000, ZoomTag = 0x6FFF;

TEST_F(WindowLists, NewerPropertiesShadowOlderAndAllDestructorsRunNewestFirst) {
  int first = 1, second = 2;
  void* value = &first;
  GetProperty(window, GroupTag, value);
  EXPECT_EQ(value, nullptr);
  SetProperty(window, FieldTag, &first, Destroy);
  SetProperty(window, FieldTag, &second, Destroy);
  GetProperty(window, FieldTag, value);
  EXPECT_EQ(value, &second);
  GetProperty(window, ZoomTag, value);
  EXPECT_EQ(value, nullptr);
  Log.clear();
  ClearProperties(window);
  EXPECT_EQ(Log, "2 1");
  EXPECT_EQ(window->properties, nullptr);
  ClearProperties(window);  // runs nothing a second time
  EXPECT_EQ(Log, "2 1");
}

}  // namespace
