#include "host/headless/script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Script Parse(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "t.vimo", script, error)) << error;
  return script;
}

struct StepView {
  bool moves;
  int x, y;
  uint16_t press, release;
};

void ExpectMouseSteps(const ScriptCommand& command, const std::vector<StepView>& want) {
  ASSERT_EQ(command.steps.size(), want.size()) << command.name;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const ScriptStep& s = command.steps[i];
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
  ExpectMouseSteps(s.commands[4], {{false, 0, 0, 0, 7}});  // up alone releases all
  ExpectMouseSteps(s.commands[5], {{true, 5, 6, 0, 0}, {false, 0, 0, 1, 0}, {false, 0, 0, 0, 1}});
  // Press at the start, equal steps that end exactly at the end, release.
  ExpectMouseSteps(s.commands[6], {{true, 0, 0, 0, 0},
                                   {false, 0, 0, 1, 0},
                                   {true, 2, 5, 0, 0},
                                   {true, 5, 10, 0, 0},
                                   {true, 7, 15, 0, 0},
                                   {true, 10, 20, 0, 0},
                                   {false, 0, 0, 0, 1}});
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
      "windows\n");
  ASSERT_EQ(s.commands.size(), 8u);
  const ScriptCommand& type = s.commands[0];
  EXPECT_EQ(type.line, 3);
  ASSERT_EQ(type.steps.size(), 1u);  // all keys go in together
  std::string typed;
  for (const KeyStroke& k : type.steps[0].keys) typed.push_back(char(k.character));
  EXPECT_EQ(typed, "Apt #4 \"B\"");
  EXPECT_EQ(s.commands[1].steps.size(), 1u);
  ASSERT_EQ(s.commands[2].steps.size(), 1u);
  EXPECT_EQ(s.commands[2].steps[0].count, 3u);  // each tick settles on its own
  EXPECT_EQ(s.commands[3].numbers, std::vector<long>{0x12});
  EXPECT_EQ(s.commands[4].numbers, std::vector<long>{16});
  EXPECT_EQ(s.commands[5].numbers, (std::vector<long>{1, 2, 3, 4, 15}));
  EXPECT_EQ(s.commands[6].kind, CommandKind::ExpectShot);
  EXPECT_EQ(s.commands[6].path, "dir/start.png");
  EXPECT_EQ(s.commands[7].kind, CommandKind::Windows);
  EXPECT_EQ(s.commands[7].line, 10);
}

// Keys that arrived together are one step: names, quoted texts and raw
// entries, in the order written.
TEST(ScriptParse, KeysGoInAsOneStep) {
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
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "t.vimo", script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ScriptParse, UnreadableFile) {
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/dir/x.vimo", script, error));
  EXPECT_EQ(error.rfind("/nonexistent/dir/x.vimo: cannot read the script", 0), 0u) << error;
}

}  // namespace
