// The random sessions' parts: the guard that keeps presses off quit boxes,
// the shrinking, the kinds of failure a replay is held to, and a whole failing
// session whose written script replays the same failure.
#include "host/headless/monkey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/script.h"
#include "robustness_fixture.h"

namespace {

class Monkey : public RobustnessTest {};

TEST_F(Monkey, NoPressEverLandsOnAQuitBox) {
  CreateWindow(DesktopX1, DesktopY1, DesktopX2, DesktopY2, DesktopDrawProc);
  // The quit box of this form is (205, 155)-(222, 172) as the toolkit sees it.
  Window* form = CreateWindow(200, 150, 600, 450, OrderFormDrawProc);
  const HotSpot* quit = FindHotSpot(form, QuitBoxId);
  ASSERT_EQ(quit->handler, QuitBoxHandler);
  EXPECT_FALSE(SafeForPress(204, 154));  // the driver's point one up and left
  EXPECT_FALSE(SafeForPress(221, 171));
  EXPECT_TRUE(SafeForPress(222, 171));
  EXPECT_TRUE(SafeForPress(203, 154));

  // Every point a generated input presses, holds or releases a button on is
  // safe, with the button up and with it held.
  std::mt19937 random(7);
  for (uint16_t held : {uint16_t{0}, uint16_t{1}}) {
    SetMouse(300, 300, held);
    for (int i = 0; i < 3000; ++i) {
      const std::string line = NextMonkeyInput(random);
      Script s;
      std::string error;
      ASSERT_TRUE(ParseScript(line, "gen", s, error)) << error;
      int x = MouseX(), y = MouseY();
      uint16_t buttons = held;
      for (const ScriptStep& step : s.commands[0].steps) {
        if (step.kind == StepKind::Keys) {
          EXPECT_EQ(held, 0) << line << ": a key while a button is held never settles";
        }
        if (step.kind != StepKind::Mouse) continue;
        if (step.moves) x = step.x, y = step.y;
        buttons = static_cast<uint16_t>((buttons | step.press) & ~step.release);
        if (buttons != 0 || step.release != 0) {
          EXPECT_TRUE(SafeForPress(x, y)) << line;
        }
      }
    }
  }
}

TEST(ShrinkInputs, KeepsOnlyWhatTheFailureNeeds) {
  // Fails while an "open" comes somewhere before a "close".
  std::vector<std::string> inputs;
  for (int i = 0; i < 300; ++i) {
    inputs.push_back(i == 40 ? "open" : i == 250 ? "close" : i % 7 == 0 ? "close" : "tick");
  }
  const auto fails = [](const std::vector<std::string>& c) {
    bool opened = false;
    for (const std::string& s : c) {
      opened = opened || s == "open";
      if (opened && s == "close") return true;
    }
    return false;
  };
  uint32_t calls = 0;
  const FailingCandidate first = [&](const std::vector<std::vector<std::string>>& round) {
    for (std::size_t i = 0; i < round.size(); ++i) {
      ++calls;
      if (fails(round[i])) return int(i);
    }
    return -1;
  };
  EXPECT_EQ(ShrinkInputs(inputs, first, 100000), (std::vector<std::string>{"open", "close"}));

  // The budget bounds the candidates tried, and what is found by then stays
  // a failing list.
  calls = 0;
  const std::vector<std::string> partly = ShrinkInputs(inputs, first, 12);
  EXPECT_LE(calls, 12u);
  EXPECT_TRUE(fails(partly));
  EXPECT_LT(partly.size(), inputs.size());
}

TEST(FailureKind, NamesWhatARunShowed) {
  const int exited1 = 1 << 8;  // a wait status of exit code 1
  const struct {
    const char* text;
    int status;
    const char* kind;
  } cases[] = {
      {"", 0, ""},
      {"m.vimo:4: invariant \"active field\" broken: 2 fields are active, ...\n", exited1,
       "invariant \"active field\""},
      {"m.vimo:9: the program has ended (exit code 203)\n", exited1, "ended with exit code 203"},
      {"m.vimo:2: expected the program to settle, found it still busy after 2000000 polls\n",
       exited1, "did not settle"},
      {"==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x6\n", exited1,
       "AddressSanitizer: heap-use-after-free"},
      {"==1==ERROR: LeakSanitizer: detected memory leaks\n", 23 << 8, "LeakSanitizer: leak"},
      {"src/x.cpp:3:7: runtime error: shift exponent 40 is too large\n", 0, "undefined behaviour"},
      {"", 11, "signal 11"},
      {"", 2 << 8, "exit status 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureKind(c.text, c.status), c.kind) << c.text;
}

// A refused graphics driver ends the program before any input: the session
// fails at once, and the script it writes replays that very failure.
TEST_F(Monkey, AFailingSessionWritesAScriptThatReplaysIt) {
  // Named by process: other runs of this test may share the temporary folder.
  const std::string path =
      ::testing::TempDir() + "monkey-refused-" + std::to_string(getpid()) + ".vimo";
  StartGraphDriver = 4;
  MonkeyOptions options;
  options.inputs = 50;
  options.seed = 3;
  options.scriptPath = path;
  EXPECT_EQ(RunMonkey(options), 1);

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("# options: --graph-driver 4"), std::string::npos) << text.str();
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(text.str(), path, script, error)) << error;

  ResetProgram();
  StartGraphDriver = 4;
  StartRunner(std::move(script));
  HostPollHook = RunnerPoll;
  const int code = RunMachine(ProgramBody);
  HostPollHook = nullptr;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(FinishRunner(code), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(FailureKind(said, 1 << 8), "ended with exit code 1") << said;
  std::remove(path.c_str());
}

// A process table that is full.
pid_t FailingFork() {
  errno = EAGAIN;
  return -1;
}

// A session that cannot be started has run nothing: exit status 2 and one
// line, never "every invariant held".
TEST_F(Monkey, ASessionThatCannotBeStartedIsSaid) {
  MonkeyOptions options;
  options.inputs = 50;
  options.scriptPath =
      ::testing::TempDir() + "monkey-unstarted-" + std::to_string(getpid()) + ".vimo";
  options.forkProcess = FailingFork;
  std::remove(options.scriptPath.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMonkey(options), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vimo: cannot start the random session: Resource temporarily unavailable\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(std::ifstream(options.scriptPath).good());
}

}  // namespace
