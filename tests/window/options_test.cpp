// The window's options against the display and the file system.
#include "host/sdl/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The usable area of a display is what the window and its frame may cover;
// the picture leaves room for a title bar.
TEST(WindowOptions, AScaleIsLoweredToWhatTheDisplayHasRoomFor) {
  struct Case {
    int asked, width, height;
    int scale;
    bool noted;
  };
  const Case cases[] = {
      {0, 1920, 1080, 2, false},  // the largest that fits, asked for by giving none
      {0, 3840, 2160, 4, false},
      {0, 1366, 768, 1, false},
      {0, 800, 500, 1, false},  // at least 1, even where that does not fit
      {2, 1920, 1080, 2, false},
      {3, 1920, 1080, 2, true},  // its title bar would be off the screen
      {16, 1600, 1200, 2, true},
      {1, 800, 500, 1, false},
      {3, 1920, 1488, 3, false},
  };
  for (const Case& c : cases) {
    std::string note = "left over";
    EXPECT_EQ(WindowScaleFor(c.asked, c.width, c.height, note), c.scale)
        << c.asked << " on " << c.width << "x" << c.height;
    EXPECT_EQ(!note.empty(), c.noted) << note;
  }
  std::string note;
  WindowScaleFor(3, 1920, 1080, note);
  EXPECT_EQ(note, "--scale 3 does not fit the display (1920 x 1080); using 2");
}

TEST(WindowOptions, AFileThatCannotBeWrittenIsRefusedAndNothingIsLeftBehind) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("options_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "kept.png") << "old";
  struct Case {
    fs::path path;
    const char* reason;  // empty: writable
  };
  const Case cases[] = {
      {dir / "new.png", ""},
      {dir / "kept.png", ""},
      {dir / "missing" / "new.png", "No such file or directory"},
      {dir, "it is a folder"},
      {dir / "kept.png" / "new.png", "Not a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(CanWriteFile(c.path.string(), error), *c.reason == '\0') << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    if (*c.reason != '\0') {
      EXPECT_EQ(error.rfind("cannot write \"" + c.path.string() + "\"", 0), 0u) << error;
    }
  }
  // The test of a new file made none; an old one is untouched.
  EXPECT_FALSE(fs::exists(dir / "new.png"));
  std::ifstream kept(dir / "kept.png");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "old");
  fs::remove_all(dir);
}

}  // namespace
