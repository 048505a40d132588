/*
 * Checks what script text turns into and which text is refused. Most tests send a text through
 * ParseScript, some by way of the Parse helper, and then compare the commands with their steps,
 * numbers, paths and line numbers, or the error with its exact wording. OptionsOfScript gets the
 * same kind of raw text without parsing, and LoadScript gets paths it cannot read. No script is
 * run here: steps are inspected as data, and no test depends on another.
 */
#include "host/headless/script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// For texts that must be accepted. A refusal is recorded with the parser's message, but
// EXPECT_TRUE does not stop the test, so the caller still gets whatever is in the script. Callers
// therefore assert the number of commands before they index into them.
Script Parse(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "t.vimo", script, error)) << error;
  return script;
}

// One expected mouse step. x and y count only when moves is true, so steps without a move write 0,
// 0 as filler. press and release are button masks: 1 is the button of a bare "down", 2 is right
// and 4 is middle.
struct StepView {
  bool moves;
  int x, y;
  uint16_t press, release;
};

// Must return void because ASSERT_EQ returns from the function it stands in. It leaves only this
// helper, so the calling test goes on with its next command. The sizes have to match before the
// loop, which uses one index for both vectors.
void ExpectMouseSteps(const ScriptCommand& command, const std::vector<StepView>& want) {
  ASSERT_EQ(command.steps.size(), want.size()) << command.name;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const ScriptStep& s = command.steps[i];
    // The failing line is the same for every caller, so the trace tells which command and step it
    // was.
    SCOPED_TRACE(command.name + " step " + std::to_string(i));
    EXPECT_EQ(s.kind, StepKind::Mouse);
    EXPECT_EQ(s.moves, want[i].moves);
    if (want[i].moves) {
      EXPECT_EQ(s.x, want[i].x);
      EXPECT_EQ(s.y, want[i].y);
    }
    EXPECT_EQ(s.press, want[i].press);
    EXPECT_EQ(s.release, want[i].release);
  }
}

TEST(ScriptParse, MouseCommandsBecomeSteps) {
  const Script s = Parse(
      "move 10 20\n"
      "down\n"
      "down right\n"
      "up middle\n"
      "up\n"
      "click 5 6\n"
      "drag 0 0 10 20\n"
      "drag 100 50 90 50 3\n");
  ASSERT_EQ(s.commands.size(), 8u);
  ExpectMouseSteps(s.commands[0], {{true, 10, 20, 0, 0}});
  ExpectMouseSteps(s.commands[1], {{false, 0, 0, 1, 0}});
  ExpectMouseSteps(s.commands[2], {{false, 0, 0, 2, 0}});
  ExpectMouseSteps(s.commands[3], {{false, 0, 0, 0, 4}});
  // 7 is 1 + 2 + 4. The mask does not depend on which buttons the earlier lines pressed: middle
  // never went down here.
  ExpectMouseSteps(s.commands[4], {{false, 0, 0, 0, 7}});  // up alone releases all
  // A click moves, presses and releases in three separate steps, so the press happens with the
  // pointer already in place.
  ExpectMouseSteps(s.commands[5], {{true, 5, 6, 0, 0}, {false, 0, 0, 1, 0}, {false, 0, 0, 0, 1}});
  // Press at the start, equal steps that end exactly at the end, release.
  ExpectMouseSteps(s.commands[6], {{true, 0, 0, 0, 0},
                                   {false, 0, 0, 1, 0},
                                   {true, 2, 5, 0, 0},
                                   {true, 5, 10, 0, 0},
                                   {true, 7, 15, 0, 0},
                                   {true, 10, 20, 0, 0},
                                   {false, 0, 0, 0, 1}});
  // Without a count, the drag above takes four moves: x is 10 * i / 4, giving 2, 5, 7 and 10. Here
  // three moves cover -10, and the offset is cut toward zero: -10 / 3 is -3, giving 97, and -20 /
  // 3 is -6, giving 94. Rounding the position down instead would give 96 and 93.
  ExpectMouseSteps(s.commands[7], {{true, 100, 50, 0, 0},
                                   {false, 0, 0, 1, 0},
                                   {true, 97, 50, 0, 0},
                                   {true, 94, 50, 0, 0},
                                   {true, 90, 50, 0, 0},
                                   {false, 0, 0, 0, 1}});
}

TEST(ScriptParse, KeysAsTheKeyboardGivesThem) {
  struct Case {
    const char* name;
    uint8_t character, scan;
  };
  // Keys that produce no character have 0 there and are told apart by scan code alone. Tab and
  // shift-tab are the reverse: they share scan code 0x0F and differ only in the character. Raw
  // entries may be decimal or hexadecimal, so "1 30" is character 0x01 with scan code 0x1E, the
  // same scan code as "a".
  const Case cases[] = {
      {"a", 'a', 0x1E},
      {"Q", 'Q', 0x10},
      {"?", '?', 0x35},
      {"5", '5', 0x06},
      {"Tab", 0x09, 0x0F},
      {"shift-tab", 0, 0x0F},
      {"Enter", 0x0D, 0x1C},
      {"Backspace", 8, 0x0E},
      {"Delete", 0, 0x53},
      {"Home", 0, 0x47},
      {"End", 0, 0x4F},
      {"Left", 0, 0x4B},
      {"Right", 0, 0x4D},
      {"Up", 0, 0x48},
      {"Down", 0, 0x50},
      {"Escape", 0x1B, 0x01},
      {"Space", 0x20, 0x39},
      // A raw entry, character code then scan code: F1, Ctrl-A, Alt-X.
      {"0x00 0x3B", 0, 0x3B},
      {"1 30", 0x01, 0x1E},
      {"0 0x2D", 0, 0x2D},
  };
  // The assertions guard the [0] accesses after them, so a result of the wrong shape ends the
  // whole test, while a wrong code is reported and the next key is still tried.
  for (const Case& c : cases) {
    const Script s = Parse(std::string("key ") + c.name);
    ASSERT_EQ(s.commands.size(), 1u);
    ASSERT_EQ(s.commands[0].steps.size(), 1u);
    const ScriptStep& step = s.commands[0].steps[0];
    ASSERT_EQ(step.kind, StepKind::Keys);
    ASSERT_EQ(step.keys.size(), 1u);
    EXPECT_EQ(step.keys[0].character, c.character) << c.name;
    EXPECT_EQ(step.keys[0].scanCode, c.scan) << c.name;
  }
}

TEST(ScriptParse, TypeTicksChecksAndComments) {
  const Script s = Parse(
      "  # a comment line\n"
      "\n"
      "type \"Apt #4 \\\"B\\\"\"   # the quotes keep the hash\n"
      "tick\n"
      "tick 3\n"
      "expect-mode 0x12\n"
      "expect-mode 16\n"
      "expect-rect 1 2 3 4 15\n"
      "expect-shot \"dir/start.png\"\r\n"
      "windows\n"
      "expect-windows 79 229 317 414 100 100 345 188\n"
      "expect-windows\n");
  ASSERT_EQ(s.commands.size(), 10u);
  const ScriptCommand& type = s.commands[0];
  EXPECT_EQ(type.line, 3);
  ASSERT_EQ(type.steps.size(), 1u);  // all keys go in together
  std::string typed;
  for (const KeyStroke& k : type.steps[0].keys) typed.push_back(char(k.character));
  // The backslashes are gone and the inner quotes stay. The hash inside the quotes is text, while
  // the one after the closing quote starts a comment.
  EXPECT_EQ(typed, "Apt #4 \"B\"");
  EXPECT_EQ(s.commands[1].steps.size(), 1u);
  ASSERT_EQ(s.commands[2].steps.size(), 1u);
  // Three ticks are one step with a count of 3, not three steps.
  EXPECT_EQ(s.commands[2].steps[0].count, 3u);  // each tick settles on its own
  EXPECT_EQ(s.commands[3].numbers, std::vector<long>{0x12});
  EXPECT_EQ(s.commands[4].numbers, std::vector<long>{16});
  EXPECT_EQ(s.commands[5].numbers, (std::vector<long>{1, 2, 3, 4, 15}));
  EXPECT_EQ(s.commands[6].kind, CommandKind::ExpectShot);
  // This line ends in a carriage return and a line feed; neither may end up in the path.
  EXPECT_EQ(s.commands[6].path, "dir/start.png");
  EXPECT_EQ(s.commands[7].kind, CommandKind::Windows);
  EXPECT_EQ(s.commands[7].line, 10);
  EXPECT_EQ(s.commands[8].kind, CommandKind::ExpectWindows);
  EXPECT_EQ(s.commands[8].numbers, (std::vector<long>{79, 229, 317, 414, 100, 100, 345, 188}));
  EXPECT_EQ(s.commands[9].kind, CommandKind::ExpectWindows);
  // With no numbers the command is still accepted, as a list of zero windows.
  EXPECT_TRUE(s.commands[9].numbers.empty());
}

TEST(ScriptParse, OptionsLinesGiveTheirWordsInOrder) {
  const std::string text =
      "# A scenario in the other mode.\n"
      "  # options: --graph-mode 1\n"
      "expect-mode 0x10  # options: --scale 2 is a comment after a command\n"
      "#options: not this one either\n"
      "# options:\t--graph-driver   9 \r\n";
  const ScriptOptions options = OptionsOfScript(text);
  // Words of several options lines are joined in file order, and tabs, repeated blanks and the
  // carriage return only separate them. A line counts when nothing but blanks precede the hash and
  // a blank follows it, which rules out both the text after expect-mode and "#options:".
  EXPECT_EQ(options.words, (std::vector<std::string>{"--graph-mode", "1", "--graph-driver", "9"}));
  EXPECT_EQ(options.line, 2);
  // To the parser the options lines are plain comments, which leaves expect-mode as the one
  // command.
  EXPECT_EQ(Parse(text).commands.size(), 1u);
  EXPECT_TRUE(OptionsOfScript("move 1 2\n").words.empty());
  EXPECT_EQ(OptionsOfScript("move 1 2\n").line, 0);
}

// Keys that arrived together are one step: names, quoted texts and raw
// entries, in the order written.
TEST(ScriptParse, KeysGoInAsOneStep) {
  // Quoted text gives one stroke per character, so "#b" becomes two, while a raw entry uses up two
  // words for one stroke: 0x0D 0xE0 is a single {0x0D, 0xE0}. Ctrl-a keeps the scan code of a,
  // 0x1E, with character 1.
  const Script s = Parse("keys a \"#b\" Tab 0x0D 0xE0 Ctrl-a Space\n");
  ASSERT_EQ(s.commands.size(), 1u);
  ASSERT_EQ(s.commands[0].steps.size(), 1u);
  EXPECT_EQ(s.commands[0].steps[0].kind, StepKind::Keys);
  EXPECT_EQ(s.commands[0].steps[0].keys,
            (std::vector<KeyStroke>{{'a', 0x1E},
                                    {'#', 0x04},
                                    {'b', 0x30},
                                    {0x09, 0x0F},
                                    {0x0D, 0xE0},
                                    {0x01, 0x1E},
                                    {' ', 0x39}}));
}

TEST(ScriptParse, UnusableLinesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Limits are inclusive, so 639 is the last X and 640 is refused. A number is quoted as the
  // script wrote it, hence "not 0x100". Hexadecimal is accepted per command: expect-mode takes it,
  // expect-exit does not. Two words after key are read as a raw entry, which makes "a" a bad
  // number there, and an unquoted hash starts a comment, which leaves "key #" without an argument.
  const Case cases[] = {
      {"jump 1 2", "t.vimo:1: unknown command \"jump\""},
      {"windows\nmove 1", "t.vimo:2: move: missing argument"},
      {"move 1 2 3", "t.vimo:1: move: too many arguments"},
      {"move x 2", "t.vimo:1: bad number \"x\""},
      {"move -1 2", "t.vimo:1: bad number \"-1\""},
      {"move 640 2", "t.vimo:1: X must be 0 to 639, not 640"},
      {"expect-pixel 1 480 0", "t.vimo:1: Y must be 0 to 479, not 480"},
      {"expect-pixel 1 1 16", "t.vimo:1: C must be 0 to 15, not 16"},
      {"expect-mode 0x", "t.vimo:1: bad number \"0x\""},
      {"expect-exit 0x1", "t.vimo:1: bad number \"0x1\""},
      {"down left right", "t.vimo:1: down: too many arguments"},
      {"up sideways", "t.vimo:1: unknown button \"sideways\" (left, right or middle)"},
      {"key F13", "t.vimo:1: unknown key \"F13\""},
      {"key 0x00 0x100", "t.vimo:1: the scan code must be 0 to 255, not 0x100"},
      {"key a 0x1E", "t.vimo:1: bad number \"a\""},
      {"key 0 1 2", "t.vimo:1: key: too many arguments"},
      {"key #", "t.vimo:1: key: missing argument"},
      {"keys", "t.vimo:1: keys: missing argument"},
      {"keys a F13", "t.vimo:1: unknown key \"F13\""},
      {"keys a 0x0D", "t.vimo:1: keys: a raw entry needs its scan code after 0x0D"},
      {"keys 0x0D Tab", "t.vimo:1: bad number \"Tab\""},
      {"type Dana", "t.vimo:1: type takes its text in double quotes"},
      {"type \"Dana", "t.vimo:1: unterminated quoted text"},
      {"drag 1 1 2 2 0", "t.vimo:1: STEPS must be 1 to 1000, not 0"},
      {"expect-rect 5 5 4 6 0", "t.vimo:1: expect-rect needs X1 <= X2 and Y1 <= Y2"},
      {"\n\n\"move\" 1 2", "t.vimo:3: a line must start with a command"},
      {"expect-windows 1 2 3", "t.vimo:1: expect-windows takes four numbers a window, X1 Y1 X2 Y2"},
      {"expect-windows 0 0 9 9 5 5 4 6", "t.vimo:1: expect-windows needs X1 <= X2 and Y1 <= Y2"},
      {"expect-windows 0 0 640 1", "t.vimo:1: X must be 0 to 639, not 640"},
  };
  // Script and error are new for each case, so a message left by one row cannot satisfy the next.
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "t.vimo", script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ScriptParse, UnreadableFilesSayWhy) {
  // The part in brackets is the system's own wording for the error, as POSIX systems give it.
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {"/nonexistent/dir/x.vimo",
       "/nonexistent/dir/x.vimo: cannot read the script (No such file or directory)"},
      // A folder opens like a file and fails only when read.
      {::testing::TempDir(), ::testing::TempDir() + ": cannot read the script (Is a directory)"},
  };
  for (const auto& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(LoadScript(c.path, script, error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
}

// Input no command can use is refused with the line it is on, whatever its
// size or bytes.
TEST(ScriptParse, HugeAndBinaryInputIsRefusedByLine) {
  using namespace std::string_literals;
  // 1 << 20 is 1048576 characters. The message must repeat the word in full, not shortened.
  const std::string longWord(1 << 20, 'x');
  // Both fields are std::string because some rows hold zero bytes, and a C string would end at the
  // first. The s suffix keeps those bytes when the literal is converted. "\x7F" stands apart from
  // "ELF" because E is a hexadecimal digit and would otherwise become part of the escape.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"tick 1\nmove " + longWord + " 1", "t.vimo:2: bad number \"" + longWord + "\""},
      {"type \"" + longWord, "t.vimo:1: unterminated quoted text"},
      {"tick 99999999999999999999999", "t.vimo:1: bad number \"99999999999999999999999\""},
      {"tick 1000001", "t.vimo:1: N must be 0 to 1000000, not 1000001"},
      {"\x7F"
       "ELF\x02\x01\x01\0\0\n"s,
       "t.vimo:1: unknown command \"\x7F"
       "ELF\x02\x01\x01\0\0\""s},
      {"type \"a\0b\""s, "t.vimo:1: type takes printable characters only"},
      {"\xFF\xFE\n", "t.vimo:1: unknown command \"\xFF\xFE\""},
  };
  for (const auto& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "t.vimo", script, error));
    EXPECT_EQ(error, c.error);
  }
}

// A position is checked against the screen of the mode the run starts in,
// so a script written for 640 x 480 is refused at 640 x 350 instead of
// having its moves clamped to the bottom row.
TEST(ScriptParse, PositionsLieOnTheScreenOfTheMode) {
  struct Case {
    int rows;
    const char* text;
    const char* error;  // empty: the script is accepted
  };
  // The same "move 100 400" is refused with 350 rows and accepted with 480. The last row is one
  // less than the count, and the end of a drag and the second corner of a rectangle are checked as
  // well.
  const Case cases[] = {
      {350, "move 100 349", ""},
      {350, "move 100 400", "t.vimo:1: Y must be 0 to 349, not 400"},
      {350, "move 1 1\nclick 1 350", "t.vimo:2: Y must be 0 to 349, not 350"},
      {350, "drag 10 10 10 360", "t.vimo:1: Y must be 0 to 349, not 360"},
      {350, "expect-rect 0 0 639 479 0", "t.vimo:1: Y must be 0 to 349, not 479"},
      {480, "move 100 400", ""},
      {480, "expect-pixel 0 479 0", ""},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    // An empty expected message means ParseScript must return true; the next check then also
    // requires that it left error empty.
    EXPECT_EQ(ParseScript(c.text, "t.vimo", script, error, c.rows), *c.error == '\0') << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
