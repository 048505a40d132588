// The headless runner's scripts: one command a line, read whole before the
// program starts, so a script that cannot be used runs nothing.
//
// Lines are trimmed, blank lines skipped, and a '#' outside double quotes
// starts a comment. A comment line "# options: ..." gives the command-line
// options the script is written for. Numbers are decimal; the video mode of
// expect-mode and the two codes of a raw `key C S` may also be hex with 0x
// (in `keys`, a raw entry is hex only). Input commands (move, down, up,
// click, drag, key, keys, type, tick) are turned into steps here, each of
// which the runner feeds to the program before letting it settle; the other
// commands look at the machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/keynames.h"

enum class CommandKind : uint8_t {
  Input,          // the steps below
  Shot,           // shot FILE.png
  ExpectPixel,    // expect-pixel X Y C
  ExpectRect,     // expect-rect X1 Y1 X2 Y2 C
  ExpectShot,     // expect-shot FILE.png
  ExpectMode,     // expect-mode M
  Windows,        // windows
  ExpectWindows,  // expect-windows X1 Y1 X2 Y2 ..., the stack top first
  ExpectExit,     // expect-exit N
};

// One thing fed to the program, after which it settles.
enum class StepKind : uint8_t {
  Mouse,  // the pointer moves to (x, y) if `moves`; then `press` goes down, `release` up
  Keys,   // the keys go into the BIOS buffer together (`keys`, `type`), the rest as it drains
  Tick,   // `count` timer ticks, each followed by a settle
};

struct ScriptStep {
  StepKind kind = StepKind::Mouse;
  int x = 0;
  int y = 0;
  bool moves = false;
  uint16_t press = 0;
  uint16_t release = 0;
  std::vector<KeyStroke> keys;
  uint32_t count = 1;  // Tick: how many
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Input;
  int line = 0;
  std::string name;  // the command word as written, for messages
  std::vector<ScriptStep> steps;
  std::vector<long> numbers;  // the arguments of the checks
  std::string path;           // shot and expect-shot
  friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

// The mouse buttons of `press` and `release`, as the driver reports them.
constexpr uint16_t LeftButton = 1;
constexpr uint16_t RightButton = 2;
constexpr uint16_t MiddleButton = 4;
constexpr uint16_t AllButtons = LeftButton | RightButton | MiddleButton;

// The input commands as the parser makes them from their lines, line 0:
// "move X Y", "click X Y", "down"/"up" with their buttons, "drag X1 Y1 X2 Y2
// STEPS", "key"/"keys"/"type" (named by `name`) with their keys in order,
// and "tick N". Random sessions build their commands with these too, so the
// line a session records and the command it feeds for it stay the same input.
ScriptCommand MoveCommand(int x, int y);
ScriptCommand ClickCommand(int x, int y);
ScriptCommand ButtonCommand(bool down, uint16_t buttons);
ScriptCommand DragCommand(int x1, int y1, int x2, int y2, int steps);
ScriptCommand KeysCommand(std::string_view name, std::vector<KeyStroke> keys);
ScriptCommand TickCommand(uint32_t count);

struct Script {
  std::string file;  // as given, for "FILE:LINE: ..." messages
  std::vector<ScriptCommand> commands;
};

// The words of a script's "# options: ..." lines, in order: the command-line
// options it is written for, which the runner applies before it parses the
// rest (the mode decides which positions are on the screen).
struct ScriptOptions {
  std::vector<std::string> words;
  int line = 0;  // the first such line, for messages; 0 when there is none
};
ScriptOptions OptionsOfScript(std::string_view text);

// Parses the whole text for a screen of `screenRows` rows (the mode the run
// starts in): a position off that screen is an unusable line. On the first
// unusable line, false with the message "FILE:LINE: ..." in `error`.
bool ParseScript(std::string_view text, const std::string& file, Script& script, std::string& error,
                 int screenRows = 480);

// Reads a whole file; false with "PATH: cannot read the script (WHY)".
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

// Reads and parses a file; an unreadable file is an error too.
bool LoadScript(const std::string& path, Script& script, std::string& error, int screenRows = 480);
