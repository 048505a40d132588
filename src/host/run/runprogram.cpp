/*
 * Takes one run from the command line to its exit status. The reset comes first, then the options,
 * then either a random session or a front end, which is polled through a hook while the machine
 * runs and is stopped with the halt code.
 */
#include "host/run/runprogram.h"

#include <cstdio>
#include <string>

#include "host/cli/command_line.h"
#include "host/common/frontend.h"
#include "host/headless/monkey.h"
#include "host/headless/runner.h"
#ifdef VIMO_WINDOW
#include "host/sdl/window_frontend.h"
#endif
#include "platform/machine.h"
#include "platform/runtime.h"
#include "toolkit/start.h"

namespace {

// Set before the hook is installed, because PollHook uses it without a null check.
const FrontEnd* Active = nullptr;

void PollHook(PollKind kind) {
  Active->pumpEvents(kind);
}

const FrontEnd* ChooseFrontEnd(const CommandLine& line) {
  if (!line.options.script.empty()) return &HeadlessFrontEnd();
#ifdef VIMO_WINDOW
  return &WindowFrontEnd();
#endif
  std::fprintf(stderr, "%s: no window front end was built; run a script with --script FILE\n",
               RunningProgramName());
  return nullptr;
}

}  // namespace

int RunProgram(const Program& program, int argc, char** argv) {
  // Comes first, since the reset and the name in messages both read it. Only the address is kept,
  // so the table must outlive the run.
  RunningProgram = &program;
  ResetRunningProgram();
  CommandLine line;
  const CommandLineResult read = ReadCommandLine(argc, argv, line, RunningProgramName(), program.about);
  if (read.verdict == CommandLineVerdict::Help) {
    std::fputs(read.text.c_str(), stdout);
    return 0;
  }
  if (read.verdict == CommandLineVerdict::Bad) {
    std::fprintf(stderr, "%s\n", read.text.c_str());
    return 2;
  }
  // Applied after the reset, so the reset cannot undo them.
  if (line.graphDriverGiven) StartGraphDriver = line.graphDriver;
  if (line.graphModeGiven) StartGraphMode = line.graphMode;
  line.options.graphDriverGiven = line.graphDriverGiven;
  line.options.graphModeGiven = line.graphModeGiven;
  if (line.monkey) {
    MonkeyOptions monkey;
    monkey.inputs = line.monkeyInputs;
    monkey.seed = line.seed;
    // Seed 7 gives "monkey-7.vimo", so repeating a seed names the same file.
    monkey.scriptPath = "monkey-" + std::to_string(monkey.seed) + ".vimo";
    return RunMonkey(monkey);
  }
  Active = ChooseFrontEnd(line);
  if (Active == nullptr) return 2;
  // A front end that fails to start is not stopped.
  if (!Active->start(line.options)) return 2;

  HostPollHook = PollHook;
  const int code = RunMachine(RunningProgramBody);
  HostPollHook = nullptr;
  Active->stop(code);
  return Active->exitStatus != nullptr ? Active->exitStatus(code) : code;
}
