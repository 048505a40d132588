// The caret's timer tick, its hook into vector 8 and its exit procedure.
//
// The tick may come from the tick thread, running truly in parallel with the
// main line, not only between two of its steps. The handshake that keeps the
// countdown consistent is Dekker's: the tick raises CaretInTick before it
// tests CaretBlinking, and the main line clears CaretBlinking before it tests
// CaretInTick, both sequentially consistent. So either the tick sees
// CaretBlinking clear and leaves the countdown alone, or the main line sees
// CaretInTick raised and waits until the tick's update is over; a tick can
// never be caught between its test and its update.
#include "caret/tick.h"

#include <thread>

#include "caret/caret.h"

std::atomic<InterruptHandler> SavedTimerVector{nullptr};
ExitProcedure CaretSavedExitProc = nullptr;

namespace {

constexpr uint8_t TimerVector = 8;

}  // namespace

void CaretSuspend() {
  CaretBlinking.store(false);
  while (CaretInTick.load()) std::this_thread::yield();
}

void CaretTick() {
  CaretInTick.store(true);
  if (CaretBlinking.load()) {
    const auto left = static_cast<uint16_t>(CaretCountdown.load() - 1);
    CaretCountdown.store(left);
    // Past 0 the count wraps to 65535 and the blink stays due until polled.
    if (left == 0) CaretDue.store(true);
  }
  CaretInTick.store(false);
  // The previous handler does the usual timer work, after ours.
  const InterruptHandler previous = SavedTimerVector.load();
  if (previous != nullptr) previous();
}

void CaretInstall() {
  // Installing over ourselves would record CaretTick as the previous handler,
  // and every tick would then chain to itself without end.
  if (GetIntVec(TimerVector) == CaretTick) return;
  SavedTimerVector.store(GetIntVec(TimerVector));
  SetIntVec(TimerVector, CaretTick);
  CaretSavedExitProc = ExitProc;
  ExitProc = CaretExitProc;
}

void CaretExitProc() {
  // The halt has stopped the tick source already, so vector 8 can be given
  // back without a tick in flight.
  SetIntVec(TimerVector, SavedTimerVector.load());
  ExitProc = CaretSavedExitProc;
}

void ResetCaret() {
  CaretBlinking.store(false);
  CaretInTick.store(false);
  CaretDue.store(false);
  CaretCountdown.store(0);
  CaretEnabled = false;
  CaretVisible = false;
  CaretRect = {};
  CaretWidth = 0;
  CaretHeight = 0;
  CaretPeriod = 0;
  CaretColor = 0;
  SavedTimerVector.store(nullptr);
  CaretSavedExitProc = nullptr;
}
