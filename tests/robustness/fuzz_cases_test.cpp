// Inputs the fuzzers found, kept as cases.
#include <string>

#include "host/headless/script.h"
#include "platform/timer.h"
#include "robustness_fixture.h"

namespace {

// A few hundred lines of "tick 1000000" once asked the parser for gigabytes,
// a step per tick. A tick command keeps one step with its count, and the
// runner still settles after every tick.
TEST(FuzzCases, LongRunsOfTicksCostOneStepEach) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "tick 1000000\n";
  text += "tick 0\ntick\n";
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "ticks.vimo", script, error)) << error;
  ASSERT_EQ(script.commands.size(), 302u);
  for (std::size_t i = 0; i < 300; ++i) {
    ASSERT_EQ(script.commands[i].steps.size(), 1u);
    EXPECT_EQ(script.commands[i].steps[0].count, 1'000'000u);
  }
  EXPECT_TRUE(script.commands[300].steps.empty());
  EXPECT_EQ(script.commands[301].steps[0].count, 1u);
}

bool TicksFed = false;

bool TwentyFiveTicks(Script& script) {
  if (TicksFed) return false;
  TicksFed = true;
  Script more;
  std::string error;
  if (!ParseScript("tick 25\ntick 0\n", script.file, more, error)) return false;
  for (ScriptCommand& c : more.commands) script.commands.push_back(std::move(c));
  return true;
}

TEST(FuzzCases, EveryTickOfACountReachesTheProgram) {
  TicksFed = false;
  EXPECT_EQ(RunProgram(TwentyFiveTicks), 0);
  EXPECT_EQ(BiosTicks(), 25u);
  ResetProgram();
}

}  // namespace
