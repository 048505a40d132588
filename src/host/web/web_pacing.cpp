/*
 * Chooses the pace from the run of quiet polls, checked first, and the time since the last turn;
 * TurnTaken restarts both once a turn ends.
 */
#include "host/web/web_pacing.h"

PaceAction NextPace(Pacing& pacing, bool somethingNew, double nowMs) {
  if (somethingNew) {
    pacing.quietPolls = 0;
  } else if (pacing.quietPolls < QuietPollsBeforeWait) {
    ++pacing.quietPolls;
  }
  if (pacing.quietPolls >= QuietPollsBeforeWait) return PaceAction::Wait;
  if (nowMs - pacing.lastTurnMs >= BusySliceMs) return PaceAction::Yield;
  return PaceAction::Continue;
}

void TurnTaken(Pacing& pacing, double nowMs) {
  pacing.quietPolls = 0;
  pacing.lastTurnMs = nowMs;
}
