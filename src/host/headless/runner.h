// The headless script runner: the program with no window and virtual time,
// driven by a script (script.h).
//
// The runner sits in the stand-in's poll hook. Every poll of the mouse or the
// keyboard comes through it, from the event loop and from the toolkit's busy
// waits alike (a press followed by TrackButton, a drag, a field reading its
// keys), so the script's commands run from inside those loops too. The
// program has settled when it has polled the mouse at least three times since
// the last input took effect and the keyboard buffer is empty; only then does
// the runner feed the next step or look at the screen. At every settled point
// it checks the program's invariants (invariants.h) first; one that does not
// hold fails the script at the command that ran last. There is no tick
// thread: a tick is one FireTick on the main thread, followed by a settle.
// At the end of the script the runner halts the machine with code 0, so the
// exit procedures run.
//
// Once the program has halted on its own, the rest of the script may hold only
// expect-exit and expect-mode. The verdict is 0 when every expectation held,
// 1 when one failed or the program ended before the script expected it
// ("FILE:LINE: expected ..., found ..." on stderr).
#pragma once

#include <cstdint>

#include "host/common/frontend.h"
#include "host/headless/script.h"

// Prepares a run of the script; the poll hook must be RunnerPoll.
void StartRunner(Script script);

// A source of further commands once the script has run out, for random
// sessions: called at a settled point, it appends commands to the script and
// returns true, or returns false to end the run. Set after StartRunner. A
// program that halts on its own while a feed is set has ended too early.
// Before the feed is asked, the commands that have run are dropped from the
// script, all but the last.
using RunnerFeed = bool (*)(Script& script);
void SetRunnerFeed(RunnerFeed feed);

// The poll hook of a headless run.
void RunnerPoll(PollKind kind);

// Runs what is left of the script after the machine halted with `exitCode`
// and gives the verdict.
int FinishRunner(int exitCode);

// Mouse polls without settling after which a script counts as stuck.
constexpr uint32_t SettleLimit = 2'000'000;

// The front-end table of headless runs: start loads the script named by
// --script and applies its "# options:" line (exit 2 when either cannot be
// used), the exit status is the verdict. Its one option of its own,
// --update-goldens, makes expect-shot write its golden image instead of
// comparing the screen with it.
const FrontEnd& HeadlessFrontEnd();
