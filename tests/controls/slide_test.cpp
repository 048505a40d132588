// A press that slides from one button to another with the mouse button held,
// driven through the event loop, which calls the handler under the pointer on
// every pass.
#include "controls/controls.h"
#include "controls/controls_fixture.h"

namespace {

template <char Name>
void TrackedButton(Window* window, HotSpot* hotSpot) {
  const bool ended = TrackButton(window, hotSpot);
  Note(std::string(1, Name) + (ended ? ":1" : ":0"));
  if (ended) DrawRaised(window, hotSpot);
}

void PaintTwoButtons(Window* window, HotSpot*) {
  SetFillStyle(1, 7);
  Bar(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
      static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2));
  if (!window->fullPaint) return;
  AddButton(window, 10, 10, 60, 30, TrackedButton<'A'>);   // (110, 110)-(160, 130)
  AddButton(window, 80, 10, 130, 30, TrackedButton<'B'>);  // (180, 110)-(230, 130)
}

TEST_F(ScreenTest, SlidingOntoAnotherButtonStartsItsTracking) {
  CreateWindow(100, 100, 300, 200, PaintTwoButtons);
  const Pixels before = Snapshot(100, 100, 300, 200);
  PointAt(120, 120, 1);
  QueuePoint(200, 120, 1, 4);  // after A has been tracked for a few polls
  QueuePoint(200, 120, 0, 4);

  EXPECT_EQ(RunEventLoopUntilIdle(), 0);
  EXPECT_EQ(Trace, "A:0 B:1");
  // A went back to raised when the pointer left it, and B's handler raised B.
  EXPECT_EQ(Snapshot(100, 100, 300, 200), before);
}

}  // namespace
