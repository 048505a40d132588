// The timer's schedule: ticks at the PC's rate, counted from a start on a
// host clock. The tick thread (timer.h) waits by it; the web page, which
// has no thread, delivers its ticks by it from the poll hook.
//
// Tick k falls due at start + k / TickHz; the clock counts the ticks it has
// handed out and hands out every tick whose time has come, so late wake-ups
// never make it drift, and a slow stretch is caught up.
#pragma once

#include <cstdint>

struct TickClock {
  double startMs = 0;
  uint64_t delivered = 0;
};

void StartTickClock(TickClock& clock, double nowMs);

// Ticks due by `nowMs` that have not been delivered; marks them delivered.
uint64_t TakeDueTicks(TickClock& clock, double nowMs);

// Milliseconds from `nowMs` until the next undelivered tick falls due (0 if
// one is due already).
double MsUntilNextTick(const TickClock& clock, double nowMs);
