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

#include <string>

#include "platform/machine.h"

// The largest whole-number scale the window takes.
constexpr int MaxWindowScale = 16;

// The options of a run as the command line gave them (host/cli); each front
// end uses those that are its own, and the command line has already refused
// any that do not go with the chosen front end.
struct FrontEndOptions {
  std::string script;      // --script FILE, the headless runner's script
  bool updateGoldens = false;  // --update-goldens: expect-shot writes its golden image
  // The command line gave --graph-driver / --graph-mode, so a script's
  // options line may not ask for other numbers.
  bool graphDriverGiven = false;
  bool graphModeGiven = false;
  int scale = 0;           // --scale N; 0: the largest that fits the display
  std::string recordPath;  // --record FILE: the window's session as a runner script
  std::string shotPath;    // --shot-on-exit FILE.png: the window's last picture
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
