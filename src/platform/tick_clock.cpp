#include "platform/tick_clock.h"

#include <cmath>

#include "platform/timer.h"

namespace {

// The number of ticks due by `nowMs` since the start, computed afresh from
// the start each time so rounding never accumulates.
uint64_t TicksDueSinceStart(const TickClock& clock, double nowMs) {
  double elapsed = nowMs - clock.startMs;
  if (elapsed <= 0) return 0;
  return static_cast<uint64_t>(std::floor(elapsed * TickHz / 1000.0));
}

}  // namespace

void StartTickClock(TickClock& clock, double nowMs) {
  clock.startMs = nowMs;
  clock.delivered = 0;
}

uint64_t TakeDueTicks(TickClock& clock, double nowMs) {
  uint64_t due = TicksDueSinceStart(clock, nowMs);
  if (due <= clock.delivered) return 0;
  uint64_t n = due - clock.delivered;
  clock.delivered = due;
  return n;
}

double MsUntilNextTick(const TickClock& clock, double nowMs) {
  double next = clock.startMs + static_cast<double>(clock.delivered + 1) * 1000.0 / TickHz;
  return next > nowMs ? next - nowMs : 0.0;
}
