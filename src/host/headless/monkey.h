// Random sessions: `vimo --monkey N --seed S` feeds the program N random
// inputs through the headless runner, with the invariants checked at every
// settle, and on a failure writes the shortest script it can find that still
// fails in the same way, ready for `vimo --script`.
//
// The inputs are chosen at settled points from what is on the screen: moves,
// presses and releases anywhere, drags (of title bars and free ones), clicks
// on hot-spots of the windows in the stack, runs of typed text, Tab,
// Shift-Tab, Enter and the navigation keys, and ticks. They come from the
// session's own generator seeded with S, never the program's Random, and the
// program is deterministic, so a seed always gives the same session. No input
// ever presses a hot-spot the running program calls unsafe (a quit box) or has
// a button down over one: a quit would end the session early. Title drags
// start on the program's drag bars (host/program/program.h).
//
// Each session and each replay runs in a child process from a fresh machine,
// so a crash or a sanitizer's report is a failure like any other. The child
// records every input before feeding it, so the inputs up to a crash survive.
// Shrinking drops inputs (delta debugging over the list, several candidates
// replayed at once) while the failure stays the same kind: the same broken
// invariant, the same early exit code, the same sanitizer report.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

// The session's inputs and the guard that keeps presses off unsafe hot-spots.
#include "host/headless/monkeyinput.h"

struct MonkeyOptions {
  uint32_t inputs = 0;
  uint32_t seed = 1;
  std::string scriptPath;      // where a failure's shrunk script goes
  uint32_t shrinkRuns = 3000;  // replays the shrinking may spend at most
  // Starts each child process: fork, unless a test stands in for it to see
  // what a failed start does.
  pid_t (*forkProcess)() = fork;
};

// Runs the session and, on a failure, shrinks it and writes the script.
// Returns vimo's exit status: 0 when every input ran with every invariant
// holding, 1 after a failure, 2 when no session could be run (no child
// process could be started, say), after one line on stderr.
int RunMonkey(const MonkeyOptions& options);

// Delta debugging: the shortest sublist of `inputs` (order kept) found for
// which `fails` still holds, trying the candidates of one round together and
// calling `fails` at most `budget` times. `fails` gets a round's candidates
// and gives the index of the first that fails, or -1.
using FailingCandidate = std::function<int(const std::vector<std::vector<std::string>>&)>;
std::vector<std::string> ShrinkInputs(std::vector<std::string> inputs,
                                      const FailingCandidate& fails, uint32_t budget);

// What kind of failure a run's stderr and exit status show, so that a
// shrunk run is held to the same failure: "invariant \"NAME\"", "ended with
// exit code N", "did not settle", a sanitizer's report kind, "signal N" or
// "exit status N"; empty when the run passed.
std::string FailureKind(const std::string& stderrText, int waitStatus);
