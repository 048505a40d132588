// The one entry point of a program built on the toolkit: main calls
// RunProgram with the program's table (host/program/program.h) and its
// command line, and the program runs as vimo runs the demonstration program,
// with the same options (`--help` lists them):
//
//   no option                     in the desktop window, when one was built
//   --script FILE                 headless, driven by the script, with the
//                                 runner's and the program's invariants
//                                 checked at every settled point
//   --monkey N [--seed S]         a random session of N inputs headless
//   --graph-driver N, --graph-mode N
//                                 other graphics numbers for the run
//                                 (StartGraphDriver, StartGraphMode)
//
// RunProgram brings the machine and every layer to power-on first, then runs
// the toolkit's initialisation and the program's body until it halts.
#pragma once

#include "host/program/program.h"

// The process's exit status: the program's exit code in the window, the
// runner's verdict with --script, the session's with --monkey, 0 after
// --help and 2 for a command line it cannot use.
int RunProgram(const Program& program, int argc, char** argv);
