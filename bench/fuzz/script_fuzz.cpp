// Feeds arbitrary bytes to the headless runner's script parser. Every input
// must come back as a parsed script or as one "FILE:LINE: ..." message naming
// a line the text has; anything else (a crash, a hang, a message of another
// shape) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/headless/script.h"

namespace {

const std::string File = "fuzz.vimo";

bool WellFormedError(std::string_view error, std::string_view text) {
  const std::string prefix = File + ":";
  if (error.substr(0, prefix.size()) != prefix) return false;
  std::size_t at = prefix.size();
  long line = 0;
  while (at < error.size() && error[at] >= '0' && error[at] <= '9') {
    line = line * 10 + (error[at] - '0');
    if (line > 1'000'000'000) return false;
    ++at;
  }
  if (at == prefix.size() || error.substr(at, 2) != ": " || error.size() == at + 2) return false;
  long lines = 1;
  for (char c : text) lines += c == '\n';
  return line >= 1 && line <= lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Script script;
  std::string error;
  if (ParseScript(text, File, script, error)) {
    if (!error.empty() || script.file != File) std::abort();
    for (const ScriptCommand& command : script.commands) {
      if (command.line < 1 || command.name.empty()) std::abort();
    }
    return 0;
  }
  if (!WellFormedError(error, text)) std::abort();
  return 0;
}
