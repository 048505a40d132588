/*
 * Turns script text into a list of commands, each with its input steps or with the numbers or path
 * it needs. LoadScript reads the file and ParseScript goes through it line by line: Tokenize
 * splits the line, and a LineParser made for that line alone checks the words and fills one
 * ScriptCommand. Input commands come from the public builders such as ClickCommand, which check no
 * ranges; the limits are kept in the parser. The first error ends parsing with a message that
 * starts with file and line. OptionsOfScript scans for options lines separately, since to Tokenize
 * they are comments.
 */
#include "host/headless/script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

ScriptStep MoveStep(long x, long y) {
  ScriptStep step;
  step.kind = StepKind::Mouse;
  step.moves = true;
  step.x = static_cast<int>(x);
  step.y = static_cast<int>(y);
  return step;
}

// Both arguments are button masks; the callers here fill one and leave the other 0, so a step
// either presses or releases.
ScriptStep ButtonStep(uint16_t press, uint16_t release) {
  ScriptStep step;
  step.kind = StepKind::Mouse;
  step.press = press;
  step.release = release;
  return step;
}

// Leaves `kind` at ScriptCommand's default, which all input commands share. `steps` is only the
// room to reserve; the caller adds the steps.
ScriptCommand InputCommand(std::string_view name, std::size_t steps) {
  ScriptCommand command;
  command.name = name;
  command.steps.reserve(steps);
  return command;
}

// `quoted` is kept because the text alone no longer tells: a number or a command name in quotes is
// refused, while type demands quotes.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and quoted texts, up to a comment. Inside quotes
// \" and \\ stand for themselves.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& problem) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A # outside quotes ends the line even in the middle of a word: shot a#b gives the file name
    // a.
    if (c == '#') break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character is kept as it stands, so "a\b" stays three
        // characters.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
        token.text.push_back(d);
      }
      if (!closed) {
        problem = "unterminated quoted text";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '#') {
        token.text.push_back(line[i++]);
      }
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// A comment line "# options: WORDS" adds its words to `options`.
bool OptionsLine(std::string_view line, std::vector<std::string>& options) {
  // Words are split at blanks only: quotes and a later # have no meaning here, unlike in Tokenize.
  // A line with the mark but no words still returns true.
  constexpr std::string_view Mark = "# options:";
  const std::size_t from = line.find_first_not_of(" \t");
  if (from == std::string_view::npos || line.substr(from, Mark.size()) != Mark) return false;
  line.remove_prefix(from + Mark.size());
  for (;;) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return true;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(" \t\r"), line.size());
    options.emplace_back(line.substr(0, end));
    line.remove_prefix(end);
  }
}

// Serves one line. `tokens` must hold at least the command's name, since Name and Arity rely on it
// unchecked, and `file` is kept by reference, so it must outlive the parser.
class LineParser {
 public:
  LineParser(const std::string& file, int line, std::vector<Token> tokens, int rows)
      : file_(file), line_(line), tokens_(std::move(tokens)), rows_(rows) {}

  bool Parse(ScriptCommand& command, std::string& error);

 private:
  // Returns false so that a failed check can store its message and leave in one statement.
  bool Fail(const std::string& message) {
    error_ = file_ + ":" + std::to_string(line_) + ": " + message;
    return false;
  }
  // Counts arguments without the command's name. This or a Has test must come before Number, Point
  // and Button, which index tokens_ unchecked.
  bool Arity(std::size_t least, std::size_t most) {
    const std::size_t given = tokens_.size() - 1;
    if (given < least) return Fail(Name() + ": missing argument" + (least - given > 1 ? "s" : ""));
    if (given > most) return Fail(Name() + ": too many arguments");
    return true;
  }
  std::string Name() const { return tokens_[0].text; }
  bool Has(std::size_t i) const { return i < tokens_.size(); }

  // A decimal number in lo..hi; expect-mode also takes hex with 0x.
  bool Number(std::size_t i, long lo, long hi, const char* what, long& out, bool hex = false) {
    const std::string& s = tokens_[i].text;
    int base = 10;
    std::size_t from = 0;
    if (hex && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
      base = 16;
      from = 2;
    }
    long v = 0;
    const char* first = s.data() + from;
    const char* last = s.data() + s.size();
    const auto [end, ec] = std::from_chars(first, last, v, base);
    // from_chars accepts a minus sign, so signs are refused by hand, after the test of first ==
    // last that makes reading *first valid. An overflow sets ec and counts as a bad number, as do
    // 12a and a bare 0x.
    if (tokens_[i].quoted || s.empty() || first == last || ec != std::errc() || end != last ||
        *first == '-' || *first == '+') {
      return Fail("bad number \"" + s + "\"");
    }
    if (v < lo || v > hi) {
      return Fail(std::string(what) + " must be " + std::to_string(lo) + " to " +
                  std::to_string(hi) + ", not " + s);
    }
    out = v;
    return true;
  }

  bool Point(std::size_t i, long& x, long& y) {
    // The && stops at the first bad value, so the message is about X when both are wrong.
    return Number(i, 0, 639, "X", x) && Number(i + 1, 0, rows_ - 1, "Y", y);
  }

  bool Button(std::size_t i, uint16_t& mask) {
    const std::string& s = tokens_[i].text;
    if (SameName(s, "left"))
      mask = LeftButton;
    else if (SameName(s, "right"))
      mask = RightButton;
    else if (SameName(s, "middle"))
      mask = MiddleButton;
    else
      return Fail("unknown button \"" + s + "\" (left, right or middle)");
    return true;
  }

  const std::string& file_;
  int line_;
  std::vector<Token> tokens_;
  int rows_;
  std::string error_;
};

bool LineParser::Parse(ScriptCommand& command, std::string& error) {
  // The lambda lets each command leave with a plain return and still reach the lines after it,
  // which hand over the message and the line number. `command` must come in fresh, because
  // expect-windows appends to its numbers.
  const bool ok = [&] {
    const std::string name = Name();
    command.name = name;
    long a = 0, b = 0, c = 0, d = 0, e = 0;
    if (name == "move" || name == "click") {
      if (!Arity(2, 2) || !Point(1, a, b)) return false;
      command = name == "click" ? ClickCommand(int(a), int(b)) : MoveCommand(int(a), int(b));
      return true;
    }
    if (name == "down" || name == "up") {
      if (!Arity(0, 1)) return false;
      // The defaults differ: a bare down presses the left button, a bare up releases AllButtons.
      uint16_t mask = name == "down" ? LeftButton : AllButtons;
      if (Has(1) && !Button(1, mask)) return false;
      command = ButtonCommand(name == "down", mask);
      return true;
    }
    if (name == "drag") {
      if (!Arity(4, 5) || !Point(1, a, b) || !Point(3, c, d)) return false;
      e = 4;
      if (Has(5) && !Number(5, 1, 1000, "STEPS", e)) return false;
      command = DragCommand(int(a), int(b), int(c), int(d), int(e));
      return true;
    }
    if (name == "key") {
      if (!Arity(1, 2)) return false;
      KeyStroke key;
      if (Has(2)) {
        // A raw entry, character code then scan code, for a key that has no
        // name (a function key, a Ctrl or Alt combination).
        long character = 0, scanCode = 0;
        if (!Number(1, 0, 255, "the character code", character, true) ||
            !Number(2, 0, 255, "the scan code", scanCode, true)) {
          return false;
        }
        key = KeyStroke{static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)};
      } else if (tokens_[1].quoted || !KeyByName(tokens_[1].text, key)) {
        return Fail("unknown key \"" + tokens_[1].text + "\"");
      }
      command = KeysCommand("key", {key});
      return true;
    }
    if (name == "keys") {
      // Keys that reach the buffer together, between two polls: names, raw
      // entries (0xCC 0xSS) and quoted texts, a key for each character.
      if (!Arity(1, tokens_.size())) return false;
      // All arguments of the line go into one list and so into one step, whatever mix of names,
      // raw entries and texts they are.
      std::vector<KeyStroke> keys;
      for (std::size_t i = 1; i < tokens_.size(); ++i) {
        const Token& t = tokens_[i];
        if (t.quoted) {
          for (char ch : t.text) {
            if (!PrintableKey(ch)) return Fail("keys takes printable characters only");
            keys.push_back(KeyForCharacter(ch));
          }
          continue;
        }
        // Only the 0x prefix marks a raw entry here. A decimal 13 is looked up as a key name,
        // although key with two arguments takes it as a number.
        if (t.text.size() > 2 && t.text[0] == '0' && (t.text[1] == 'x' || t.text[1] == 'X')) {
          long character = 0, scanCode = 0;
          // Number would read tokens_[i + 1] unchecked, so the scan code must be known to exist
          // first.
          if (!Has(i + 1)) return Fail("keys: a raw entry needs its scan code after " + t.text);
          if (!Number(i, 0, 255, "the character code", character, true) ||
              !Number(i + 1, 0, 255, "the scan code", scanCode, true)) {
            return false;
          }
          keys.push_back(
              KeyStroke{static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)});
          // Passes over the scan code; the loop's own increment passes over the character code.
          ++i;
          continue;
        }
        KeyStroke key;
        if (!KeyByName(t.text, key)) return Fail("unknown key \"" + t.text + "\"");
        keys.push_back(key);
      }
      command = KeysCommand("keys", std::move(keys));
      return true;
    }
    if (name == "type") {
      if (!Arity(1, 1)) return false;
      if (!tokens_[1].quoted) return Fail("type takes its text in double quotes");
      // The result has the same single step as keys with one quoted text; only the name differs.
      // An empty text gives a command with no steps.
      std::vector<KeyStroke> keys;
      for (char ch : tokens_[1].text) {
        if (!PrintableKey(ch)) return Fail("type takes printable characters only");
        keys.push_back(KeyForCharacter(ch));
      }
      command = KeysCommand("type", std::move(keys));
      return true;
    }
    if (name == "tick") {
      if (!Arity(0, 1)) return false;
      // A bare tick is one tick. An explicit 0 is allowed and gives a command with no steps.
      a = 1;
      if (Has(1) && !Number(1, 0, 1000000, "N", a)) return false;
      command = TickCommand(static_cast<uint32_t>(a));
      return true;
    }
    if (name == "shot" || name == "expect-shot") {
      if (!Arity(1, 1)) return false;
      command.kind = name == "shot" ? CommandKind::Shot : CommandKind::ExpectShot;
      command.path = tokens_[1].text;
      if (command.path.empty()) return Fail(name + ": empty file name");
      return true;
    }
    if (name == "expect-pixel") {
      if (!Arity(3, 3) || !Point(1, a, b) || !Number(3, 0, 15, "C", c)) return false;
      command.kind = CommandKind::ExpectPixel;
      command.numbers = {a, b, c};
      return true;
    }
    if (name == "expect-rect") {
      if (!Arity(5, 5) || !Point(1, a, b) || !Point(3, c, d) || !Number(5, 0, 15, "C", e)) {
        return false;
      }
      if (c < a || d < b) return Fail("expect-rect needs X1 <= X2 and Y1 <= Y2");
      command.kind = CommandKind::ExpectRect;
      command.numbers = {a, b, c, d, e};
      return true;
    }
    if (name == "expect-mode") {
      if (!Arity(1, 1) || !Number(1, 0, 255, "M", a, true)) return false;
      command.kind = CommandKind::ExpectMode;
      command.numbers = {a};
      return true;
    }
    if (name == "expect-exit") {
      if (!Arity(1, 1) || !Number(1, 0, 255, "N", a)) return false;
      command.kind = CommandKind::ExpectExit;
      command.numbers = {a};
      return true;
    }
    if (name == "windows") {
      if (!Arity(0, 0)) return false;
      command.kind = CommandKind::Windows;
      return true;
    }
    if (name == "expect-windows") {
      // Four numbers a window; none at all expects an empty stack.
      if ((tokens_.size() - 1) % 4 != 0) {
        return Fail("expect-windows takes four numbers a window, X1 Y1 X2 Y2");
      }
      command.kind = CommandKind::ExpectWindows;
      // The test for whole groups of four stands in for Arity: it ensures that i + 3 is still on
      // the line. The numbers are stored flat, window after window.
      for (std::size_t i = 1; i < tokens_.size(); i += 4) {
        if (!Point(i, a, b) || !Point(i + 2, c, d)) return false;
        if (c < a || d < b) return Fail("expect-windows needs X1 <= X2 and Y1 <= Y2");
        command.numbers.insert(command.numbers.end(), {a, b, c, d});
      }
      return true;
    }
    return Fail("unknown command \"" + name + "\"");
  }();
  if (!ok) error = error_;
  // Set after the lambda because builders such as ClickCommand replace the whole command, and a
  // line number set earlier would be lost.
  command.line = line_;
  return ok;
}

}  // namespace

ScriptCommand MoveCommand(int x, int y) {
  ScriptCommand command = InputCommand("move", 1);
  command.steps.push_back(MoveStep(x, y));
  return command;
}

// Three steps, not one: the runner feeds the next step only once the program has settled, so the
// program can react to the press before the release comes.
ScriptCommand ClickCommand(int x, int y) {
  ScriptCommand command = InputCommand("click", 3);
  command.steps.push_back(MoveStep(x, y));
  command.steps.push_back(ButtonStep(LeftButton, 0));
  command.steps.push_back(ButtonStep(0, LeftButton));
  return command;
}

ScriptCommand ButtonCommand(bool down, uint16_t buttons) {
  ScriptCommand command = InputCommand(down ? "down" : "up", 1);
  command.steps.push_back(down ? ButtonStep(buttons, 0) : ButtonStep(0, buttons));
  return command;
}

// `steps` must be at least 1 for the pointer to reach (x2, y2); the parser keeps it within 1 to
// 1000. The extra 3 in the reserve are the first move, the press and the release.
ScriptCommand DragCommand(int x1, int y1, int x2, int y2, int steps) {
  ScriptCommand command = InputCommand("drag", std::size_t(steps) + 3);
  command.steps.push_back(MoveStep(x1, y1));
  command.steps.push_back(ButtonStep(LeftButton, 0));
  const long a = x1, b = y1, c = x2, d = y2, e = steps;
  for (long i = 1; i <= e; ++i) {
    // Each point is worked out from the start, so rounding does not add up and the last one, with
    // i = e, is exactly the end. From 0 to 10 in 4 steps, x becomes 2, 5, 7 and 10.
    command.steps.push_back(MoveStep(a + (c - a) * i / e, b + (d - b) * i / e));
  }
  command.steps.push_back(ButtonStep(0, LeftButton));
  return command;
}

// An empty list gives a command without steps instead of a Keys step with nothing in it.
ScriptCommand KeysCommand(std::string_view name, std::vector<KeyStroke> keys) {
  ScriptCommand command = InputCommand(name, keys.empty() ? 0 : 1);
  if (keys.empty()) return command;
  ScriptStep step;
  step.kind = StepKind::Keys;
  step.keys = std::move(keys);
  command.steps.push_back(std::move(step));
  return command;
}

ScriptCommand TickCommand(uint32_t count) {
  // One step however many ticks, so a long run of ticks costs no memory.
  ScriptCommand command = InputCommand("tick", count > 0 ? 1 : 0);
  if (count == 0) return command;
  ScriptStep step;
  step.kind = StepKind::Tick;
  step.count = count;
  command.steps.push_back(step);
  return command;
}

// Blank and comment lines count towards the line numbers, which start at 1. On an error `script`
// still holds the commands of the lines before it, so the caller must go by the result.
bool ParseScript(std::string_view text, const std::string& file, Script& script, std::string& error,
                 int screenRows) {
  script = Script{};
  script.file = file;
  int lineNumber = 0;
  std::size_t at = 0;
  // The <= gives the text after the last newline its turn even when it is empty; `at` then becomes
  // size() + 1, which ends the loop. An empty text is thus one blank line and parses to no
  // commands.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    ++lineNumber;
    at = end + 1;

    std::vector<Token> tokens;
    std::string problem;
    if (!Tokenize(line, tokens, problem)) {
      error = file + ":" + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
    if (tokens.empty()) continue;
    // Parse compares only the text of the first token and would take a quoted "click" for the
    // command.
    if (tokens[0].quoted) {
      error = file + ":" + std::to_string(lineNumber) + ": a line must start with a command";
      return false;
    }
    ScriptCommand command;
    LineParser parser(file, lineNumber, std::move(tokens), screenRows);
    if (!parser.Parse(command, error)) return false;
    script.commands.push_back(std::move(command));
  }
  return true;
}

ScriptOptions OptionsOfScript(std::string_view text) {
  ScriptOptions options;
  int lineNumber = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    // OptionsLine stands first in the condition so that it runs for every line: the words of all
    // options lines are gathered, while options.line keeps the number of the first.
    if (OptionsLine(text.substr(at, end - at), options.words) && options.line == 0) {
      options.line = lineNumber;
    }
    at = end + 1;
  }
  return options;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  // Read with plain C streams: every failure, a folder given for a file
  // included, comes back as an error code instead of an exception.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    error = path + ": cannot read the script (" + std::strerror(errno) + ")";
    return false;
  }
  // A file that cannot be opened leaves `text` as it was; after a read error it holds what was
  // read so far.
  text.clear();
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  // fread gives 0 at the end of the file and on an error alike, so ferror decides. errno is taken
  // before fclose, which may change it.
  const int problem = std::ferror(in) ? errno : 0;
  std::fclose(in);
  if (problem != 0) {
    error = path + ": cannot read the script (" + std::strerror(problem) + ")";
    return false;
  }
  return true;
}

// When the file cannot be read, `script` is left untouched. The path also serves as the file name
// in parse errors.
bool LoadScript(const std::string& path, Script& script, std::string& error, int screenRows) {
  std::string text;
  return ReadScriptFile(path, text, error) && ParseScript(text, path, script, error, screenRows);
}
