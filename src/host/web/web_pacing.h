// When the program's polling gives the browser its turn.
//
// The toolkit's loops poll the mouse and the keyboard flat out. In the page
// every poll comes through the poll hook, and the page only gets to handle
// input, timers and drawing while the program is suspended there. Pacing
// decides, poll by poll: carry on; yield for a moment because the program has
// been busy for a whole slice; or, once several polls in a row found nothing
// new, wait until the next tick or the next input event.
#pragma once

#include <cstdint>

// Polls in a row that found nothing new before the program counts as idle.
// Enough for the event loop to finish what the last event started (a blink
// due at a tick is drawn on the pass after it).
constexpr int QuietPollsBeforeWait = 8;
// The longest the program runs without giving the page a turn.
constexpr double BusySliceMs = 8.0;

enum class PaceAction : uint8_t { Continue, Yield, Wait };

struct Pacing {
  int quietPolls = 0;
  double lastTurnMs = 0;  // end of the last yield or wait
};

// `somethingNew`: since the previous poll, input arrived, a tick was
// delivered, the screen or the pointer changed, or queued mouse states are
// still waiting to be reported.
PaceAction NextPace(Pacing& pacing, bool somethingNew, double nowMs);

// Called after a yield or a wait returns.
void TurnTaken(Pacing& pacing, double nowMs);
