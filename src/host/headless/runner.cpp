#include "host/headless/runner.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/common/golden_policy.h"
#include "host/common/png.h"
#include "host/common/screen_image.h"
#include "host/headless/invariants.h"
#include "host/program/program.h"
#include "platform/bios.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "toolkit/start.h"
#include "winmgr/window.h"

namespace {

constexpr int MousePollsToSettle = 3;

struct Runner {
  Script script;
  std::size_t next = 0;  // the next command to start
  const ScriptCommand* current = nullptr;
  std::size_t nextStep = 0;         // of the current command
  uint32_t stepRepeats = 0;         // times the current step has been fed
  RunnerFeed feed = nullptr;        // more commands once the script runs out
  std::deque<KeyStroke> typeAhead;  // keys waiting for room in the BIOS buffer
  uint32_t pollsSinceInput = 0;     // mouse polls that have seen the last input
  uint32_t unsettledPolls = 0;
  bool finished = false;  // the script ran out; the runner halted the machine
  bool failed = false;
};

Runner State;

// --update-goldens: expect-shot writes its golden image instead of comparing.
// Only a person asks for it, on the command line; nothing else turns it on.
bool UpdateGoldens = false;

std::string Where(const ScriptCommand& command) {
  return State.script.file + ":" + std::to_string(command.line) + ": ";
}

void Report(const ScriptCommand& command, const std::string& message) {
  std::fprintf(stderr, "%s%s\n", Where(command).c_str(), message.c_str());
  State.failed = true;
}

// Reports a failed expectation while the program runs and ends the machine,
// so the exit procedures still run; the verdict is then 1.
[[noreturn]] void Fail(const ScriptCommand& command, const std::string& message) {
  Report(command, message);
  Halt(1);
}

void FeedTypeAhead() {
  while (!State.typeAhead.empty()) {
    const KeyStroke key = State.typeAhead.front();
    if (!PushKey(key.character, key.scanCode)) return;
    State.typeAhead.pop_front();
  }
}

void FeedStep(const ScriptStep& step) {
  switch (step.kind) {
    case StepKind::Mouse: {
      const int x = step.moves ? step.x : MouseX();
      const int y = step.moves ? step.y : MouseY();
      const auto buttons = static_cast<uint16_t>((MouseButtons() | step.press) & ~step.release);
      QueueMouse(x, y, buttons);
      break;
    }
    case StepKind::Keys:
      State.typeAhead.insert(State.typeAhead.end(), step.keys.begin(), step.keys.end());
      FeedTypeAhead();
      break;
    case StepKind::Tick:
      FireTick();
      break;
  }
  State.pollsSinceInput = 0;
  State.unsettledPolls = 0;
}

bool WriteScreen(const std::string& path, std::string& error) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  return WritePngFile(path, CaptureScreen(), error);
}

std::string PixelText(long x, long y) {
  // Appended piece by piece: g++ 12 warns wrongly (-Wrestrict) about a
  // literal added in front of a temporary string.
  std::string text = "(";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ")";
  return text;
}

std::string RectText(long x1, long y1, long x2, long y2) {
  return PixelText(x1, y1) + "-" + PixelText(x2, y2);
}

std::string Pixels(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

// Each check gives "" when its expectation holds, or what went wrong.
using Failure = std::string;

Failure OffScreen(long x2, long y2) {
  if (x2 < ScreenWidth() && y2 < ScreenHeight()) return {};
  return "expected " + PixelText(x2, y2) + " on the screen, found a screen of " +
         std::to_string(ScreenWidth()) + " x " + std::to_string(ScreenHeight());
}

Failure CheckShot(const ScriptCommand& command) {
  std::string error;
  if (UpdateGoldens) {
    if (!WriteScreen(command.path, error)) return command.path + " " + error;
    std::fprintf(stderr, "%swrote %s\n", Where(command).c_str(), command.path.c_str());
    return {};
  }
  RgbImage golden;
  if (!ReadScreenImage(command.path, golden, error)) {
    return "expected the screen of " + command.path + ", found that file " + error + " (" +
           std::string(RunningProgramName()) + " --update-goldens writes it)";
  }
  const RgbImage screen = CaptureScreen();
  const std::size_t differ = CountDifferentPixels(golden, screen);
  if (differ == 0) return {};
  const std::string actual = ActualImagePath(command.path);
  std::string found = Pixels(differ) + " different";
  if (golden.width != screen.width || golden.height != screen.height) {
    found = "a screen of " + std::to_string(screen.width) + " x " + std::to_string(screen.height) +
            " instead of " + std::to_string(golden.width) + " x " + std::to_string(golden.height);
  }
  const std::string kept = WritePngFile(actual, screen, error)
                               ? "the screen is in " + actual
                               : "the screen could not be written to " + actual + ": " + error;
  return "expected the screen of " + command.path + ", found " + found + " (" + kept + ")";
}

Failure CheckMode(const ScriptCommand& command) {
  const long mode = BiosVideoMode();
  if (mode == command.numbers[0]) return {};
  char text[64];
  std::snprintf(text, sizeof text, "expected video mode 0x%02lX, found 0x%02lX", command.numbers[0],
                mode);
  return text;
}

Failure CheckPixel(const ScriptCommand& command) {
  const auto& n = command.numbers;
  if (Failure off = OffScreen(n[0], n[1]); !off.empty()) return off;
  const int found = PixelAt(int(n[0]), int(n[1]));
  if (found == n[2]) return {};
  return "expected colour " + std::to_string(n[2]) + " at " + PixelText(n[0], n[1]) + ", found " +
         std::to_string(found);
}

Failure CheckRect(const ScriptCommand& command) {
  const auto& n = command.numbers;
  if (Failure off = OffScreen(n[2], n[3]); !off.empty()) return off;
  long differ = 0;
  int fx = 0, fy = 0, found = 0;
  for (int y = int(n[1]); y <= n[3]; ++y) {
    for (int x = int(n[0]); x <= n[2]; ++x) {
      const int c = PixelAt(x, y);
      if (c == n[4]) continue;
      if (differ++ == 0) {
        fx = x;
        fy = y;
        found = c;
      }
    }
  }
  if (differ == 0) return {};
  return "expected colour " + std::to_string(n[4]) + " in " + RectText(n[0], n[1], n[2], n[3]) +
         ", found " + std::to_string(found) + " at " + PixelText(fx, fy) + " (" +
         Pixels(std::size_t(differ)) + (differ == 1 ? " differs)" : " differ)");
}

// The stack from the top, as "(x1, y1)-(x2, y2), ..." or "no window".
std::string StackText(const std::vector<long>& n) {
  if (n.empty()) return "no window";
  std::string text;
  for (std::size_t i = 0; i < n.size(); i += 4) {
    if (i > 0) text += ", ";
    text += RectText(n[i], n[i + 1], n[i + 2], n[i + 3]);
  }
  return text;
}

Failure CheckWindows(const ScriptCommand& command) {
  std::vector<long> found;
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    found.insert(found.end(), {long(w->x1), long(w->y1), long(w->x2), long(w->y2)});
  }
  if (found == command.numbers) return {};
  const std::string expected = command.numbers.empty()
                                   ? "no window"
                                   : "the windows " + StackText(command.numbers) + " from the top";
  return "expected " + expected + ", found " + StackText(found);
}

void PrintWindows() {
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    std::printf("window %u %u %u %u\n", unsigned(w->x1), unsigned(w->y1), unsigned(w->x2),
                unsigned(w->y2));
  }
  std::fflush(stdout);
}

// Runs a command that only looks at the machine, while the program runs.
Failure RunCheck(const ScriptCommand& command) {
  std::string error;
  switch (command.kind) {
    case CommandKind::Shot:
      if (!WriteScreen(command.path, error)) return command.path + " " + error;
      return {};
    case CommandKind::ExpectShot:
      return CheckShot(command);
    case CommandKind::ExpectPixel:
      return CheckPixel(command);
    case CommandKind::ExpectRect:
      return CheckRect(command);
    case CommandKind::ExpectMode:
      return CheckMode(command);
    case CommandKind::Windows:
      PrintWindows();
      return {};
    case CommandKind::ExpectWindows:
      return CheckWindows(command);
    case CommandKind::ExpectExit:
      return "expected exit code " + std::to_string(command.numbers[0]) +
             ", found the program still running";
    case CommandKind::Input:
      return {};
  }
  return {};
}

// The command that ran last, which a broken invariant is laid at.
const ScriptCommand& LastCommand() {
  static const ScriptCommand start;
  if (State.current != nullptr) return *State.current;
  if (State.next > 0) return State.script.commands[State.next - 1];
  return start;
}

// Once the script has run out and a feed gives the rest, the commands run
// so far are dropped, all but the last one, which a broken invariant is laid
// at: a long random session then holds a command or two, not every one it
// has fed.
void DropRunCommands() {
  std::vector<ScriptCommand>& commands = State.script.commands;
  if (commands.size() < 2) return;
  commands.front() = std::move(commands.back());
  commands.resize(1);
  State.next = 1;
}

// At a settled point: checks the invariants, runs the checks up to the next
// step and feeds that step (asking the feed for more when the script has run
// out), or halts the machine when the script is done.
void Advance() {
  if (std::string broken = CheckInvariants(); !broken.empty()) Fail(LastCommand(), broken);
  for (;;) {
    if (State.current != nullptr && State.nextStep < State.current->steps.size()) {
      const ScriptStep& step = State.current->steps[State.nextStep];
      FeedStep(step);
      if (step.kind != StepKind::Tick || ++State.stepRepeats >= step.count) {
        ++State.nextStep;
        State.stepRepeats = 0;
      }
      return;
    }
    State.current = nullptr;
    if (State.next >= State.script.commands.size() && State.feed != nullptr) DropRunCommands();
    if (State.next >= State.script.commands.size() &&
        (State.feed == nullptr || !State.feed(State.script))) {
      State.finished = true;
      Halt(0);
    }
    const ScriptCommand& command = State.script.commands[State.next++];
    if (command.kind == CommandKind::Input) {
      State.current = &command;
      State.nextStep = 0;
      State.stepRepeats = 0;
      continue;
    }
    if (Failure failure = RunCheck(command); !failure.empty()) Fail(command, failure);
  }
}

bool Settled() {
  return State.pollsSinceInput >= MousePollsToSettle && State.typeAhead.empty() &&
         KeysInBuffer() == 0 && MouseQueueEmpty();
}

void RunnerStop(int) {}

int RunnerExitStatus(int exitCode) {
  return FinishRunner(exitCode);
}

// A whole number that fills the text and fits 16 bits.
bool GraphNumber(const std::string& text, int16_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Applies the script's "# options:" line: the graphics numbers it is written
// for. The command line may give the same numbers, not others, so a run
// never silently differs from the one the script's expectations describe.
bool ApplyScriptOptions(const FrontEndOptions& run, const ScriptOptions& options,
                        std::string& error) {
  const std::string where = run.script + ":" + std::to_string(options.line) + ": ";
  const std::vector<std::string>& words = options.words;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::string& name = words[i];
    const bool driver = name == "--graph-driver";
    if (!driver && name != "--graph-mode") {
      error = where + "the runner has no option " + name;
      return false;
    }
    int16_t number = 0;
    if (i + 1 >= words.size() || !GraphNumber(words[i + 1], number)) {
      error = where + name + " takes a number";
      return false;
    }
    int16_t& start = driver ? StartGraphDriver : StartGraphMode;
    const bool given = driver ? run.graphDriverGiven : run.graphModeGiven;
    if (given && start != number) {
      error = where + "the script is written for " + name + " " + words[i + 1] +
              ", the command line gives " + std::to_string(start);
      return false;
    }
    start = number;
  }
  return true;
}

// The rows of the screen the run starts with: 350 in graphics mode 1, 480
// otherwise (a refused mode shows no screen, and its script can only look
// at how the program ended).
int StartScreenRows() {
  return StartGraphMode == 1 ? 350 : 480;
}

bool RunnerStart(const FrontEndOptions& options) {
  if (options.script.empty()) {
    std::fprintf(stderr, "%s: the headless runner needs --script FILE\n", RunningProgramName());
    return false;
  }
  UpdateGoldens = options.updateGoldens;
  // The options line comes first: the mode it sets decides which positions
  // of the script are on the screen.
  std::string text;
  std::string error;
  Script script;
  if (!ReadScriptFile(options.script, text, error) ||
      !ApplyScriptOptions(options, OptionsOfScript(text), error) ||
      !ParseScript(text, options.script, script, error, StartScreenRows())) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  StartRunner(std::move(script));
  return true;
}

}  // namespace

void StartRunner(Script script) {
  State = Runner{};
  State.script = std::move(script);
}

void SetRunnerFeed(RunnerFeed feed) {
  State.feed = feed;
}

void RunnerPoll(PollKind kind) {
  if (State.finished || State.failed) return;
  FeedTypeAhead();
  if (kind == PollKind::Mouse) {
    // The hook runs before the driver takes the next queued state, so a poll
    // that finds the queue still full is about to report the new input.
    if (!MouseQueueEmpty()) {
      State.pollsSinceInput = 0;
    } else {
      ++State.pollsSinceInput;
    }
  }
  if (Settled()) {
    Advance();
    return;
  }
  if (++State.unsettledPolls > SettleLimit) {
    Fail(LastCommand(), "expected the program to settle, found it still busy after " +
                            std::to_string(SettleLimit) + " polls");
  }
}

int FinishRunner(int exitCode) {
  if (State.failed) return 1;
  if (State.finished) return 0;
  // The program halted on its own: from here on only its exit code and the
  // video mode it left can be checked.
  const auto ended = [exitCode](const ScriptCommand& command) {
    Report(command, "the program has ended (exit code " + std::to_string(exitCode) + ")");
    return 1;
  };
  if (State.current != nullptr && State.nextStep < State.current->steps.size()) {
    return ended(*State.current);
  }
  if (State.feed != nullptr) return ended(LastCommand());
  for (; State.next < State.script.commands.size(); ++State.next) {
    const ScriptCommand& command = State.script.commands[State.next];
    Failure failure;
    if (command.kind == CommandKind::ExpectMode) {
      failure = CheckMode(command);
    } else if (command.kind == CommandKind::ExpectExit) {
      if (exitCode != command.numbers[0]) {
        failure = "expected exit code " + std::to_string(command.numbers[0]) + ", found " +
                  std::to_string(exitCode);
      }
    } else {
      return ended(command);
    }
    if (!failure.empty()) {
      Report(command, failure);
      return 1;
    }
  }
  return 0;
}

const FrontEnd& HeadlessFrontEnd() {
  static const FrontEnd table{"headless", RunnerStart, RunnerPoll, RunnerStop, RunnerExitStatus};
  return table;
}
