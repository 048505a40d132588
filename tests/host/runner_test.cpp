// The runner's verdicts: for every kind of check, a script written to fail
// gives exit status 1 and exactly its message, and a script written to pass
// gives 0 and says nothing. Everyone who trusts a green end-to-end run trusts
// these.
#include "host/headless/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "host/common/png.h"
#include "host/common/screen_image.h"
#include "host/demo/demoprogram.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "toolkit/start.h"
#include "winmgr/window.h"

namespace {

namespace fs = std::filesystem;

struct Verdict {
  int status = -1;
  std::string errors;
  std::string output;
};

// Runs the script on the program (the demonstration program unless given)
// from power-on with the graphics numbers given.
Verdict RunScript(const std::string& text, int16_t driver = CompiledGraphDriver,
                  int16_t mode = CompiledGraphMode, const Program* program = nullptr,
                  RunnerFeed feed = nullptr) {
  const Program* before = RunningProgram;
  RunningProgram = program != nullptr ? program : &DemoProgram();
  ResetRunningProgram();
  StartGraphDriver = driver;
  StartGraphMode = mode;
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "t.vimo", script, error)) << error;
  Verdict verdict;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  StartRunner(std::move(script));
  SetRunnerFeed(feed);
  HostPollHook = RunnerPoll;
  const int code = RunMachine(RunningProgramBody);
  HostPollHook = nullptr;
  verdict.status = FinishRunner(code);
  verdict.output = ::testing::internal::GetCapturedStdout();
  verdict.errors = ::testing::internal::GetCapturedStderr();
  ResetRunningProgram();
  RunningProgram = before;
  return verdict;
}

// Golden images for the expect-shot cases, made once from the start screen.
class RunnerVerdicts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dir() =
        (fs::path(::testing::TempDir()) / ("runner_verdicts_" + std::to_string(getpid()))).string();
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    ASSERT_EQ(RunScript("shot " + In("start.png")).status, 0);
    RgbImage start;
    std::string error;
    ASSERT_TRUE(ReadScreenImage(In("start.png"), start, error)) << error;
    // One pixel of the bare screen made white.
    RgbImage onePixel = start;
    onePixel.rgb[0] = onePixel.rgb[1] = onePixel.rgb[2] = 0xFF;
    ASSERT_TRUE(WritePngFile(In("one_pixel.png"), onePixel, error)) << error;
    ASSERT_TRUE(WritePngFile(In("unwritable.png"), onePixel, error)) << error;
    // Where the screen would go stands a folder, so it cannot be written.
    fs::create_directories(In("unwritable.actual.png"));
    RgbImage small;
    small.width = small.height = 10;
    small.rgb.assign(10 * 10 * 3, 0);
    ASSERT_TRUE(WritePngFile(In("small.png"), small, error)) << error;
  }
  static void TearDownTestSuite() { fs::remove_all(Dir()); }

  static std::string& Dir() {
    static std::string dir;
    return dir;
  }
  static std::string In(const std::string& name) { return Dir() + "/" + name; }
};

struct Case {
  const char* kind;
  std::string script;
  std::string message;  // the whole of stderr; empty for a passing script
  int16_t driver = CompiledGraphDriver;
  int16_t mode = CompiledGraphMode;
};

void ExpectVerdicts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ":\n" + c.script);
    const Verdict v = RunScript(c.script, c.driver, c.mode);
    EXPECT_EQ(v.status, c.message.empty() ? 0 : 1);
    EXPECT_EQ(v.errors, c.message);
  }
}

constexpr int16_t RefusedDriver = 4;
constexpr int16_t Mode350 = 1;

// The first form opens at (79, 229)-(317, 414), under the desktop's
// (100, 100)-(345, 188); its quit box is under the pointer at (90, 240).
const std::string OpenForm = "click 110 110\n";
const std::string Quit = OpenForm + "click 90 240\n";

TEST_F(RunnerVerdicts, EveryKindOfCheckThatFailsSaysWhatItFound) {
  std::string unreadable;
  RgbImage none;
  ReadScreenImage(In("missing.png"), none, unreadable);
  ExpectVerdicts({
      {"expect-pixel", "expect-pixel 101 101 0",
       "t.vimo:1: expected colour 0 at (101, 101), found 15\n"},
      {"expect-pixel off the screen", "expect-pixel 0 400 0",
       "t.vimo:1: expected (0, 400) on the screen, found a screen of 640 x 350\n",
       CompiledGraphDriver, Mode350},
      // A face of button A: that is light grey throughout.
      {"expect-rect, every pixel wrong", "expect-rect 133 113 137 126 0",
       "t.vimo:1: expected colour 0 in (133, 113)-(137, 126), found 7 at (133, 113) (70 pixels "
       "differ)\n"},
      // Only the last pixel of the rectangle, the desktop's first white ring.
      {"expect-rect, the last pixel wrong", "expect-rect 100 100 101 101 0",
       "t.vimo:1: expected colour 0 in (100, 100)-(101, 101), found 15 at (101, 101) (1 pixel "
       "differs)\n"},
      {"expect-rect off the screen", "expect-rect 0 340 9 360 0",
       "t.vimo:1: expected (9, 360) on the screen, found a screen of 640 x 350\n",
       CompiledGraphDriver, Mode350},
      {"expect-mode while running", "expect-mode 3",
       "t.vimo:1: expected video mode 0x03, found 0x12\n"},
      {"expect-mode after the end", "expect-exit 1\nexpect-mode 0x12",
       "t.vimo:2: expected video mode 0x12, found 0x03\n", RefusedDriver},
      {"expect-exit after the end", "expect-exit 0", "t.vimo:1: expected exit code 0, found 1\n",
       RefusedDriver},
      {"expect-exit after a quit", Quit + "expect-exit 1",
       "t.vimo:3: expected exit code 1, found 0\n"},
      {"expect-exit while running", "expect-exit 0",
       "t.vimo:1: expected exit code 0, found the program still running\n"},
      {"a check after the end", "expect-exit 1\nexpect-pixel 0 0 0",
       "t.vimo:2: the program has ended (exit code 1)\n", RefusedDriver},
      {"an input after the end", Quit + "click 1 1",
       "t.vimo:3: the program has ended (exit code 0)\n"},
      {"expect-windows, one too many", "expect-windows 100 100 345 188 0 0 1 1",
       "t.vimo:1: expected the windows (100, 100)-(345, 188), (0, 0)-(1, 1) from the top, found "
       "(100, 100)-(345, 188)\n"},
      {"expect-windows, the order turned",
       OpenForm + "expect-windows 100 100 345 188 79 229 317 414",
       "t.vimo:2: expected the windows (100, 100)-(345, 188), (79, 229)-(317, 414) from the top, "
       "found (79, 229)-(317, 414), (100, 100)-(345, 188)\n"},
      {"expect-windows, an empty stack", "expect-windows",
       "t.vimo:1: expected no window, found (100, 100)-(345, 188)\n"},
      {"expect-shot, one pixel", "expect-shot " + In("one_pixel.png"),
       "t.vimo:1: expected the screen of " + In("one_pixel.png") +
           ", found 1 pixel different (the screen is in " + In("one_pixel.actual.png") + ")\n"},
      {"expect-shot, another size", "expect-shot " + In("small.png"),
       "t.vimo:1: expected the screen of " + In("small.png") +
           ", found a screen of 640 x 480 instead of 10 x 10 (the screen is in " +
           In("small.actual.png") + ")\n"},
      {"expect-shot, no golden image", "expect-shot " + In("missing.png"),
       "t.vimo:1: expected the screen of " + In("missing.png") + ", found that file " + unreadable +
           " (vimo --update-goldens writes it)\n"},
      {"expect-shot, the screen cannot be kept", "expect-shot " + In("unwritable.png"),
       "t.vimo:1: expected the screen of " + In("unwritable.png") +
           ", found 1 pixel different (the screen could not be written to " +
           In("unwritable.actual.png") + ": cannot be written)\n"},
  });
  EXPECT_FALSE(fs::exists(In("missing.png")));
  // The screen written beside a golden image is the screen itself.
  RgbImage start, actual;
  std::string error;
  ASSERT_TRUE(ReadScreenImage(In("start.png"), start, error)) << error;
  ASSERT_TRUE(ReadScreenImage(In("one_pixel.actual.png"), actual, error)) << error;
  EXPECT_EQ(CountDifferentPixels(start, actual), 0u);
}

TEST_F(RunnerVerdicts, EveryKindOfCheckThatHoldsPassesSilently) {
  ExpectVerdicts({
      {"expect-pixel", "expect-pixel 101 101 15\nexpect-pixel 100 100 0", ""},
      {"expect-pixel at the last row", "expect-pixel 639 349 0", "", CompiledGraphDriver, Mode350},
      {"expect-rect", "expect-rect 133 113 137 126 7\nexpect-rect 0 0 639 99 0", ""},
      {"expect-mode while running", "expect-mode 0x12", ""},
      {"expect-mode in the other mode", "expect-mode 0x10", "", CompiledGraphDriver, Mode350},
      {"expect-mode and expect-exit after the end", "expect-exit 1\nexpect-mode 3", "",
       RefusedDriver},
      {"expect-exit after a quit", Quit + "expect-exit 0\nexpect-mode 3", ""},
      {"expect-windows", "expect-windows 100 100 345 188", ""},
      {"expect-windows after a form opened",
       OpenForm + "expect-windows 79 229 317 414 100 100 345 188", ""},
      {"expect-shot", "expect-shot " + In("start.png"), ""},
      {"expect-shot after shot",
       OpenForm + "shot " + In("form.png") + "\nexpect-shot " + In("form.png"), ""},
  });
}

// The demonstration program with one invariant more, which a second window
// breaks.
std::string OneWindow() {
  int windows = 0;
  for (const Window* w = TopWindow; w != nullptr; w = w->next) ++windows;
  return windows == 1 ? std::string() : std::to_string(windows) + " windows";
}
constexpr std::array<ProgramInvariant, 1> OneWindowOnly = {{{"one window", OneWindow}}};

// An invariant is checked at every settled point, and one that breaks fails
// the script at the command that ran last, before any later check runs.
TEST_F(RunnerVerdicts, ABrokenInvariantFailsAtTheCommandThatBrokeIt) {
  Program strict = DemoProgram();
  strict.invariants = OneWindowOnly;
  const Verdict v = RunScript("expect-pixel 101 101 15\n" + OpenForm + "expect-pixel 0 0 15",
                              CompiledGraphDriver, CompiledGraphMode, &strict);
  EXPECT_EQ(v.status, 1);
  EXPECT_EQ(v.errors, "t.vimo:2: invariant \"one window\" broken: 2 windows\n");
  EXPECT_EQ(RunScript("expect-pixel 101 101 15", CompiledGraphDriver, CompiledGraphMode, &strict)
                .status,
            0);
}

// A feed's lines, given one at a time and numbered from 1, as a random
// session gives its inputs.
std::vector<std::string> FedLines;
std::size_t Fed = 0;

bool FeedLines(Script& script) {
  if (Fed == FedLines.size()) return false;
  Script one;
  std::string error;
  if (!ParseScript(FedLines[Fed], script.file, one, error)) return false;
  one.commands[0].line = int(++Fed);
  script.commands.push_back(std::move(one.commands[0]));
  return true;
}

// The runner keeps only the last of the commands a feed has given: each
// still runs once, and a failure is still laid at the one that ran last.
TEST_F(RunnerVerdicts, AFedRunRunsEachFedCommandOnceAndFailsAtTheLast) {
  Program strict = DemoProgram();
  strict.invariants = OneWindowOnly;
  const struct {
    std::vector<std::string> lines;
    const Program* program;
    const char* errors;
    const char* output;
  } cases[] = {
      {{"tick", "tick 2", "move 5 5", "click 110 110", "tick"},
       &strict,
       "t.vimo:4: invariant \"one window\" broken: 2 windows\n",
       ""},
      {{"click 110 110", "tick", "move 5 5", "click 90 240", "tick"},
       nullptr,
       "t.vimo:4: the program has ended (exit code 0)\n",
       ""},
      {{"click 110 110", "windows", "tick", "windows"},
       nullptr,
       "",
       "window 79 229 317 414\nwindow 100 100 345 188\n"
       "window 79 229 317 414\nwindow 100 100 345 188\n"},
  };
  for (const auto& c : cases) {
    FedLines = c.lines;
    Fed = 0;
    const Verdict v = RunScript("", CompiledGraphDriver, CompiledGraphMode, c.program, FeedLines);
    EXPECT_EQ(v.errors, c.errors) << c.lines[0];
    EXPECT_EQ(v.output, c.output) << c.lines[0];
    EXPECT_EQ(v.status, *c.errors == 0 ? 0 : 1);
  }
}

TEST_F(RunnerVerdicts, WindowsPrintsTheStackTopFirst) {
  const Verdict v = RunScript(OpenForm + "windows");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.output, "window 79 229 317 414\nwindow 100 100 345 188\n");
}

}  // namespace
