// The inputs a random session generates for a seed, pinned: a seed names a
// session in bug reports and in the robustness runs, so a change to how the
// inputs are chosen must not change which inputs a seed gives. The first
// inputs of a few sessions are kept beside this file, one line each as the
// session records them; a run that differs writes what it generated next to
// the kept file as NAME.actual.txt, to be looked at and, if the new sequence
// is meant, copied over the kept one. Each command fed along the way must be
// what the parser makes of its line, as a replay of the lines will run it.
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/monkey.h"
#include "host/headless/script.h"
#include "host/program/program.h"
#include "robustness_fixture.h"
#include "toolkit/start.h"

namespace {

struct Generated {
  std::mt19937 random;
  std::size_t wanted = 0;
  std::vector<std::string> lines;
  std::string unlike;  // the first line whose command is not what its parse gives
};
Generated Feed;

// Feeds the inputs as a session does, and holds each command to what the
// parser makes of its line: a replay of the recorded lines must run the
// same inputs.
bool GenerateInputs(Script& script) {
  if (Feed.lines.size() == Feed.wanted) return false;
  MonkeyInput input = NextMonkeyCommand(Feed.random);
  Feed.lines.push_back(input.line);
  Script parsed;
  std::string error;
  const bool one = ParseScript(input.line, script.file, parsed, error) && parsed.commands.size() == 1;
  if (one) parsed.commands[0].line = 0;
  if (!one || !(parsed.commands[0] == input.command)) {
    Feed.unlike = input.line + " " + error;
    return false;
  }
  script.commands.push_back(std::move(input.command));
  return true;
}

// The first `count` inputs of the session of `seed` in graphics mode `mode`.
std::vector<std::string> SessionInputs(uint32_t seed, int16_t mode, std::size_t count) {
  ResetRunningProgram();
  StartGraphMode = mode;
  Feed = Generated{};
  Feed.random.seed(seed);
  Feed.wanted = count;
  Script script;
  script.file = "monkey";
  StartRunner(std::move(script));
  SetRunnerFeed(GenerateInputs);
  HostPollHook = RunnerPoll;
  const int code = RunMachine(RunningProgramBody);
  HostPollHook = nullptr;
  EXPECT_EQ(FinishRunner(code), 0);
  EXPECT_EQ(Feed.unlike, "") << "the command fed differs from the parse of its line";
  ResetRunningProgram();
  return Feed.lines;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(MonkeyInputs, ASeedGivesTheSameInputsAsBefore) {
  const struct {
    uint32_t seed;
    int16_t mode;  // 2 is 640 x 480, 1 is 640 x 350
    const char* name;
  } cases[] = {
      {1, 2, "seed1_480"},
      {5, 2, "seed5_480"},
      {2, 1, "seed2_350"},
      {9, 1, "seed9_350"},
  };
  constexpr std::size_t Count = 2500;
  for (const auto& c : cases) {
    const std::string kept = std::string(VIMO_MONKEY_INPUTS_DIR) + "/" + c.name + ".txt";
    const std::string actual = std::string(VIMO_MONKEY_INPUTS_DIR) + "/" + c.name + ".actual.txt";
    const std::vector<std::string> want = ReadLines(kept);
    const std::vector<std::string> got = SessionInputs(c.seed, c.mode, Count);
    std::size_t same = 0;
    while (same < want.size() && same < got.size() && want[same] == got[same]) ++same;
    if (same == Count && want.size() == Count) {
      std::remove(actual.c_str());
      continue;
    }
    std::ofstream out(actual, std::ios::trunc);
    for (const std::string& line : got) out << line << "\n";
    ADD_FAILURE() << c.name << ": input " << same + 1 << " is \""
                  << (same < got.size() ? got[same] : "") << "\", was \""
                  << (same < want.size() ? want[same] : "") << "\" (" << want.size()
                  << " kept inputs in " << kept << "; what ran is in " << actual << ")";
  }
}

}  // namespace
