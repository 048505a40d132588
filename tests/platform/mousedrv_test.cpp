/*
 * Drives the mouse driver from both ends: Int33 takes the function number in ax, as a program
 * would call it, while SetMouse and QueueMouse play the host moving the mouse. Function 3 counts
 * as a poll and returns the buttons in bx and the position in cx and dx. Queued states advance
 * with those polls, so the tests count calls, not time. The fixture selects mode 12h after the
 * machine reset.
 */
#include "platform/mousedrv.h"

#include <vector>

#include "platform/bios.h"
#include "platform_fixture.h"

namespace {

class MouseDriverTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    SetMode(0x12);
  }
  static void SetMode(uint8_t mode) {
    // A mode number fits in al, so ah stays 0, the BIOS function that sets the video mode.
    Regs r;
    r.ax = mode;
    Int10(r);
  }
  static Regs Call(uint16_t ax) {
    Regs r;
    r.ax = ax;
    Int33(r);
    return r;
  }
};

TEST_F(MouseDriverTest, ResetAnswersInstalledAndLeavesThePointerHiddenAtTheCentre) {
  // Moves and shows the pointer first, so the reset has something to undo; 320 and 240 are half of
  // mode 12h's 640 by 480.
  SetMouse(10, 10, 0);
  Call(0x0001);
  const Regs r = Call(0x0000);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 3);
  EXPECT_EQ(PointerLevel(), -1);
  EXPECT_FALSE(PointerShown());
  EXPECT_EQ(MouseX(), 320);
  EXPECT_EQ(MouseY(), 240);
}

TEST_F(MouseDriverTest, VisibilityCountsHidesAndNeverRisesAboveShown) {
  Call(0x0000);
  Call(0x0001);
  EXPECT_TRUE(PointerShown());
  Call(0x0001);  // already shown: stays at 0
  EXPECT_EQ(PointerLevel(), 0);
  // From 0, two hides lead to -2 and one show only to -1, still hidden; the second show reaches 0.
  Call(0x0002);
  Call(0x0002);
  Call(0x0001);
  EXPECT_FALSE(PointerShown());
  Call(0x0001);
  EXPECT_TRUE(PointerShown());
  Call(0x0002);
  EXPECT_FALSE(PointerShown());
}

TEST_F(MouseDriverTest, PositionIsClampedToTheCurrentMode) {
  const struct {
    uint8_t mode;
    int x, y;
    uint16_t cx, dx;
  } cases[] = {
      {0x12, -5, 1000, 0, 479},   {0x12, 700, -1, 639, 0}, {0x12, 639, 479, 639, 479},
      {0x10, 100, 400, 100, 349}, {0x10, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetMode(c.mode);
    SetMouse(c.x, c.y, 3);
    const Regs r = Call(0x0003);
    EXPECT_EQ(r.cx, c.cx) << c.x;
    EXPECT_EQ(r.dx, c.dx) << c.y;
    EXPECT_EQ(r.bx, 3);
  }
  // A mode with fewer rows pulls a position set before it inside.
  SetMode(0x12);
  // Row 470 is valid in mode 12h; the switch to mode 10h must bring it to 349 with no further
  // SetMouse.
  SetMouse(600, 470, 0);
  SetMode(0x10);
  EXPECT_EQ(Call(0x0003).dx, 349);
}

std::vector<uint32_t> PollsSeenByHook;

TEST_F(MouseDriverTest, EveryStatusCallIsAPollThatCallsTheHostFirst) {
  PollsSeenByHook.clear();
  HostPollHook = [](PollKind kind) {
    EXPECT_EQ(kind, PollKind::Mouse);
    // The count already includes the poll in progress, so the hook records 1 and then 2.
    PollsSeenByHook.push_back(MousePolls());
    // What the host queues here is reported by this very poll.
    if (MousePolls() == 2) QueueMouse(5, 6, 1);
  };
  EXPECT_EQ(MousePolls(), 0u);
  Call(0x0003);
  const Regs r = Call(0x0003);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 5);
  EXPECT_EQ(r.dx, 6);
  EXPECT_EQ(PollsSeenByHook, (std::vector<uint32_t>{1, 2}));
  // Reset, show and hide are not polls.
  Call(0x0000);
  Call(0x0001);
  Call(0x0002);
  EXPECT_EQ(MousePolls(), 2u);
}

struct Seen {
  uint16_t buttons;
  uint16_t x;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> PollSeries(int polls) {
  std::vector<Seen> seen;
  for (int i = 0; i < polls; ++i) {
    Regs r;
    r.ax = 3;
    Int33(r);
    seen.push_back({r.bx, r.cx});
  }
  return seen;
}

TEST_F(MouseDriverTest, QueuedStatesTakeEffectAfterTheirPolls) {
  SetMouse(10, 10, 0);
  // A press at once, three polls later a move, two polls later a release.
  QueueMouse(10, 10, 1);
  // Each delay counts from the state before it: the press shows on poll 1, the move on poll 1 + 3
  // = 4, the release on poll 4 + 2 = 6.
  QueueMouse(50, 10, 1, 3);
  QueueMouse(50, 10, 0, 2);
  EXPECT_EQ(
      PollSeries(8),
      (std::vector<Seen>{{1, 10}, {1, 10}, {1, 10}, {1, 50}, {1, 50}, {0, 50}, {0, 50}, {0, 50}}));
  EXPECT_TRUE(MouseQueueEmpty());

  // A first queued state's delay counts from when it was queued.
  QueueMouse(20, 10, 2, 2);
  EXPECT_EQ(PollSeries(3), (std::vector<Seen>{{0, 50}, {0, 50}, {2, 20}}));
}

TEST_F(MouseDriverTest, PressAndReleaseBetweenTwoPollsAreBothSeen) {
  SetMouse(100, 100, 0);
  QueueMouse(100, 100, 1);
  QueueMouse(100, 100, 0);
  QueueMouse(100, 100, 2);
  QueueMouse(100, 100, 0);
  EXPECT_EQ(PollSeries(5), (std::vector<Seen>{{1, 100}, {0, 100}, {2, 100}, {0, 100}, {0, 100}}));
}

TEST_F(MouseDriverTest, SetMouseTakesEffectAtOnceAndDropsTheQueue) {
  // With a delay of 5 this state would come up on the sixth poll, so six unchanged answers show it
  // was dropped.
  QueueMouse(1, 1, 1, 5);
  SetMouse(200, 100, 4);
  EXPECT_TRUE(MouseQueueEmpty());
  EXPECT_EQ(MouseX(), 200);
  EXPECT_EQ(MouseY(), 100);
  EXPECT_EQ(MouseButtons(), 4);
  EXPECT_EQ(PollSeries(6), std::vector<Seen>(6, Seen{4, 200}));
}

}  // namespace
