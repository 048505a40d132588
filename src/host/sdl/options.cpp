#include "host/sdl/options.h"

#include <charconv>
#include <string_view>

#include "host/sdl/viewport.h"

bool ParseWindowOptions(int argc, char** argv, WindowOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    const bool known = arg == "--scale" || arg == "--record" || arg == "--shot-on-exit";
    if (!known) {
      error = "unknown option \"" + std::string(arg) + "\"";
      return false;
    }
    if (i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return false;
    }
    const std::string_view value(argv[++i]);
    if (arg == "--record") {
      options.recordPath = value;
    } else if (arg == "--shot-on-exit") {
      options.shotPath = value;
    } else {
      int scale = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || scale < 1 ||
          scale > MaxScale) {
        error = "--scale takes a whole number from 1 to " + std::to_string(MaxScale) + ", not \"" +
                std::string(value) + "\"";
        return false;
      }
      options.scale = scale;
    }
    if (value.empty()) {
      error = std::string(arg) + " needs a file name";
      return false;
    }
  }
  return true;
}
