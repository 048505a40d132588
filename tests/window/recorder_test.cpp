// The session written as a runner script: what the lines say, and that the
// runner reads them back as the same input.
#include "host/sdl/recorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/script.h"
#include "host/sdl/input.h"
#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/timer.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The script without its first line, the comment that heads it.
std::string Body(const std::string& text) {
  return text.substr(text.find('\n') + 1);
}

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMachine();
    ResetHostInput();
    Regs r;
    r.ax = 0x0012;
    Int10(r);
    path = ::testing::TempDir() + "recorder_test_" + std::to_string(getpid()) + ".vimo";
  }
  void TearDown() override {
    StopRecording(-1);
    std::remove(path.c_str());
    ResetMachine();
  }

  void Feed(const SDL_Event& e) { FeedHostEvent(e, view); }
  // A key press and the text the layout makes of it, in one round of events.
  void Press(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE,
             const char* text = nullptr) {
    Feed(Key(scancode, sym, mod));
    if (text != nullptr) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
      Feed(e);
    }
    FinishHostEvents();
    if (settleAfterEachPress) RecordSettled();
  }
  bool settleAfterEachPress = true;
  static SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event Button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Key(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }

  const Viewport view = PlacePicture(640, 480, 1);
  std::string path;
};

// Moves coalesce until something else happens, ticks land between the
// inputs they came between, and a key the runner cannot name is left out
// with a comment.
TEST_F(Recorder, WritesInputsAndTheTicksBetweenThem) {
  std::string error;
  ASSERT_TRUE(StartRecording(path, BiosTicks(), error)) << error;
  FireTick();
  Feed(Motion(10, 10));
  Feed(Motion(20, 30));
  Feed(Motion(119, 119));
  Feed(Button(true, 119, 119));
  FireTick();
  FireTick();
  Feed(Button(false, 119, 119));
  Press(SDL_SCANCODE_N, SDLK_n, KMOD_LSHIFT, "N");
  Press(SDL_SCANCODE_TAB, SDLK_TAB);
  Press(SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT, "#");
  Press(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ");
  Press(SDL_SCANCODE_F1, SDLK_F1);
  Press(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT);
  Feed(Motion(300, 200));
  FireTick();
  Feed(Motion(301, 200));
  FireTick();
  RecordTicks(BiosTicks());
  StopRecording(0);

  EXPECT_EQ(Body(ReadFile(path)),
            "tick 1\n"
            "move 119 119\n"
            "down left\n"
            "tick 2\n"
            "up left\n"
            "key N\n"
            "key Tab\n"
            "type \"#\"\n"
            "key Space\n"
            "key F1\n"
            "key 0x00 0xA6\n"
            "move 300 200\n"
            "tick 1\n"
            "move 301 200\n"
            "tick 1\n"
            "expect-exit 0\n");
}

// Every line the recorder writes for a key is one the runner reads back as
// that same key (a character key by its character, which is all the
// toolkit reads of it).
TEST_F(Recorder, KeyLinesReadBackAsTheSameKey) {
  std::vector<BiosKey> keys = {{0x09, 0x0F}, {0x00, 0x0F}, {0x0D, 0x1C}, {0x08, 0x0E},
                               {0x00, 0x53}, {0x00, 0x47}, {0x00, 0x4F}, {0x00, 0x4B},
                               {0x00, 0x4D}, {0x00, 0x48}, {0x00, 0x50}, {0x1B, 0x01}};
  for (int c = 0x20; c <= 0x7E; ++c) keys.push_back({static_cast<uint8_t>(c), 0});
  // Keys named with modifiers (F1, Ctrl-A, Alt-X), and entries no name
  // gives (Alt with the keypad's Enter, an enhanced keyboard's own Enter).
  const std::vector<BiosKey> raw = {{0x00, 0x3B}, {0x01, 0x1E}, {0x00, 0x2D},
                                    {0x00, 0xA6}, {0x0D, 0xE0}};
  keys.insert(keys.end(), raw.begin(), raw.end());
  for (const BiosKey& key : keys) {
    const std::string line = KeyLine(key);
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(line + "\n", "t.vimo", script, error)) << line << ": " << error;
    ASSERT_EQ(script.commands.size(), 1u) << line;
    ASSERT_EQ(script.commands[0].steps.size(), 1u) << line;
    const auto& fed = script.commands[0].steps[0].keys;
    ASSERT_EQ(fed.size(), 1u) << line;
    EXPECT_EQ(fed[0].character, key.character) << line;
    if (key.character == 0 || key.character < 0x20 || key.character > 0x7E) {
      EXPECT_EQ(fed[0].scanCode, key.scanCode) << line;
    }
  }
  EXPECT_EQ(KeyLine({0x01, 0x1E}), "key Ctrl-a");
  EXPECT_EQ(KeyLine({0x0D, 0xE0}), "key 0x0D 0xE0");
}

// Keys that reach the buffer before the program settles again are one step,
// which the runner feeds together; a move between keys ends the step, and
// ticks during it are written after it.
TEST_F(Recorder, KeysBeforeTheProgramSettlesAreOneStep) {
  std::string error;
  ASSERT_TRUE(StartRecording(path, BiosTicks(), error)) << error;
  settleAfterEachPress = false;
  Press(SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a");
  Press(SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT, "#");
  Press(SDL_SCANCODE_TAB, SDLK_TAB);
  Press(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT);
  RecordSettled();
  Press(SDL_SCANCODE_B, SDLK_b, KMOD_NONE, "b");
  FireTick();
  Press(SDL_SCANCODE_C, SDLK_c, KMOD_NONE, "c");
  Feed(Motion(5, 5));
  Press(SDL_SCANCODE_D, SDLK_d, KMOD_NONE, "d");
  StopRecording(-1);

  const std::string body = Body(ReadFile(path));
  EXPECT_EQ(body,
            "keys a \"#\" Tab 0x00 0xA6\n"
            "keys b c\n"
            "tick 1\n"
            "move 5 5\n"
            "key d\n");
  Script script;
  ASSERT_TRUE(ParseScript(body, "t.vimo", script, error)) << error;
  ASSERT_FALSE(script.commands.empty());
  ASSERT_EQ(script.commands[0].steps.size(), 1u);
  EXPECT_EQ(script.commands[0].steps[0].keys,
            (std::vector<KeyStroke>{{'a', 0x1E}, {'#', 0x04}, {0x09, 0x0F}, {0x00, 0xA6}}));
}

// A file that cannot be opened, and one that opens but takes no data, are
// both refused before the session starts.
TEST_F(Recorder, AnUnwritableFileIsRefusedWithAReason) {
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"/nonexistent-dir/session.vimo",
       "cannot write the record file \"/nonexistent-dir/session.vimo\": No such file or directory"},
      {"/dev/full", "cannot write the record file \"/dev/full\": No space left on device"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(StartRecording(c.path, 0, error)) << c.path;
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(Recording());
    EXPECT_FALSE(RecordingFailed());
  }
}

// A write that fails in the middle of a session (here the file may grow to
// 200 bytes only) is said once and ends the recording; the lines before it
// stay, and the run knows the recording failed. Run in a child process, so
// the file-size limit touches nothing else.
TEST_F(Recorder, AWriteThatFailsLaterIsSaidOnceAndRemembered) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{200, 200};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    if (!StartRecording(path, 0, error)) std::_Exit(10);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 50; ++i) {
      Feed(Motion(i, i));
      FireTick();
    }
    RecordTicks(BiosTicks());
    StopRecording(0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string expected =
        "vimo: cannot write the record file \"" + path + "\": File too large\n";
    if (said != expected) {
      std::fprintf(stderr, "said: %s", said.c_str());
      std::_Exit(11);
    }
    std::_Exit(RecordingFailed() && !Recording() ? 0 : 12);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string text = ReadFile(path);
  EXPECT_LE(text.size(), 200u);
  EXPECT_NE(text.find("move 0 0\ntick 1\nmove 1 1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("expect-exit"), std::string::npos) << text;
}

}  // namespace
