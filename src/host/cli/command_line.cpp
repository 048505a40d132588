/*
 * Turns argv into a CommandLine in three passes: CLI11 sorts the arguments by the Options table,
 * Store converts and files the text of each given option, and CheckAgainstRun then refuses options
 * that do not go together. The table and the array of CLI::Option pointers share one index, so
 * entry i of both is the same option. Mistakes found after CLI11's own parse travel as a thrown
 * Problem and come back as a Bad verdict, by which time the CommandLine may be partly filled.
 */
#include "host/cli/command_line.h"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

// Which front end an option belongs to; Shared ones go with every run.
enum class Use : uint8_t { Shared, Runner, Window, Monkey };

// Store switches on these, so a new option needs a value here, a row in Options and a case in
// Store.
enum class Name : uint8_t {
  Script,
  UpdateGoldens,
  GraphDriver,
  GraphMode,
  Scale,
  Record,
  Shot,
  Monkey,
  Seed
};

// A null value also decides how BuildApp registers the option and how ReadCommandLine counts its
// uses.
struct OptionSpec {
  Name name;
  const char* flag;
  const char* value;  // null for a flag, which takes no value
  Use use;
  const char* help;
};

// In the order `vimo --help` lists them, by group.
constexpr std::array<OptionSpec, 9> Options = {{
    {Name::GraphDriver, "--graph-driver", "N", Use::Shared,
     "graphics driver N instead of 9 (3 and 9 work)"},
    {Name::GraphMode, "--graph-mode", "N", Use::Shared,
     "graphics mode N instead of 2 (640x480); 1: 640x350"},
    {Name::Scale, "--scale", "N", Use::Window,
     "scale N (1 to 16) instead of the largest that fits"},
    {Name::Record, "--record", "FILE", Use::Window,
     "writes the session as a script for --script"},
    {Name::Shot, "--shot-on-exit", "FILE.png", Use::Window,
     "writes the last picture as a PNG at the end"},
    {Name::Script, "--script", "FILE", Use::Runner,
     "runs headless, driven by the script FILE"},
    {Name::UpdateGoldens, "--update-goldens", nullptr, Use::Runner,
     "expect-shot writes its golden image instead of comparing"},
    {Name::Monkey, "--monkey", "N", Use::Monkey,
     "runs N random inputs headless, checking invariants"},
    {Name::Seed, "--seed", "S", Use::Monkey, "the random inputs' seed (default 1)"},
}};

const char* GroupOf(Use use) {
  switch (use) {
    case Use::Shared: return "Screen";
    case Use::Runner: return "Headless runner";
    case Use::Window: return "Window (the default front end)";
    case Use::Monkey: return "Random sessions";
  }
  return "";
}

constexpr const char* HelpHint = " (vimo --help lists the options)";

// Thrown while values are stored and checked, and caught in ReadCommandLine, which puts the
// program's name in front.
struct Problem {
  std::string text;
};

// A decimal whole number from lo to hi that fills the text.
template <class T>
T Number(const OptionSpec& option, const std::string& text, T lo, T hi) {
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character that is not part of the number, so "12x" leaves end
  // short of last and is refused. It takes no leading blank or plus sign, and 40000 for an int16_t
  // comes back as an error instead of wrapping.
  if (text.empty() || ec != std::errc() || end != last || value < lo || value > hi) {
    throw Problem{std::string(option.flag) + " takes a whole number from " + std::to_string(lo) +
                  " to " + std::to_string(hi) + ", not \"" + text + "\""};
  }
  return value;
}

// An empty name has to be refused, because an empty script string means "no script" to the checks
// further down.
std::string FileName(const OptionSpec& option, const std::string& text) {
  if (text.empty()) throw Problem{std::string(option.flag) + " needs a file name"};
  return text;
}

void Store(const OptionSpec& option, const std::string& text, CommandLine& line) {
  FrontEndOptions& o = line.options;
  // The types of the bounds choose Number's T, so they have to match the field being set.
  constexpr int16_t Low = std::numeric_limits<int16_t>::min();
  constexpr int16_t High = std::numeric_limits<int16_t>::max();
  constexpr uint32_t Most = std::numeric_limits<uint32_t>::max();
  switch (option.name) {
    case Name::Script: o.script = FileName(option, text); return;
    case Name::UpdateGoldens: o.updateGoldens = true; return;
    case Name::Record: o.recordPath = FileName(option, text); return;
    case Name::Shot: o.shotPath = FileName(option, text); return;
    case Name::Scale: o.scale = Number(option, text, 1, MaxWindowScale); return;
    case Name::GraphDriver:
      line.graphDriver = Number(option, text, Low, High);
      // 0 is a number the user may give, so a separate mark tells it from an option left out.
      line.graphDriverGiven = true;
      return;
    case Name::GraphMode:
      line.graphMode = Number(option, text, Low, High);
      line.graphModeGiven = true;
      return;
    case Name::Monkey:
      line.monkeyInputs = Number(option, text, 0u, Most);
      line.monkey = true;
      return;
    case Name::Seed: line.seed = Number(option, text, 0u, Most); return;
  }
}

// The option that takes the run headless, if one was given.
const char* HeadlessChoice(const CommandLine& line) {
  if (line.monkey) return "--monkey";
  if (!line.options.script.empty()) return "--script";
  return nullptr;
}

// Runs once everything is stored, so the order on the command line does not matter: --scale 2
// before or after --script FILE is refused alike.
void CheckAgainstRun(const std::array<CLI::Option*, Options.size()>& given,
                     const CommandLine& line) {
  if (line.monkey && !line.options.script.empty()) {
    throw Problem{"--monkey does not go with --script"};
  }
  const char* headless = HeadlessChoice(line);
  for (std::size_t i = 0; i < Options.size(); ++i) {
    const OptionSpec& option = Options[i];
    // The use is counted, not the value compared, so --seed 1 without --monkey is caught although
    // 1 is the default.
    if (given[i]->count() == 0) continue;
    if (option.use == Use::Window && headless != nullptr) {
      throw Problem{std::string(option.flag) + " is a window option and does not go with " +
                    headless};
    }
    if (option.name == Name::Seed && !line.monkey) throw Problem{"--seed needs --monkey"};
    if (option.name == Name::UpdateGoldens && line.options.script.empty()) {
      throw Problem{"--update-goldens needs --script"};
    }
  }
}

// The pointers put into given belong to app and are valid only as long as it lives.
void BuildApp(CLI::App& app, std::array<CLI::Option*, Options.size()>& given, const char* about) {
  app.description(about != nullptr
                      ? about
                      : "vimo shows the demonstration program in a window, or runs it headless\n"
                        "with --script or --monkey.");
  app.set_help_flag("-h,--help", "lists the options and ends");
  // Unknown arguments are collected instead of thrown, so that ReadCommandLine can word the
  // message.
  app.allow_extras(true);
  app.footer(
      "A mistake on the command line gives one line on stderr and exit status 2,\n"
      "and nothing runs.");
  app.get_formatter()->column_width(28);
  for (std::size_t i = 0; i < Options.size(); ++i) {
    const OptionSpec& option = Options[i];
    if (option.value == nullptr) {
      given[i] = app.add_flag(option.flag, option.help)->group(GroupOf(option.use));
      continue;
    }
    // TakeAll keeps repeats, so --scale 2 --scale 3 arrives as two results and ReadCommandLine can
    // report it.
    given[i] = app.add_option(option.flag, option.help)
                   ->type_name(option.value)
                   ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                   ->group(GroupOf(option.use));
  }
}

// CLI11 names the option at the start of its message about a missing value.
std::string OptionOfMismatch(const std::string& what) {
  // Without a colon find gives npos, and substr then returns the whole message.
  return what.substr(0, what.find(':'));
}

}  // namespace

CommandLineResult ReadCommandLine(int argc, const char* const* argv, CommandLine& line,
                                  const char* program, const char* about) {
  CLI::App app("", program);
  std::array<CLI::Option*, Options.size()> given{};
  BuildApp(app, given, about);
  const auto bad = [program](const std::string& text) {
    return CommandLineResult{CommandLineVerdict::Bad, std::string(program) + ": " + text};
  };
  // CallForHelp and ArgumentMismatch both derive from ParseError, so the general handler must come
  // last.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {CommandLineVerdict::Help, app.help()};
  } catch (const CLI::ArgumentMismatch& e) {
    return bad(OptionOfMismatch(e.what()) + " needs a value");
  } catch (const CLI::ParseError& e) {
    return bad(std::string(e.what()) + HelpHint);
  }
  // The first leftover argument ends the run; a lone "-" counts as an argument, not as an option.
  for (const std::string& extra : app.remaining()) {
    if (extra.size() > 1 && extra[0] == '-') return bad("unknown option " + extra + HelpHint);
    return bad("unexpected argument \"" + extra + "\"" + HelpHint);
  }
  try {
    for (std::size_t i = 0; i < Options.size(); ++i) {
      const std::vector<std::string>& values = given[i]->results();
      const std::size_t count = Options[i].value == nullptr ? given[i]->count() : values.size();
      if (count == 0) continue;
      if (count > 1) throw Problem{std::string(Options[i].flag) + " is given more than once"};
      Store(Options[i], Options[i].value == nullptr ? "" : values[0], line);
    }
    CheckAgainstRun(given, line);
  } catch (const Problem& problem) {
    return bad(problem.text);
  }
  // The default verdict is Run, with no text.
  return {};
}
