#include "host/headless/monkey.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>

#include "caret/caret.h"
#include "graphics/state.h"
#include "groups/groups.h"
#include "host/headless/record_file.h"
#include "host/headless/runner.h"
#include "host/headless/script.h"
#include "host/program/program.h"
#include "menus/menus.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "toolkit/start.h"
#include "winmgr/hotspots.h"
#include "winmgr/winmgr.h"

namespace {

// ---- The generator -------------------------------------------------------

int Uniform(std::mt19937& random, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random);
}

bool Chance(std::mt19937& random, int percent) {
  return Uniform(random, 0, 99) < percent;
}

int DriverWidth() {
  return std::min(ScreenWidth(), 640);
}
int DriverHeight() {
  return std::min(ScreenHeight(), 480);
}

struct Point {
  int x = 0;  // the driver's position; the toolkit sees one more
  int y = 0;
};

Point AnyPoint(std::mt19937& random) {
  return {Uniform(random, 0, DriverWidth() - 1), Uniform(random, 0, DriverHeight() - 1)};
}

std::string At(Point p) {
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

// A point no quit box reaches, or false after a few tries.
bool SafePoint(std::mt19937& random, Point& p) {
  for (int tries = 0; tries < 50; ++tries) {
    p = AnyPoint(random);
    if (SafeForPress(p.x, p.y)) return true;
  }
  return false;
}

std::vector<Window*> Windows() {
  std::vector<Window*> all;
  for (Window* w = TopWindow; w != nullptr; w = w->next) all.push_back(w);
  return all;
}

// A point on a hot-spot of a random window of the stack, preferring one
// where that window is the one on top, so the click reaches it. `dragBar`
// narrows the choice to the program's drag bars. The program's unsafe
// hot-spots (a quit box) are never chosen.
bool HotSpotPoint(std::mt19937& random, bool dragBar, Point& p) {
  const std::vector<Window*> windows = Windows();
  if (windows.empty()) return false;
  for (int tries = 0; tries < 20; ++tries) {
    Window* w = windows[std::size_t(Uniform(random, 0, int(windows.size()) - 1))];
    std::vector<const HotSpot*> spots;
    for (const HotSpot* h = w->hotSpots; h != nullptr; h = h->next) {
      if (IsUnsafeHandler(h->handler)) continue;
      if (dragBar && !IsDragBar(h->handler)) continue;
      spots.push_back(h);
    }
    if (spots.empty()) continue;
    const HotSpot* h = spots[std::size_t(Uniform(random, 0, int(spots.size()) - 1))];
    // The toolkit's point, within the hot-spot, the window and the screen.
    const int x1 = std::max({int(w->x1) + h->x1, int(w->x1), 1});
    const int y1 = std::max({int(w->y1) + h->y1, int(w->y1), 1});
    const int x2 = std::min({int(w->x1) + h->x2, int(w->x2), DriverWidth()});
    const int y2 = std::min({int(w->y1) + h->y2, int(w->y2), DriverHeight()});
    if (x1 > x2 || y1 > y2) continue;
    const int tx = Uniform(random, x1, x2);
    const int ty = Uniform(random, y1, y2);
    p = {tx - 1, ty - 1};
    if (!SafeForPress(p.x, p.y)) continue;
    if (WindowAt(uint16_t(tx), uint16_t(ty)) == w || tries >= 10) return true;
  }
  return false;
}

bool ButtonHeld() {
  return MouseButtons() != 0;
}

Point Pointer() {
  return {MouseX(), MouseY()};
}

std::string ClickOnHotSpot(std::mt19937& random) {
  Point p;
  if (!HotSpotPoint(random, false, p)) return {};
  return "click " + At(p);
}

std::string ClickAnywhere(std::mt19937& random) {
  Point p;
  if (!SafePoint(random, p)) return {};
  return "click " + At(p);
}

std::string Move(std::mt19937& random) {
  Point p = AnyPoint(random);
  if (Chance(random, 40) && !HotSpotPoint(random, false, p)) p = AnyPoint(random);
  // With a button down, the pointer over a hot-spot presses it.
  if (ButtonHeld() && !SafeForPress(p.x, p.y) && !SafePoint(random, p)) return {};
  return "move " + At(p);
}

std::string Press(std::mt19937& random) {
  if (!SafeForPress(Pointer().x, Pointer().y)) return Move(random);
  const int which = Uniform(random, 0, 9);
  return which < 8 ? "down" : which == 8 ? "down right" : "down middle";
}

std::string Release(std::mt19937& random) {
  if (!SafeForPress(Pointer().x, Pointer().y)) return Move(random);
  const int which = Uniform(random, 0, 9);
  return which < 5 ? "up" : which < 9 ? "up left" : "up right";
}

// Every point a drag passes with the button down, as the script's drag
// command computes them.
bool PathIsSafe(Point a, Point b, int steps) {
  if (!SafeForPress(a.x, a.y)) return false;
  for (int i = 1; i <= steps; ++i) {
    if (!SafeForPress(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps)) return false;
  }
  return true;
}

std::string Drag(std::mt19937& random, bool titleBar) {
  Point a, b;
  for (int tries = 0; tries < 10; ++tries) {
    if (titleBar ? !HotSpotPoint(random, true, a) : !SafePoint(random, a)) return {};
    b = AnyPoint(random);
    if (titleBar && Chance(random, 50)) {
      // Mostly short moves, so forms stay where they can be seen.
      b = {std::clamp(a.x + Uniform(random, -80, 80), 0, DriverWidth() - 1),
           std::clamp(a.y + Uniform(random, -80, 80), 0, DriverHeight() - 1)};
    }
    const int steps = Uniform(random, 1, 8);
    if (PathIsSafe(a, b, steps)) {
      return "drag " + At(a) + " " + At(b) + " " + std::to_string(steps);
    }
  }
  return {};
}

std::string TypeText(std::mt19937& random) {
  constexpr std::string_view Letters = "etaoinshrdlucmfwypvbgkqjxz ETAOIN0123456789";
  std::string text;
  const int length = Uniform(random, 1, Chance(random, 10) ? 60 : 12);
  for (int i = 0; i < length; ++i) {
    char c = Chance(random, 85) ? Letters[std::size_t(Uniform(random, 0, int(Letters.size()) - 1))]
                                : char(Uniform(random, 0x20, 0x7E));
    if (c == '"' || c == '\\') text.push_back('\\');
    text.push_back(c);
  }
  return "type \"" + text + "\"";
}

std::string GroupKey(std::mt19937& random) {
  constexpr std::array<const char*, 3> Keys = {"Tab", "Shift-Tab", "Enter"};
  return std::string("key ") + Keys[std::size_t(Uniform(random, 0, 2))];
}

std::string OtherKey(std::mt19937& random) {
  constexpr std::array<const char*, 12> Keys = {"Backspace", "Delete", "Home", "End",
                                                "Left",      "Right",  "Up",   "Down",
                                                "Escape",    "Space",  "x",    "7"};
  return std::string("key ") + Keys[std::size_t(Uniform(random, 0, int(Keys.size()) - 1))];
}

std::string Ticks(std::mt19937& random) {
  return "tick " + std::to_string(Uniform(random, 1, 30));
}

// ---- Sessions and replays in child processes ----------------------------

// Every layer back to power-on, keeping the graphics numbers of this run.
void FreshMachine() {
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
  int line = 0;
  // What the settled points showed, for the session's summary.
  std::size_t mostWindows = 0;
  uint32_t withMenu = 0;
  uint32_t withField = 0;
  std::vector<uint32_t> withSighting;  // the program's sightings, in its table's order
};
Session Current;

void Record(const std::string& line) {
  AppendToRecord(Current.record, line);
}

void Observe() {
  const std::vector<Window*> windows = Windows();
  Current.mostWindows = std::max(Current.mostWindows, windows.size());
  bool menu = false;
  for (const Window* w : windows) menu = menu || w->drawProc == DrawMenuFrame;
  Current.withMenu += menu;
  Current.withField += CaretEnabled;
  if (RunningProgram == nullptr) return;
  const std::span<const ProgramSighting> sightings = RunningProgram->sightings;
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
    Record(Summary());
    return false;
  }
  --Current.left;
  const std::string input = NextMonkeyInput(Current.random);
  Record(input + "\n");
  Script one;
  std::string error;
  if (!ParseScript(input, script.file, one, error) || one.commands.size() != 1) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  one.commands[0].line = ++Current.line;
  script.commands.push_back(std::move(one.commands[0]));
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
  const int fd = dup(fileno(f));
  std::fclose(f);
  return fd;
}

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
  std::fflush(stdout);
  std::fflush(stderr);
  child.pid = options.forkProcess();
  if (child.pid < 0) {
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
    std::_Exit(2);
  }
  return child;
}

// What a child that never ran counts as: never the same failure as a run's.
constexpr const char* NotStarted = "not started";

// Waits for the child and gives what kind of failure it showed ("" for none).
std::string Reap(Child& child, std::string* errorText = nullptr) {
  if (child.pid < 0) return NotStarted;
  int status = 0;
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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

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
  return bool(out);
}

}  // namespace

bool SafeForPress(int x, int y) {
  const int tx = x + 1;
  const int ty = y + 1;
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    for (const HotSpot* h = w->hotSpots; h != nullptr; h = h->next) {
      if (!IsUnsafeHandler(h->handler)) continue;
      if (tx >= w->x1 + h->x1 && tx <= w->x1 + h->x2 && ty >= w->y1 + h->y1 &&
          ty <= w->y1 + h->y2) {
        return false;
      }
    }
  }
  return true;
}

std::string NextMonkeyInput(std::mt19937& random) {
  enum class Kind {
    HotSpotClick,
    Click,
    Move,
    Press,
    Release,
    TitleDrag,
    Drag,
    Text,
    GroupKey,
    OtherKey,
    Ticks
  };
  struct Weight {
    Kind kind;
    int percent;
  };
  constexpr std::array<Weight, 11> Weights = {{{Kind::HotSpotClick, 28},
                                               {Kind::Click, 4},
                                               {Kind::Move, 8},
                                               {Kind::Press, 5},
                                               {Kind::Release, 5},
                                               {Kind::TitleDrag, 6},
                                               {Kind::Drag, 3},
                                               {Kind::Text, 10},
                                               {Kind::GroupKey, 14},
                                               {Kind::OtherKey, 10},
                                               {Kind::Ticks, 7}}};
  for (;;) {
    int roll = Uniform(random, 0, 99);
    Kind kind = Kind::Ticks;
    for (const Weight& w : Weights) {
      if (roll < w.percent) {
        kind = w.kind;
        break;
      }
      roll -= w.percent;
    }
    // A key waits in the buffer while a press is followed (a button, a
    // label, a drag), and the runner settles only once the buffer is empty;
    // so with a button down the session releases it instead.
    const bool key = kind == Kind::Text || kind == Kind::GroupKey || kind == Kind::OtherKey;
    if (key && ButtonHeld()) kind = Kind::Release;
    std::string input;
    switch (kind) {
      case Kind::HotSpotClick:
        input = ClickOnHotSpot(random);
        break;
      case Kind::Click:
        input = ClickAnywhere(random);
        break;
      case Kind::Move:
        input = Move(random);
        break;
      case Kind::Press:
        input = Press(random);
        break;
      case Kind::Release:
        input = Release(random);
        break;
      case Kind::TitleDrag:
        input = Drag(random, true);
        break;
      case Kind::Drag:
        input = Drag(random, false);
        break;
      case Kind::Text:
        input = TypeText(random);
        break;
      case Kind::GroupKey:
        input = GroupKey(random);
        break;
      case Kind::OtherKey:
        input = OtherKey(random);
        break;
      case Kind::Ticks:
        input = Ticks(random);
        break;
    }
    if (!input.empty()) return input;
  }
}

std::string FailureKind(const std::string& text, int status) {
  const auto after = [&text](std::string_view mark, std::string_view end) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + mark.size();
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

std::vector<std::string> ShrinkInputs(std::vector<std::string> inputs,
                                      const FailingCandidate& fails, uint32_t budget) {
  std::size_t parts = 2;
  while (inputs.size() >= 2 && budget > 0) {
    parts = std::min(parts, inputs.size());
    const std::size_t size = inputs.size();
    // Each candidate drops one of `parts` nearly equal slices.
    std::vector<std::vector<std::string>> candidates;
    for (std::size_t i = 0; i < parts && candidates.size() < budget; ++i) {
      const std::size_t from = size * i / parts;
      const std::size_t to = size * (i + 1) / parts;
      std::vector<std::string> c(inputs.begin(), inputs.begin() + std::ptrdiff_t(from));
      c.insert(c.end(), inputs.begin() + std::ptrdiff_t(to), inputs.end());
      candidates.push_back(std::move(c));
    }
    budget -= uint32_t(candidates.size());
    const int found = fails(candidates);
    if (found >= 0) {
      inputs = std::move(candidates[std::size_t(found)]);
      parts = std::max<std::size_t>(parts - 1, 2);
      continue;
    }
    if (parts >= size) break;
    parts = std::min(size, parts * 2);
  }
  return inputs;
}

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
        if (Reap(children[i]) == kind && found < 0) found = int(from + i);
      }
      if (found >= 0) return found;
    }
    return -1;
  };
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
