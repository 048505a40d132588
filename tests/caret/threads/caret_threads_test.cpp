// The caret with the real tick thread: the tick updates the countdown in
// parallel with the main line's moves, shows, hides and polls. Run under
// ThreadSanitizer, this shows the shared state is only touched atomically.
#include "../caret_fixture.h"
#include "platform/runtime.h"

namespace {

void WaitForTicks(uint32_t n) {
  const uint32_t start = BiosTicks();
  while (BiosTicks() - start < n) CaretPoll();
}

TEST_F(CaretTest, RealTicksAndTheMainLineShareTheCaret) {
  CaretInstall();
  CaretStart(100, 50, 100, 65, 2, 7);
  StartTickThread();
  const uint32_t start = BiosTicks();
  for (int i = 0; BiosTicks() - start < 12; ++i) {
    CaretPoll();
    CaretMoveTo(static_cast<int16_t>(i % 2 == 0 ? 120 : 100), 50);
    if (i % 7 == 0) {
      CaretHide();
      CaretShow();
    }
  }
  StopTickThread();
  // The screen agrees with the caret's own idea of it: its line is up exactly
  // when it says so, and nothing is left at the other place.
  const int x = CaretRect.x1;
  const int other = x == 100 ? 120 : 100;
  EXPECT_EQ(Lit(x, 50, 65, 7), CaretVisible ? 16 : 0);
  EXPECT_EQ(Lit(other, 40, 80, 0), 41);
  EXPECT_FALSE(CaretInTick.load());
}

bool TickerStoppedBeforeExit = false;
void ObserveExit() {
  TickerStoppedBeforeExit = !TickThreadRunning();
}

TEST_F(CaretTest, AHaltStopsTheTickThreadBeforeTheCaretLetsGoOfVector8) {
  TickerStoppedBeforeExit = false;
  const int code = RunMachine([] {
    ExitProc = ObserveExit;
    CaretInstall();
    CaretStart(100, 50, 100, 65, 1, 7);
    StartTickThread();
    WaitForTicks(3);
    Halt(0);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(TickerStoppedBeforeExit);
  EXPECT_FALSE(TickThreadRunning());
  EXPECT_EQ(GetIntVec(8), BiosTimerHandler);
}

}  // namespace
