// Code vectors, the BIOS timer handler and the real-time tick thread.
#include "platform/timer.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/memory.h"
#include "platform/tick_clock.h"

namespace {

std::array<std::atomic<InterruptHandler>, 256> Vectors{};

struct TickSource {
  std::thread thread;
  std::mutex lock;
  std::condition_variable wake;
  bool stop = false;
  void (*afterTick)() = nullptr;
};

TickSource Ticker;

#if defined(__cpp_lib_atomic_ref)
using TickWordRef = std::atomic_ref<uint32_t>;
#else
// The web page's standard library has no atomic_ref yet; the compiler's
// atomic builtins give the same three operations.
struct TickWordRef {
  uint32_t& word;
  void fetch_add(uint32_t v) { __atomic_fetch_add(&word, v, __ATOMIC_SEQ_CST); }
  uint32_t load() const { return __atomic_load_n(&word, __ATOMIC_SEQ_CST); }
  void store(uint32_t v) { __atomic_store_n(&word, v, __ATOMIC_SEQ_CST); }
};
#endif

TickWordRef TickWord() {
  static_assert(BiosDataSeg * 16 % 4 == 0 && TickCountOff % 4 == 0);
  auto* word = reinterpret_cast<uint32_t*>(&Memory[LinearAddress(BiosDataSeg, TickCountOff)]);
  return TickWordRef{*word};
}

void TickLoop() {
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const auto origin = Clock::now();
  const auto now = [origin] { return Milliseconds(Clock::now() - origin).count(); };
  // The schedule is counted from the start, so a late wake-up does not
  // shift every later tick; one that missed a tick delivers it at once.
  TickClock clock;
  StartTickClock(clock, 0.0);
  for (;;) {
    std::unique_lock<std::mutex> guard(Ticker.lock);
    const Milliseconds wait(MsUntilNextTick(clock, now()));
    if (Ticker.wake.wait_for(guard, wait, [] { return Ticker.stop; })) return;
    guard.unlock();
    const uint64_t due = TakeDueTicks(clock, now());
    for (uint64_t n = 0; n < due; ++n) FireTick();
    if (due > 0 && Ticker.afterTick != nullptr) Ticker.afterTick();
  }
}

}  // namespace

InterruptHandler GetIntVec(uint8_t vector) {
  return Vectors[vector].load();
}
void SetIntVec(uint8_t vector, InterruptHandler handler) {
  Vectors[vector].store(handler);
}

void BiosTimerHandler() {
  TickWord().fetch_add(1);
}

void FireTick() {
  const InterruptHandler handler = Vectors[8].load();
  if (handler != nullptr) handler();
}

void StartTickThread(void (*afterTick)()) {
  if (Ticker.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(Ticker.lock);
    Ticker.stop = false;
    Ticker.afterTick = afterTick;
  }
  Ticker.thread = std::thread(TickLoop);
}

void StopTickThread() {
  if (!Ticker.thread.joinable()) return;
  // A handler on the tick thread that halts cannot join its own thread; it
  // only asks the loop to end.
  const bool own = Ticker.thread.get_id() == std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> guard(Ticker.lock);
    Ticker.stop = true;
  }
  Ticker.wake.notify_all();
  if (own) {
    Ticker.thread.detach();
    return;
  }
  Ticker.thread.join();
}

bool TickThreadRunning() {
  return Ticker.thread.joinable();
}

uint32_t BiosTicks() {
  return TickWord().load();
}

void ResetTimer() {
  StopTickThread();
  for (auto& v : Vectors) v.store(nullptr);
  Vectors[8].store(BiosTimerHandler);
  TickWord().store(0);
}
