// Selection groups: the ring, the current item, and Tab, Shift-Tab and Enter
// through the BIOS buffer and the event loop.
#include "groups/groups.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "caret/caret.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/runtime.h"
#include "winmgr/winmgr.h"

namespace {

std::string Trace;

void Note(const std::string& entry) {
  if (!Trace.empty()) Trace += ' ';
  Trace += entry;
}

// Each item's data is one of these records, so the callbacks can tell the
// items apart by position.
std::array<HotSpot, 20> Items;

std::string Number(HotSpot* data) {
  return std::to_string(data - Items.data() + 1);
}

// "s3@0": item 3 selected while CurrentGroupIndex was 0.
void OnSelect(Window* w, HotSpot* data) {
  Note("s" + Number(data) + "@" + std::to_string(CurrentGroupIndex(w)));
}
void OnDeselect(Window* w, HotSpot* data) {
  Note("d" + Number(data) + "@" + std::to_string(CurrentGroupIndex(w)));
}
void OnAction(Window*, HotSpot* data) {
  Note("a" + Number(data));
}

void NoPaint(Window*, HotSpot*) {}

// Ends the event loop once the pushed key is handled and a few passes ran.
int IdlePolls = 0;
void HaltWhenIdle(PollKind kind) {
  if (kind != PollKind::Mouse) return;
  if (KeysInBuffer() != 0) {
    IdlePolls = 0;
    return;
  }
  if (++IdlePolls > 3) Halt(0);
}

constexpr uint16_t Tab = 0x0009, ShiftTab = 0x0F00, Enter = 0x000D;

// One key through the BIOS buffer and one run of the event loop.
void Press(uint16_t code) {
  if ((code & 0xFF) != 0) {
    PushKey(static_cast<uint8_t>(code), code == Tab ? 0x0F : 0x1C);
  } else {
    PushKey(0, static_cast<uint8_t>(code >> 8));
  }
  IdlePolls = 0;
  HostPollHook = HaltWhenIdle;
  EXPECT_EQ(RunMachine([] { RunEventLoop(); }), 0);
  HostPollHook = nullptr;
}

class Groups : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowManager();
    ResetCaret();
    ResetMachine();
    ResetGraphics();
    ResetMouseLayer();
    ResetGroups();
    int16_t driver = 9, mode = 2;
    InitGraphics(driver, mode, "");
    MouseReset();
    window = CreateWindow(100, 100, 300, 300, NoPaint);
    Trace.clear();
  }
  void TearDown() override { ResetWindowManager(); }

  void AddItems(int count) {
    for (int n = 0; n < count; ++n) AddGroupItem(window, &Items[n], OnSelect, OnDeselect, OnAction);
  }
  // Makes item n current without a trace.
  void MakeCurrent(uint16_t n) {
    SelectGroupItem(window, n);
    Trace.clear();
  }
  // The bindings of InstallGroupKeys, without selecting an item.
  void BindKeys() {
    AddKeyBinding(window, nullptr, GroupNextKey, GroupTabHandler);
    AddKeyBinding(window, nullptr, GroupPrevKey, GroupTabHandler);
    AddKeyBinding(window, nullptr, GroupActionKey, GroupEnterHandler);
  }
  GroupItem* Head() const {
    void* value = nullptr;
    GetProperty(window, GroupPropertyTag, value);
    return static_cast<GroupItem*>(value);
  }

  Window* window = nullptr;
};

TEST_F(Groups, ItemsFormARingInTheOrderTheyWereAdded) {
  EXPECT_EQ(CurrentGroupIndex(window), 0);  // no ring
  AddItems(14);
  GroupItem* head = Head();
  ASSERT_NE(head, nullptr);
  GroupItem* item = head;
  for (int n = 0; n < 14; ++n, item = item->next) {
    EXPECT_EQ(item->data, &Items[n]);
    EXPECT_EQ(item->next->prev, item);
    EXPECT_FALSE(item->current);
  }
  EXPECT_EQ(item, head);
  EXPECT_EQ(head->prev->data, &Items[13]);
  EXPECT_EQ(CurrentGroupItem(window), nullptr);
  EXPECT_EQ(CurrentGroupIndex(window), 0);
}

TEST_F(Groups, SelectingDeselectsFirstAndWrapsRoundTheRing) {
  AddItems(14);
  struct Case {
    uint16_t n, current;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{14, 14}, Case{16, 2}, Case{9, 9}}) {
    SelectGroupItem(window, c.n);
    EXPECT_EQ(CurrentGroupIndex(window), c.current) << c.n;
  }
  Trace.clear();
  SelectGroupItem(window, 9);  // the current item again: both callbacks
  EXPECT_EQ(Trace, "d9@9 s9@0");
  EXPECT_EQ(CurrentGroupIndex(window), 9);
  EXPECT_EQ(CurrentGroupItem(window)->data, &Items[8]);
}

TEST_F(Groups, TabAndShiftTabStepRoundARingOfFourteen) {
  AddItems(14);
  InstallGroupKeys(window, 9);
  EXPECT_EQ(Trace, "s9@0");
  Trace.clear();
  Press(Tab);
  EXPECT_EQ(Trace, "d9@9 s10@0");
  EXPECT_EQ(CurrentGroupIndex(window), 10);

  MakeCurrent(1);
  Press(ShiftTab);
  EXPECT_EQ(Trace, "d1@1 s14@0");
  Trace.clear();
  Press(Tab);
  EXPECT_EQ(Trace, "d14@14 s1@0");
  EXPECT_EQ(CurrentGroupIndex(window), 1);
}

TEST_F(Groups, WithoutACurrentItemTheStepStartsFromTheHead) {
  struct Case {
    uint16_t key;
    const char* trace;
  };
  for (const Case c : {Case{Tab, "s2@0"}, Case{ShiftTab, "s14@0"}}) {
    window = CreateWindow(100, 100, 300, 300, NoPaint);
    AddItems(14);
    BindKeys();
    Trace.clear();
    Press(c.key);
    EXPECT_EQ(Trace, c.trace);
  }
}

TEST_F(Groups, ARingOfOneStepsOnlyOntoItsItem) {
  AddItems(1);
  BindKeys();
  Press(ShiftTab);
  EXPECT_EQ(Trace, "s1@0");
  Trace.clear();
  Press(Tab);
  Press(ShiftTab);
  EXPECT_EQ(Trace, "");
  EXPECT_EQ(CurrentGroupIndex(window), 1);
}

TEST_F(Groups, EnterActsOnTheCurrentItemOnly) {
  AddItems(3);
  BindKeys();
  Press(Enter);  // nothing is current
  EXPECT_EQ(Trace, "");

  // An action may move the group on itself, as the order form's fields do.
  AddGroupItem(window, &Items[3], OnSelect, OnDeselect, [](Window* w, HotSpot* data) {
    OnAction(w, data);
    SelectGroupItem(w, static_cast<uint16_t>(CurrentGroupIndex(w) + 1));
  });
  MakeCurrent(2);
  Press(Enter);
  EXPECT_EQ(Trace, "a2");
  EXPECT_EQ(CurrentGroupIndex(window), 2);
  MakeCurrent(4);
  Press(Enter);
  EXPECT_EQ(Trace, "a4 d4@4 s1@0");
  EXPECT_EQ(CurrentGroupIndex(window), 1);
}

TEST_F(Groups, TheKeysAreBoundAheadOfTheAnyKeyBindingAndSeeTheCaptureFirst) {
  AddKeyBinding(window, nullptr, 0, [](Window*, HotSpot*) { Note("any"); });
  AddItems(3);
  InstallGroupKeys(window, 1);
  const uint16_t expected[] = {ShiftTab, Enter, Tab, 0};
  const KeyBinding* b = window->keyBindings;
  for (uint16_t key : expected) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->key, key);
    if (key != 0) {
      EXPECT_EQ(b->hotSpot, nullptr);
    }
    b = b->next;
  }
  EXPECT_EQ(b, nullptr);

  // An active text field holds the capture: it hears of the key, with no
  // hot-spot of its own, before the group moves on.
  SetCapture(window, [](Window*, HotSpot* h) {
    Note(h == nullptr ? "capture" : "capture?");
    ReleaseCapture();
  });
  Trace.clear();
  Press(Tab);
  EXPECT_EQ(Trace, "capture d1@1 s2@0");
}

TEST_F(Groups, WithoutARingTheKeysDoNothing) {
  InstallGroupKeys(window, 1);
  Press(Tab);
  Press(ShiftTab);
  Press(Enter);
  SelectGroupItem(window, 3);
  EXPECT_EQ(Trace, "");
  EXPECT_EQ(CurrentGroupItem(window), nullptr);
}

TEST_F(Groups, ClosingTheWindowReleasesEveryItemOnce) {
  const std::size_t before = HeapBlocksInUse();
  Window* w = CreateWindow(0, 0, 50, 50, NoPaint);
  for (int n = 0; n < 14; ++n) AddGroupItem(w, &Items[n], NullHandler, NullHandler, NullHandler);
  SelectGroupItem(w, 5);
  CloseWindow(w);
  EXPECT_EQ(HeapBlocksInUse(), before);
}

}  // namespace
