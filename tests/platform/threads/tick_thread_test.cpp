// The real-time tick source, run under ThreadSanitizer by the threads label.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/runtime.h"
#include "platform/timer.h"
#include "platform_fixture.h"

namespace {

using TickThreadTest = PlatformTest;

// Atomic because the tick thread adds to it while the test's thread reads it.
std::atomic<int> Ticks{0};
// Passes each tick on to BiosTimerHandler, without which BiosTicks would stand still.
void CountTick() {
  Ticks.fetch_add(1);
  BiosTimerHandler();
}

// Waits, within a generous bound, until `done` holds.
template <class Pred>
bool WaitFor(Pred done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(TickThreadTest, TicksCallVectorEightUntilStopped) {
  Ticks = 0;
  SetIntVec(8, CountTick);
  StartTickThread();
  EXPECT_TRUE(TickThreadRunning());
  StartTickThread();  // a second start changes nothing
  // Waits for both counts, since CountTick raises Ticks before the BIOS count follows.
  ASSERT_TRUE(WaitFor([] { return Ticks.load() >= 3 && BiosTicks() >= 3; }));
  StopTickThread();
  EXPECT_FALSE(TickThreadRunning());
  // Once StopTickThread has returned no tick may be half done, so the two counts must agree and
  // stay put.
  const int atStop = Ticks.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Ticks.load(), atStop);
  EXPECT_EQ(BiosTicks(), uint32_t(atStop));
  StopTickThread();  // stopping twice is harmless
}

TEST_F(TickThreadTest, MainLineMaySwapVectorEightWhileTicking) {
  Ticks = 0;
  StartTickThread();
  ASSERT_TRUE(WaitFor([] { return BiosTicks() >= 2; }));
  // Ticks already arrive through the default handler here, so the vector changes under a live
  // thread.
  SetIntVec(8, CountTick);
  ASSERT_TRUE(WaitFor([] { return Ticks.load() >= 2; }));
  SetIntVec(8, BiosTimerHandler);
  StopTickThread();
}

// Starts out true, so finding it false also proves that the exit procedure ran.
bool RunningInExitProc = true;

TEST_F(TickThreadTest, HaltStopsTheTickThreadBeforeTheExitChain) {
  const int code = RunMachine([] {
    StartTickThread();
    ExitProc = [] { RunningInExitProc = TickThreadRunning(); };
    Halt(4);
  });
  EXPECT_EQ(code, 4);
  EXPECT_FALSE(RunningInExitProc);
}

}  // namespace
