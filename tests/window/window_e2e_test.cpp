// The real window on a private X server, driven with synthetic input and
// compared with the headless runner's screen for the same input; and the
// command line's refusals, which start nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/png.h"
#include "host/common/screen_image.h"
#include "host/common/pointer_arrow.h"

namespace {

namespace fs = std::filesystem;

bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the runner on a script; its verdict.
int RunScript(const fs::path& script) {
  const std::string command = std::string(VIMO_EXE) + " --script '" + script.string() + "'";
  return ExitCodeOf(std::system(command.c_str()));
}

RgbImage ReadPng(const fs::path& path) {
  RgbImage image;
  std::string error;
  // The window's picture at the largest scale, or a screenshot.
  constexpr PngSizeLimit Largest = {16 * LargestScreenWidth, 16 * LargestScreenHeight};
  EXPECT_TRUE(ReadPngFile(path.string(), Largest, image, error)) << path << ": " << error;
  return image;
}

// The screen pixels in which the window's picture (at `scale`) differs from
// a runner screen, leaving out the pointer drawn at the driver's position.
int DifferingPixels(const RgbImage& window, int scale, const RgbImage& screen, int pointerX,
                    int pointerY) {
  int differ = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (PointerCovers(x - pointerX, y - pointerY)) continue;
      if (window.Pixel(x * scale, y * scale) != screen.Pixel(x, y)) ++differ;
    }
  }
  return differ;
}

// The screen pixels of a runner screen that the window's picture, placed at
// (left, top) at `scale`, does not show, and the window pixels outside the
// picture that are not black. The pointer, wherever the X server left it,
// may cover a few screen pixels.
struct Placement {
  int differing = 0;
  int litBorder = 0;
};
Placement PlacedAt(const RgbImage& window, int left, int top, int scale, const RgbImage& screen) {
  Placement p;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (window.Pixel(left + x * scale, top + y * scale) != screen.Pixel(x, y)) ++p.differing;
    }
  }
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= left && x < left + screen.width * scale && y >= top &&
                          y < top + screen.height * scale;
      if (!inside && window.Pixel(x, y) != 0) ++p.litBorder;
    }
  }
  return p;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The screen the program starts with, from the runner.
RgbImage StartScreen(const fs::path& dir, const std::string& options) {
  std::ofstream(dir / "start.vimo") << "shot " << (dir / "start.png").string() << "\n";
  const std::string command = std::string(VIMO_EXE) + " " + options + " --script '" +
                              (dir / "start.vimo").string() + "'";
  EXPECT_EQ(ExitCodeOf(std::system(command.c_str())), 0);
  return ReadPng(dir / "start.png");
}

class WindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    out = fs::path(::testing::TempDir()) / ("window_e2e_" + std::to_string(getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(out);
  }

  // Drives the window; false when no X server can run here.
  bool Drive(const char* mode) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) return false;
    const std::string command = std::string("bash '") + DRIVE_SCRIPT + "' '" + VIMO_EXE + "' '" +
                                out.string() + "' " + mode;
    std::system(command.c_str());
    return fs::exists(out / "display-ok");
  }

  fs::path out;
};

TEST_F(WindowEndToEnd, TheWindowShowsWhatTheRunnerShowsForTheSameInput) {
  if (!Drive("session")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  ASSERT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");

  // Xvfb has no direct rendering: the renderer was chosen without a GL
  // context, which would have cost tens of megabytes and a pool of threads.
  EXPECT_EQ(ReadText(out / "gl-libraries"), "0\n");

  const RgbImage window = ReadPng(out / "window.png");
  ASSERT_EQ(window.width, 1280);
  ASSERT_EQ(window.height, 960);
  // Whole-number nearest-neighbour scaling: every screen pixel is a
  // uniform 2 x 2 block.
  int blurred = 0;
  for (int y = 0; y < window.height; y += 2) {
    for (int x = 0; x < window.width; x += 2) {
      const uint32_t p = window.Pixel(x, y);
      if (window.Pixel(x + 1, y) != p || window.Pixel(x, y + 1) != p ||
          window.Pixel(x + 1, y + 1) != p) {
        ++blurred;
      }
    }
  }
  EXPECT_EQ(blurred, 0);

  // The pointer is on the picture, with its tip where the click was; the
  // runner's screen, which is video memory, has no pointer.
  for (int dy = 0; dy < PointerHeight; ++dy) {
    for (int dx = 0; dx < PointerWidth; ++dx) {
      if (!PointerCovers(dx, dy)) continue;
      const uint32_t p = window.Pixel((120 + dx) * 2, (120 + dy) * 2);
      EXPECT_TRUE(p == 0x000000 || p == 0xFFFFFF) << dx << "," << dy;
    }
  }

  // The same input written by hand. The caret blinks in real time, so the
  // window shows one of its two phases.
  std::ofstream(out / "by-hand.vimo") << "click 120 120\n"
                                      << "type \"Zed\"\n"
                                      << "key Tab\n"
                                      << "shot " << (out / "caret-a.png").string() << "\n"
                                      << "tick 9\n"
                                      << "shot " << (out / "caret-b.png").string() << "\n";
  ASSERT_EQ(RunScript(out / "by-hand.vimo"), 0);
  const int a = DifferingPixels(window, 2, ReadPng(out / "caret-a.png"), 120, 120);
  const int b = DifferingPixels(window, 2, ReadPng(out / "caret-b.png"), 120, 120);
  EXPECT_TRUE(a == 0 || b == 0) << a << " and " << b << " pixels differ";
  // The two phases differ, so the comparison above can tell them apart.
  EXPECT_NE(a, b);

  // The recorded session, ticks and all, replays to the very same screen.
  const std::string session = ReadText(out / "session.vimo");
  EXPECT_NE(session.find("move 120 120\ndown left\n"), std::string::npos) << session;
  EXPECT_NE(session.find("key Z\n"), std::string::npos) << session;
  EXPECT_NE(session.find("key Tab\n"), std::string::npos) << session;
  std::ofstream(out / "replay.vimo") << session << "shot " << (out / "replay.png").string() << "\n";
  ASSERT_EQ(RunScript(out / "replay.vimo"), 0);
  EXPECT_EQ(DifferingPixels(window, 2, ReadPng(out / "replay.png"), 120, 120), 0);
}

// The words of the session's key lines (key, keys, type), in order.
std::vector<std::string> KeyWords(const std::string& session) {
  std::vector<std::string> words;
  std::istringstream lines(session);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string command, word;
    in >> command;
    if (command != "key" && command != "keys" && command != "type") continue;
    while (in >> word) words.push_back(word);
  }
  return words;
}

// Keys pressed with no delay between them may reach the buffer between the
// same two polls; the field then types the letters and drops the Tab behind
// them. However they came, the replay feeds them as they came, and ends on
// the window's screen.
TEST_F(WindowEndToEnd, KeysPressedTogetherReplayToTheSameScreen) {
  if (!Drive("batch")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  ASSERT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
  const std::string session = ReadText(out / "session.vimo");
  EXPECT_EQ(KeyWords(session), (std::vector<std::string>{"a", "b", "Tab"})) << session;
  if (session.find("keys a b Tab\n") != std::string::npos) {
    std::printf("the three keys reached the buffer together\n");
  }
  // The tick thread runs beside the program, so a tick can land between a
  // key reaching the buffer and the program reading it; the caret's blink
  // may then be one tick off. The screen one tick either side of the
  // session's end counts too; the keys' effect (which field has the focus,
  // what it holds) must be the same.
  std::string head = session;
  uint32_t lastTicks = 0;
  const std::size_t last = session.rfind("\ntick ");
  if (last != std::string::npos && session.find('\n', last + 1) == session.size() - 1) {
    lastTicks = static_cast<uint32_t>(std::stoul(session.substr(last + 6)));
    head = session.substr(0, last + 1);
  }
  std::ofstream replay(out / "replay.vimo");
  replay << head;
  if (lastTicks > 1) replay << "tick " << lastTicks - 1 << "\n";
  replay << "shot " << (out / "replay-early.png").string() << "\n";
  if (lastTicks > 0) replay << "tick 1\n";
  replay << "shot " << (out / "replay.png").string() << "\n"
         << "tick 1\nshot " << (out / "replay-late.png").string() << "\n";
  replay.close();
  ASSERT_EQ(RunScript(out / "replay.vimo"), 0);
  const RgbImage window = ReadPng(out / "window.png");
  int differ = DifferingPixels(window, 2, ReadPng(out / "replay.png"), 120, 120);
  for (const char* other : {"replay-early.png", "replay-late.png"}) {
    differ = std::min(differ, DifferingPixels(window, 2, ReadPng(out / other), 120, 120));
  }
  EXPECT_EQ(differ, 0) << session;
}

// On a German layout the keys type what they show: Shift with 7, 8 and the
// full stop gives "/", "(" and ":".
TEST_F(WindowEndToEnd, AGermanLayoutTypesWhatItsKeysShow) {
  if (!Drive("german")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  if (!fs::exists(out / "layout-ok")) {
    GTEST_SKIP() << "the X server kept its own layout after setxkbmap de: "
                 << ReadText(out / "layout") << ReadText(out / "setxkbmap.log");
  }
  ASSERT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
  const std::string session = ReadText(out / "session.vimo");
  EXPECT_EQ(KeyWords(session), (std::vector<std::string>{"/", "(", ":"})) << session;
}

TEST_F(WindowEndToEnd, CtrlCInTheTerminalEndsTheProgramWithCodeZero) {
  if (!Drive("signal")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  EXPECT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
}

// The terminal closing ends the session as Ctrl-C does, with the
// recording complete up to the end.
TEST_F(WindowEndToEnd, AHangupEndsTheProgramWithCodeZeroAndTheRecordingComplete) {
  if (!Drive("hangup")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  EXPECT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
  const std::string session = ReadText(out / "session.vimo");
  EXPECT_NE(session.find("down left\nup left\n"), std::string::npos) << session;
  std::ofstream(out / "replay.vimo") << session << "windows\n";
  EXPECT_EQ(RunScript(out / "replay.vimo"), 0) << session;
}

// One-pixel lines of the 640 x 350 mode come out equally tall in the
// window: each isolated line of the runner's screen covers 960 / 350 window
// rows, give or take a small part of a row, however its row falls.
TEST_F(WindowEndToEnd, LinesOfTheLowModeComeOutEquallyTallInTheWindow) {
  if (!Drive("lowmode")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  ASSERT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
  const RgbImage window = ReadPng(out / "window.png");
  ASSERT_EQ(window.width, 1280);
  ASSERT_EQ(window.height, 960);
  const RgbImage screen = StartScreen(out, "--graph-mode 1");
  ASSERT_EQ(screen.height, 350);
  const auto grey = [](uint32_t rgb) { return static_cast<double>(rgb & 0xFF); };
  int lines = 0;
  double low = 1e9, high = 0;
  // Columns of the desktop that the pointer, at the middle of the X
  // screen, does not reach.
  for (int x = 104; x < 300; x += 3) {
    for (int y = 1; y < 349; ++y) {
      const uint32_t line = screen.Pixel(x, y);
      const uint32_t around = screen.Pixel(x, y - 1);
      if (line == around || screen.Pixel(x, y + 1) != around) continue;
      // The line's share of each window row near it.
      double height = 0;
      const int from = y * 960 / 350 - 1;
      const int to = (y + 1) * 960 / 350 + 1;
      for (int row = from; row <= to; ++row) {
        height += (grey(window.Pixel(2 * x, row)) - grey(around)) / (grey(line) - grey(around));
      }
      low = std::min(low, height);
      high = std::max(high, height);
      ++lines;
    }
  }
  ASSERT_GE(lines, 50);
  EXPECT_LT(high - low, 0.2) << lines << " lines, " << low << " to " << high << " rows";
  EXPECT_NEAR((low + high) / 2, 960.0 / 350.0, 0.1);
}

// A scale the display has no room for is lowered to the largest that fits,
// with one line saying so.
TEST_F(WindowEndToEnd, AScaleTooBigForTheDisplayIsLowered) {
  if (!Drive("toobig")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  EXPECT_EQ(ReadText(out / "exit-code"), "0\n");
  EXPECT_EQ(ReadText(out / "stderr"),
            "vimo: --scale 3 does not fit the display (1600 x 1200); using 2\n");
  EXPECT_EQ(ReadText(out / "geometry"), "1280x960\n");
}

// Whatever size the window is given, the picture takes the largest whole
// scale that fits it, centred, with black around it.
TEST_F(WindowEndToEnd, AResizedWindowPlacesThePictureAgain) {
  if (!Drive("resize")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  ASSERT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
  EXPECT_EQ(ReadText(out / "geometry"), "640x480\n1400x1100\n");
  const RgbImage window = ReadPng(out / "window.png");
  ASSERT_EQ(window.width, 1400);
  ASSERT_EQ(window.height, 1100);
  const Placement p = PlacedAt(window, 60, 70, 2, StartScreen(out, ""));
  EXPECT_LE(p.differing, PointerWidth * PointerHeight);
  EXPECT_EQ(p.litBorder, 0);
}

// A window manager that gives the window the whole screen gets the picture
// in its middle, not in the top-left corner.
TEST_F(WindowEndToEnd, AWindowManagersFullscreenCentresThePicture) {
  if (!Drive("forced") || !fs::exists(out / "wm-ok")) {
    GTEST_SKIP() << "no X server (Xvfb) or window manager (matchbox) can run here";
  }
  ASSERT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
  const RgbImage window = ReadPng(out / "window.png");
  ASSERT_GT(window.width, 1280);
  ASSERT_GT(window.height, 960);
  const int left = (window.width - 1280) / 2;
  const int top = (window.height - 960) / 2;
  const Placement p = PlacedAt(window, left, top, 2, StartScreen(out, ""));
  EXPECT_LE(p.differing, PointerWidth * PointerHeight) << window.width << "x" << window.height;
  EXPECT_EQ(p.litBorder, 0);
}

// F11 and Alt-Enter (either Enter) switch between the window and the whole
// display; they are the window's keys, so the program never sees them.
TEST_F(WindowEndToEnd, F11AndAltEnterSwitchFullscreenWithoutReachingTheProgram) {
  if (!Drive("fullscreen") || !fs::exists(out / "wm-ok")) {
    GTEST_SKIP() << "no X server (Xvfb) or window manager (matchbox) can run here";
  }
  ASSERT_EQ(ReadText(out / "exit-code"), "0\n") << ReadText(out / "stderr");
  const std::vector<std::string> sizes = Lines(ReadText(out / "geometry"));
  ASSERT_EQ(sizes.size(), 4u);
  EXPECT_NE(sizes[0], "1600x1200");
  EXPECT_EQ(sizes[1], "1600x1200");
  EXPECT_EQ(sizes[2], sizes[0]);
  EXPECT_EQ(sizes[3], "1600x1200");
  const RgbImage window = ReadPng(out / "window.png");
  ASSERT_EQ(window.width, 1600);
  ASSERT_EQ(window.height, 1200);
  const Placement p = PlacedAt(window, 160, 120, 2, StartScreen(out, ""));
  EXPECT_LE(p.differing, PointerWidth * PointerHeight);
  EXPECT_EQ(p.litBorder, 0);
  const std::string session = ReadText(out / "session.vimo");
  EXPECT_EQ(session.find("key"), std::string::npos) << session;
}

TEST_F(WindowEndToEnd, ARefusedGraphicsModeEndsWithCodeOneAndNoMessage) {
  if (!Drive("refused")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  EXPECT_EQ(ReadText(out / "exit-code"), "1\n");
  EXPECT_EQ(ReadText(out / "stderr"), "");
}

// A record file that takes no data is refused once the window is up, before
// the program starts, with one line and exit code 2.
TEST_F(WindowEndToEnd, ARecordFileThatTakesNoDataIsRefusedAtTheStart) {
  if (!Drive("record-full")) GTEST_SKIP() << "no X server (Xvfb) can run here";
  EXPECT_EQ(ReadText(out / "exit-code"), "2\n");
  EXPECT_EQ(ReadText(out / "stderr"),
            "vimo: cannot write the record file \"/dev/full\": No space left on device\n");
}

// A run refused before its window is up leaves an old record file as it was.
TEST_F(WindowEndToEnd, ARefusedRunLeavesAnOldRecordFileAlone) {
  const fs::path kept = out / "kept.vimo";
  const std::string old = "# an earlier session\nclick 120 120\n";
  const char* environments[] = {"DISPLAY=:9999 ", "-u DISPLAY "};
  for (const char* environment : environments) {
    for (const char* more : {"", " --scale 0"}) {
      std::ofstream(kept) << old;
      const std::string command = std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                                  environment + "ASAN_OPTIONS=detect_leaks=0 " + VIMO_EXE +
                                  " --record '" + kept.string() + "'" + more + " 2>/dev/null";
      EXPECT_EQ(ExitCodeOf(std::system(command.c_str())), 2) << command;
      EXPECT_EQ(ReadText(kept), old) << command;
    }
  }
}

// Refusals come before anything starts: one line on stderr, exit code 2,
// and no record file. The display named cannot be reached, so a command
// line that got past its checks would be refused for that instead.
TEST_F(WindowEndToEnd, BadOptionsAndNoDisplayAreRefusedWithOneLineAndCodeTwo) {
  const std::string record = "'" + (out / "never.vimo").string() + "'";
  const std::string unreachable = "DISPLAY=:9999 ";
  const std::string none = "-u DISPLAY ";
  struct Case {
    std::string environment;
    std::string arguments;
    std::string mentions;
  };
  const Case cases[] = {
      {unreachable, "--scale 0 --record " + record, "--scale"},
      {unreachable, "--scale two --record " + record, "--scale"},
      {unreachable, "--scale 17 --record " + record, "--scale"},
      {unreachable, "--record " + record + " --scale", "--scale"},
      {unreachable, "--record " + record + " --fullscreen", "--fullscreen"},
      {unreachable, "--record /nonexistent-dir/session.vimo", "/nonexistent-dir/session.vimo"},
      {unreachable, "--shot-on-exit /nonexistent-dir/last.png --record " + record,
       "--shot-on-exit cannot write \"/nonexistent-dir/last.png\""},
      {unreachable, "--shot-on-exit '" + out.string() + "' --record " + record, "it is a folder"},
      {unreachable, "--record " + record, "display"},
      {none, "--record " + record, "no display"},
  };
  for (const Case& c : cases) {
    const fs::path errors = out / "stderr";
    // The display libraries keep allocations for the life of the process,
    // which a sanitizer build's leak checker would report at exit.
    const std::string command = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + c.environment +
                                "ASAN_OPTIONS=detect_leaks=0 " + VIMO_EXE + " " + c.arguments +
                                " 2>'" + errors.string() + "'";
    EXPECT_EQ(ExitCodeOf(std::system(command.c_str())), 2) << c.arguments;
    const std::string text = ReadText(errors);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.arguments << ": " << text;
    EXPECT_NE(text.find(c.mentions), std::string::npos) << c.arguments << ": " << text;
    EXPECT_FALSE(fs::exists(out / "never.vimo")) << c.arguments;
  }
}

}  // namespace
