/*
 * Runs a random session in a child process and, when it fails, looks for a shorter list of inputs
 * that fails in the same way. The session's state is filled in before the fork, so the child
 * inherits the generator and the record's descriptor; the parent learns of the run only through
 * that scratch file, the child's stderr and its exit status. FailureKind reduces these to a short
 * string, ShrinkInputs replays shorter lists in further children and compares their strings with
 * it, and the result is written as a script.
 */
#include "host/headless/monkey.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "caret/caret.h"
#include "host/headless/record_file.h"
#include "host/headless/runner.h"
#include "host/headless/script.h"
#include "host/program/program.h"
#include "menus/menus.h"
#include "platform/machine.h"
#include "toolkit/start.h"
#include "winmgr/winmgr.h"

namespace {

// Every layer back to power-on, keeping the graphics numbers of this run.
void FreshMachine() {
  // Read before the reset and written back after it, so that the run uses the same numbers
  // GraphOptions puts into the replay command.
  const int16_t driver = StartGraphDriver;
  const int16_t mode = StartGraphMode;
  ResetRunningProgram();
  StartGraphDriver = driver;
  StartGraphMode = mode;
}

// The session's generator and where it records its inputs.
struct Session {
  std::mt19937 random;
  uint32_t left = 0;
  RecordFile record;
  // The number of the last command handed out; the first gets 1.
  int line = 0;
  // What the settled points showed, for the session's summary.
  std::size_t mostWindows = 0;
  uint32_t withMenu = 0;
  uint32_t withField = 0;
  // Stays empty while no program is set, which lets Summary skip RunningProgram altogether.
  std::vector<uint32_t> withSighting;  // the program's sightings, in its table's order
};
// After the fork the child changes its own copy, so its counts reach the parent only as the text
// that Summary records.
Session Current;

void Record(const std::string& line) {
  AppendToRecord(Current.record, line);
}

// Called at the start of each MonkeyFeed, before the check for inputs left. A session of 3 inputs
// that runs to its end is thus observed 4 times: before the first input, between them and after
// the last.
void Observe() {
  std::size_t windows = 0;
  bool menu = false;
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    ++windows;
    menu = menu || w->drawProc == DrawMenuFrame;
  }
  Current.mostWindows = std::max(Current.mostWindows, windows);
  // Adds 0 or 1, so a stack with several menu frames still counts once.
  Current.withMenu += menu;
  Current.withField += CaretEnabled;
  if (RunningProgram == nullptr) return;
  const std::span<const ProgramSighting> sightings = RunningProgram->sightings;
  // Adds zeros on the first call; later calls find the size unchanged and keep the counts.
  Current.withSighting.resize(sightings.size());
  for (std::size_t i = 0; i < sightings.size(); ++i) Current.withSighting[i] += sightings[i].seen();
}

// The program's sightings stand between the toolkit's two, as the
// demonstration program's summary has always read.
std::string Summary() {
  std::string text = "# at most " + std::to_string(Current.mostWindows) +
                     " windows; a menu open after " + std::to_string(Current.withMenu) + " inputs";
  for (std::size_t i = 0; i < Current.withSighting.size(); ++i) {
    text += ", " + std::string(RunningProgram->sightings[i].what) + " after " +
            std::to_string(Current.withSighting[i]);
  }
  return text + ", a field active after " + std::to_string(Current.withField) + "\n";
}

bool MonkeyFeed(Script& script) {
  Observe();
  if (Current.left == 0) {
    // Only a session that used up its inputs gets this line. It starts with #, so Lines does not
    // take it for an input.
    Record(Summary());
    return false;
  }
  --Current.left;
  MonkeyInput input = NextMonkeyCommand(Current.random);
  input.line += "\n";
  // Recorded before the script gets the command, so that an input which brings the child down is
  // among those the parent replays.
  Record(input.line);
  input.command.line = ++Current.line;
  script.commands.push_back(std::move(input.command));
  return true;
}

// Runs the script (and the feed, if given) on a fresh machine and ends the
// process with the runner's verdict; exit, not _exit, so LeakSanitizer looks.
[[noreturn]] void RunChild(Script script, RunnerFeed feed) {
  FreshMachine();
  StartRunner(std::move(script));
  SetRunnerFeed(feed);
  HostPollHook = RunnerPoll;
  const int code = RunMachine(RunningProgramBody);
  HostPollHook = nullptr;
  const int verdict = FinishRunner(code);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(verdict);
}

// A file that disappears with its last descriptor.
int ScratchFile() {
  FILE* f = std::tmpfile();
  if (f == nullptr) return -1;
  // The second descriptor keeps the file alive when fclose closes the stream's own. The caller
  // owns it and must close it.
  const int fd = dup(fileno(f));
  std::fclose(f);
  return fd;
}

// A started child must go through Reap once, which collects the process and closes the errors
// descriptor.
struct Child {
  pid_t pid = -1;   // -1 when it could not be started
  int errors = -1;  // the child's stderr
  int problem = 0;  // why it could not be started
};

// Starts a child that runs `body` with stdout discarded and stderr kept.
template <class Body>
Child Spawn(const MonkeyOptions& options, Body body) {
  Child child;
  child.errors = ScratchFile();
  if (child.errors < 0) {
    child.problem = errno;
    return child;
  }
  // Text still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(stdout);
  std::fflush(stderr);
  child.pid = options.forkProcess();
  if (child.pid < 0) {
    // Saved before close, which may change errno.
    child.problem = errno;
    close(child.errors);
    child.errors = -1;
    return child;
  }
  if (child.pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(child.errors, 2);
    body();
    // The body is meant to end the process itself. Should it return, this keeps the child from
    // running on into the parent's code.
    std::_Exit(2);
  }
  return child;
}

// What a child that never ran counts as: never the same failure as a run's.
constexpr const char* NotStarted = "not started";

// Waits for the child and gives what kind of failure it showed ("" for none).
std::string Reap(Child& child, std::string* errorText = nullptr) {
  // Spawn has already closed the descriptor in this case, so there is nothing to release.
  if (child.pid < 0) return NotStarted;
  int status = 0;
  // Waiting before reading cannot block the child, since its stderr is a file and not a pipe that
  // could fill up, and the text is complete once it has ended.
  const bool waited = waitpid(child.pid, &status, 0) == child.pid;
  const std::string text = ReadFromStart(child.errors);
  close(child.errors);
  if (errorText != nullptr) *errorText = text;
  if (!waited) return "lost (" + std::string(std::strerror(errno)) + ")";
  return FailureKind(text, status);
}

std::string ScriptText(const std::vector<std::string>& inputs) {
  std::string text;
  for (const std::string& line : inputs) text += line + "\n";
  // Still running after the last input: a replay that ended early says so.
  return text + "tick\n";
}

// Drops blank lines and # lines, so the summary is neither counted nor replayed as an input.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// Names only the numbers that differ from the compiled ones. Each option ends in a space so that
// the text can stand directly before --script; it is empty when both are the defaults.
std::string GraphOptions() {
  std::string options;
  if (StartGraphDriver != CompiledGraphDriver) {
    options += "--graph-driver " + std::to_string(StartGraphDriver) + " ";
  }
  if (StartGraphMode != CompiledGraphMode) {
    options += "--graph-mode " + std::to_string(StartGraphMode) + " ";
  }
  return options;
}

bool WriteScript(const MonkeyOptions& options, const std::vector<std::string>& inputs,
                 std::size_t ran, const std::string& kind) {
  std::ofstream out(options.scriptPath, std::ios::trunc);
  out << "# " << RunningProgramName() << " --monkey " << options.inputs << " --seed "
      << options.seed << ": " << kind
      << ", shrunk from " << ran << " inputs to " << inputs.size() << ".\n"
      << "# Replay: " << RunningProgramName() << " " << GraphOptions() << "--script " << options.scriptPath << "\n";
  if (!GraphOptions().empty()) out << "# options: " << GraphOptions() << "\n";
  out << ScriptText(inputs);
  // A stream that could not be opened stays failed through the writes, so this one test covers the
  // opening too.
  return bool(out);
}

}  // namespace

// The kind is what a replay must match, so it leaves out details that vary between runs, such as
// addresses and window rectangles. The marks in the text are tried before the status, because a
// run that reports one may also end with a signal or a nonzero status, which says less.
std::string FailureKind(const std::string& text, int status) {
  const auto after = [&text](std::string_view mark, std::string_view end) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + mark.size();
    // With no end mark the length is still huge and substr takes the rest of the text. For "ERROR:
    // AddressSanitizer: heap-use-after-free on address" the space ends it, giving
    // "heap-use-after-free".
    return text.substr(from, text.find_first_of(end, from) - from);
  };
  if (std::string name = after("invariant \"", "\""); !name.empty()) {
    return "invariant \"" + name + "\"";
  }
  if (std::string what = after("ERROR: AddressSanitizer: ", " \n"); !what.empty()) {
    return "AddressSanitizer: " + what;
  }
  if (text.find("ERROR: LeakSanitizer") != std::string::npos) return "LeakSanitizer: leak";
  if (text.find("runtime error:") != std::string::npos) return "undefined behaviour";
  if (std::string code = after("the program has ended (exit code ", ")"); !code.empty()) {
    return "ended with exit code " + code;
  }
  if (text.find("expected the program to settle") != std::string::npos) return "did not settle";
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "exit status " + std::to_string(WEXITSTATUS(status));
  }
  return {};
}

// Drops ever finer slices while the rest still fails. With 8 inputs it tries leaving out each
// half; if neither remainder fails, it goes on to quarters, then single inputs. A slice is never
// the whole list, so a list that is not empty never becomes empty.
std::vector<std::string> ShrinkInputs(std::vector<std::string> inputs,
                                      const FailingCandidate& fails, uint32_t budget) {
  std::size_t parts = 2;
  while (inputs.size() >= 2 && budget > 0) {
    parts = std::min(parts, inputs.size());
    const std::size_t size = inputs.size();
    // Each candidate drops one of `parts` nearly equal slices.
    std::vector<std::vector<std::string>> candidates;
    for (std::size_t i = 0; i < parts && candidates.size() < budget; ++i) {
      // Multiplying before dividing spreads the remainder: 10 inputs in 3 parts are cut at 0, 3, 6
      // and 10.
      const std::size_t from = size * i / parts;
      const std::size_t to = size * (i + 1) / parts;
      std::vector<std::string> c(inputs.begin(), inputs.begin() + std::ptrdiff_t(from));
      c.insert(c.end(), inputs.begin() + std::ptrdiff_t(to), inputs.end());
      candidates.push_back(std::move(c));
    }
    // The whole round is charged, even if fails stops before running all of its candidates.
    budget -= uint32_t(candidates.size());
    const int found = fails(candidates);
    if (found >= 0) {
      inputs = std::move(candidates[std::size_t(found)]);
      // One slice is gone, so one part fewer keeps the slices about the same size.
      parts = std::max<std::size_t>(parts - 1, 2);
      continue;
    }
    // Slices are single inputs here, and none could be left out.
    if (parts >= size) break;
    parts = std::min(size, parts * 2);
  }
  return inputs;
}

// Returns 0 when the session showed no failure, 1 when it failed, whether or not the script could
// be written, and 2 when it could not be started.
int RunMonkey(const MonkeyOptions& options) {
  const int record = ScratchFile();
  if (record < 0) {
    std::fprintf(stderr, "%s: no scratch file for the session's inputs\n", RunningProgramName());
    return 2;
  }
  Current = Session{};
  Current.random.seed(options.seed);
  Current.left = options.inputs;
  Current.record.fd = record;

  Child session = Spawn(options, [&] {
    Script script;
    script.file = options.scriptPath;
    RunChild(std::move(script), MonkeyFeed);
  });
  if (session.pid < 0) {
    std::fprintf(stderr, "vimo: cannot start the random session: %s\n",
                 std::strerror(session.problem));
    close(record);
    return 2;
  }
  std::string report;
  const std::string kind = Reap(session, &report);
  const std::string recorded = RecordedText(ReadFromStart(record));
  const std::vector<std::string> ran = Lines(recorded);
  close(record);
  if (kind.empty()) {
    // Finds the last summary mark. The length leaves out its two characters and the final newline:
    // "# ab\n" gives "ab".
    const std::size_t seen = recorded.rfind("# ");
    std::printf("%s: %u random inputs from seed %u, every invariant held (%s)\n",
                RunningProgramName(), options.inputs,
                options.seed,
                seen == std::string::npos
                    ? ""
                    : recorded.substr(seen + 2, recorded.size() - seen - 3).c_str());
    return 0;
  }
  std::fputs(report.c_str(), stderr);
  std::fprintf(stderr, "%s: %s after %zu of %u random inputs from seed %u; shrinking\n",
               RunningProgramName(), kind.c_str(), ran.size(), options.inputs, options.seed);

  // hardware_concurrency may give 0 when the number is unknown; max then leaves one replay at a
  // time.
  const std::size_t parallel = std::max(1u, std::thread::hardware_concurrency() / 2);
  int unstarted = 0;  // replays that could not be started count as passing
  const FailingCandidate fails = [&](const std::vector<std::vector<std::string>>& candidates) {
    for (std::size_t from = 0; from < candidates.size(); from += parallel) {
      std::vector<Child> children;
      const std::size_t to = std::min(candidates.size(), from + parallel);
      for (std::size_t i = from; i < to; ++i) {
        const std::string text = ScriptText(candidates[i]);
        children.push_back(Spawn(options, [&] {
          Script script;
          std::string error;
          if (!ParseScript(text, options.scriptPath, script, error)) std::exit(2);
          RunChild(std::move(script), nullptr);
        }));
      }
      int found = -1;
      for (std::size_t i = 0; i < children.size(); ++i) {
        unstarted += children[i].pid < 0;
        // Reap stands first in the condition so that it runs for the whole batch even after a
        // match; otherwise processes and descriptors would be left over. The lowest index wins,
        // whichever child ends first: with parallel 4, the second child of the second batch is
        // candidate 5.
        if (Reap(children[i]) == kind && found < 0) found = int(from + i);
      }
      if (found >= 0) return found;
    }
    return -1;
  };
  // If no shorter list shows the same kind, this is the full list of recorded inputs.
  const std::vector<std::string> shrunk = ShrinkInputs(ran, fails, options.shrinkRuns);
  if (unstarted > 0) {
    std::fprintf(
        stderr,
        "vimo: %d replays could not be started, so the script may be longer than it need be\n",
        unstarted);
  }

  if (!WriteScript(options, shrunk, ran.size(), kind)) {
    std::fprintf(stderr, "%s: %s cannot be written\n", RunningProgramName(),
                 options.scriptPath.c_str());
    return 1;
  }
  std::fprintf(stderr, "%s: shrunk to %zu inputs; replay with %s %s--script %s\n",
               RunningProgramName(), shrunk.size(), RunningProgramName(), GraphOptions().c_str(), options.scriptPath.c_str());
  return 1;
}
