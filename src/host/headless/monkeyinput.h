// The inputs of random sessions (monkey.h): chosen at settled points from
// what is on the screen, as lines of the runner's script.
//
// An input is chosen while the program stands still, so what the choice
// looks at (the stack, the hot-spots a press must keep off) is gathered once
// per input and every point tried is tested against that: a drag's every
// step, each of a few dozen tries at a point, without a walk of the stack
// for each.
#pragma once

#include <random>
#include <string>

#include "host/headless/script.h"

// One input: the line a session records and the command the runner is fed
// for it, which is what the parser makes of that line (but for its line
// number, 0 here), built without a parse.
struct MonkeyInput {
  std::string line;
  ScriptCommand command;
};

// The next random input for the program as it stands at a settled point.
MonkeyInput NextMonkeyCommand(std::mt19937& random);

// The same, as its line only.
std::string NextMonkeyInput(std::mt19937& random);

// True when a button may be down with the driver's pointer at (x, y): the
// point the toolkit sees there, one further right and down, is in no unsafe
// hot-spot of any window in the stack, covered or not.
bool SafeForPress(int x, int y);
