/*
 * Checks how a command line is turned into options, a verdict of Run, Help or Bad, and the text
 * that goes with it. The cases build an argument list, hand it to ReadCommandLine and compare the
 * CommandLine it fills or the text it returns. Accepted lines are judged by their fields, refused
 * ones by their exact message. Most cases go through a helper that supplies the program name,
 * while the last test calls the reader directly to pass a name and help lines of its own.
 */
#include "host/cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list is taken by value, so putting the program name in front as argv[0] leaves the caller's
// list, such as a row of the refusal table, unchanged.
CommandLineResult Read(std::vector<const char*> args, CommandLine& line) {
  args.insert(args.begin(), "vimo");
  return ReadCommandLine(static_cast<int>(args.size()), args.data(), line);
}

TEST(CommandLine, TakesEachFrontEndsOptions) {
  CommandLine window;
  // Values come in both forms, as the next argument and after an equals sign. The -4 shows that a
  // value may begin with a dash without being read as an option.
  ASSERT_EQ(Read({"--scale", "3", "--record", "s.vimo", "--shot-on-exit=last.png",
                  "--graph-mode", "1", "--graph-driver", "-4"},
                 window)
                .verdict,
            CommandLineVerdict::Run);
  EXPECT_EQ(window.options.scale, 3);
  EXPECT_EQ(window.options.recordPath, "s.vimo");
  EXPECT_EQ(window.options.shotPath, "last.png");
  EXPECT_TRUE(window.options.script.empty());
  EXPECT_TRUE(window.graphModeGiven && window.graphDriverGiven);
  EXPECT_EQ(window.graphMode, 1);
  EXPECT_EQ(window.graphDriver, -4);
  EXPECT_FALSE(window.monkey);

  CommandLine runner;
  ASSERT_EQ(Read({"--script", "tour.vimo"}, runner).verdict, CommandLineVerdict::Run);
  EXPECT_EQ(runner.options.script, "tour.vimo");
  EXPECT_FALSE(runner.graphModeGiven || runner.graphDriverGiven);
  // Zero lies outside the 1 to 16 that --scale accepts, so it can only mean that no scale was
  // given.
  EXPECT_EQ(runner.options.scale, 0);
  EXPECT_FALSE(runner.options.updateGoldens);

  CommandLine updating;
  // The option stands before the --script it depends on, so the pairing must be judged over the
  // whole line and not argument by argument.
  ASSERT_EQ(Read({"--update-goldens", "--script", "a.vimo"}, updating).verdict,
            CommandLineVerdict::Run);
  EXPECT_TRUE(updating.options.updateGoldens);

  CommandLine monkey;
  // 4294967295 is the largest 32-bit unsigned value and must arrive whole. The seed again comes
  // before the option it needs.
  ASSERT_EQ(Read({"--seed", "7", "--monkey", "4294967295"}, monkey).verdict,
            CommandLineVerdict::Run);
  EXPECT_TRUE(monkey.monkey);
  EXPECT_EQ(monkey.monkeyInputs, 4294967295u);
  EXPECT_EQ(monkey.seed, 7u);

  CommandLine plain;
  ASSERT_EQ(Read({}, plain).verdict, CommandLineVerdict::Run);
  EXPECT_EQ(plain.seed, 1u);
  EXPECT_FALSE(plain.monkey);
}

TEST(CommandLine, HelpListsEveryOption) {
  for (const char* flag : {"--help", "-h"}) {
    CommandLine line;
    // A valid option ahead of the flag does not keep help from being the verdict.
    const CommandLineResult result = Read({"--scale", "2", flag}, line);
    ASSERT_EQ(result.verdict, CommandLineVerdict::Help) << flag;
    // This list is kept by hand, so a new option is only covered once its name is added here.
    for (const char* option : {"--script", "--update-goldens", "--graph-driver", "--graph-mode", "--scale", "--record",
                               "--shot-on-exit", "--monkey", "--seed"}) {
      EXPECT_NE(result.text.find(option), std::string::npos) << option;
    }
  }
}

// Every mistake is one line naming the option, whichever front end it is for.
TEST(CommandLine, RefusesWhatDoesNotGoWithTheRun) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // Numeric rows sit just outside the limits: 0 and 17 for 1 to 16, 32768 for a signed 16-bit
  // value, 4294967296 for an unsigned 32-bit one. Repeating an option is refused even with the
  // same value. An empty value after the equals sign "needs a value", but an empty separate
  // argument to --shot-on-exit "needs a file name".
  const Case cases[] = {
      {{"--fast"}, "vimo: unknown option --fast (vimo --help lists the options)"},
      {{"--script", "a.vimo", "b.vimo"},
       "vimo: unexpected argument \"b.vimo\" (vimo --help lists the options)"},
      {{"--scale"}, "vimo: --scale needs a value"},
      {{"--script="}, "vimo: --script needs a value"},
      {{"--scale", "2", "--scale", "3"}, "vimo: --scale is given more than once"},
      {{"--graph-mode", "1", "--script", "a", "--graph-mode", "1"},
       "vimo: --graph-mode is given more than once"},
      {{"--seed", "3"}, "vimo: --seed needs --monkey"},
      {{"--seed", "3", "--script", "a.vimo"}, "vimo: --seed needs --monkey"},
      {{"--script", "a.vimo", "--scale", "2"},
       "vimo: --scale is a window option and does not go with --script"},
      {{"--record", "r.vimo", "--script", "a.vimo"},
       "vimo: --record is a window option and does not go with --script"},
      {{"--monkey", "5", "--shot-on-exit", "x.png"},
       "vimo: --shot-on-exit is a window option and does not go with --monkey"},
      {{"--monkey", "5", "--script", "a.vimo"}, "vimo: --monkey does not go with --script"},
      {{"--scale", "0"}, "vimo: --scale takes a whole number from 1 to 16, not \"0\""},
      {{"--scale", "17"}, "vimo: --scale takes a whole number from 1 to 16, not \"17\""},
      {{"--scale", "2.0"}, "vimo: --scale takes a whole number from 1 to 16, not \"2.0\""},
      {{"--graph-mode", "two"},
       "vimo: --graph-mode takes a whole number from -32768 to 32767, not \"two\""},
      {{"--graph-driver", "0x9"},
       "vimo: --graph-driver takes a whole number from -32768 to 32767, not \"0x9\""},
      {{"--graph-mode", "32768"},
       "vimo: --graph-mode takes a whole number from -32768 to 32767, not \"32768\""},
      {{"--monkey", "-1"}, "vimo: --monkey takes a whole number from 0 to 4294967295, not \"-1\""},
      {{"--monkey", "3", "--seed", "4294967296"},
       "vimo: --seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
      {{"--shot-on-exit", ""}, "vimo: --shot-on-exit needs a file name"},
      {{"--update-goldens"}, "vimo: --update-goldens needs --script"},
      {{"--update-goldens", "--monkey", "3"}, "vimo: --update-goldens needs --script"},
      {{"--update-goldens", "--script", "a", "--update-goldens"},
       "vimo: --update-goldens is given more than once"},
  };
  for (const Case& c : cases) {
    // A fresh result for each row keeps options taken from one line out of the next.
    CommandLine line;
    const CommandLineResult result = Read(c.args, line);
    EXPECT_EQ(result.verdict, CommandLineVerdict::Bad) << c.message;
    // The whole text is compared, so a trailing newline or a second complaint would fail the row.
    EXPECT_EQ(result.text, c.message);
  }
}

}  // namespace

// A program of its own on the toolkit reads the same options under its own
// name and with its own lines at the top of the help.
TEST(CommandLine, AProgramOfItsOwnHasItsNameInMessagesAndHelp) {
  std::vector<const char*> args = {"greeting", "--fast"};
  CommandLine line;
  const CommandLineResult bad =
      ReadCommandLine(static_cast<int>(args.size()), args.data(), line, "greeting", "Greets.");
  EXPECT_EQ(bad.verdict, CommandLineVerdict::Bad);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; the rest of the message is left open.
  EXPECT_EQ(bad.text.rfind("greeting: unknown option --fast", 0), 0u) << bad.text;

  args = {"greeting", "--help"};
  const CommandLineResult help =
      ReadCommandLine(static_cast<int>(args.size()), args.data(), line, "greeting", "Greets.");
  EXPECT_EQ(help.verdict, CommandLineVerdict::Help);
  EXPECT_EQ(help.text.rfind("Greets.", 0), 0u) << help.text;
  EXPECT_NE(help.text.find("Usage: greeting"), std::string::npos) << help.text;
  EXPECT_EQ(help.text.find("demonstration program"), std::string::npos) << help.text;
}
