// A front end shows the stand-in PC to a person (or a script) and feeds it
// input. Each front end is one table of procedures; main picks one by the
// command line. The headless script runner, the desktop window and the web
// page are the three backends.
//
// The program body runs on the main thread inside RunMachine and never
// returns until it halts. A front end gets control back from the stand-in's
// poll hook (HostPollHook), where it pumps host events, delivers ticks,
// presents a changed frame and, when nothing changed, waits instead
// of letting the toolkit's polling loops spin a host core.
#pragma once

#include "platform/machine.h"

// main takes the options every front end shares (--script, --graph-driver,
// --graph-mode) out of the command line; argv holds the program name and the
// rest, which the chosen front end reads and refuses if it does not know them.
struct FrontEndOptions {
  int argc = 0;
  char** argv = nullptr;
  const char* script = nullptr;  // --script FILE, the headless runner's script
};

struct FrontEnd {
  const char* name;
  // Prepares the host side; false (after one line on stderr) stops the run
  // with exit code 2 before the program starts.
  bool (*start)(const FrontEndOptions& options);
  // Called from HostPollHook on every poll of the mouse or the keyboard;
  // it also shows a changed frame, so there is no separate present.
  void (*pumpEvents)(PollKind kind);
  // Called once after the program halted, with its exit code.
  void (*stop)(int exitCode);
  // The process's exit status after stop; null means the program's exit code.
  // The headless runner answers with its verdict on the script instead.
  int (*exitStatus)(int exitCode) = nullptr;
};
