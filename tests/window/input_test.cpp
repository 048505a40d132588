// Host events reaching the stand-in PC: the mouse through the driver's
// queue, keys into the BIOS buffer.
#include "host/sdl/input.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/bios.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"

namespace {

class HostInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMachine();
    ResetHostInput();
    Regs r;
    r.ax = 0x0012;  // the 640 x 480 mode
    Int10(r);
  }
  void TearDown() override { ResetMachine(); }

  // A window at scale 2 with the picture in its corner.
  const Viewport view = PlacePicture(1280, 960, 2);

  struct Poll {
    uint16_t buttons;
    int x, y;
  };
  static Poll PollMouse() {
    Regs r;
    r.ax = 0x0003;
    Int33(r);
    return {r.bx, r.cx, r.dx};
  }

  static SDL_Event Button(bool down, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event Key(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
  }
  // A press of the X key with its text, as one round of host events.
  void PressX(bool repeat) {
    FeedHostEvent(Key(SDL_SCANCODE_X, SDLK_x, KMOD_NONE, repeat), view);
    FeedHostEvent(Text("x"), view);
    FinishHostEvents();
  }
};

// A click faster than the program polls: the press and the release both
// arrive before the next poll, and each is still reported by one.
TEST_F(HostInput, APressAndAReleaseBetweenTwoPollsAreBothSeen) {
  FeedHostEvent(Button(true, SDL_BUTTON_LEFT, 201, 101), view);
  FeedHostEvent(Button(false, SDL_BUTTON_LEFT, 201, 101), view);
  const Poll first = PollMouse();
  EXPECT_EQ(first.buttons, 1);
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.y, 50);
  EXPECT_EQ(PollMouse().buttons, 0);
}

// A press, a move and a release, all before a poll: the move waits behind
// the press, so the program sees the press where it happened, then the
// move with the button held, then the release.
TEST_F(HostInput, AMoveQueuedBehindAPressKeepsItsOrder) {
  FeedHostEvent(Button(true, SDL_BUTTON_RIGHT, 20, 20), view);
  FeedHostEvent(Motion(400, 300), view);
  FeedHostEvent(Button(false, SDL_BUTTON_RIGHT, 400, 300), view);
  const Poll a = PollMouse(), b = PollMouse(), c = PollMouse();
  EXPECT_EQ(a.buttons, 2);
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(b.buttons, 2);
  EXPECT_EQ(b.x, 200);
  EXPECT_EQ(b.y, 150);
  EXPECT_EQ(c.buttons, 0);
}

// A move with nothing queued takes effect at once; two buttons held
// together give the driver's mask 3.
TEST_F(HostInput, MovesTakeEffectAtOnceAndButtonsCombine) {
  FeedHostEvent(Motion(1279, 959), view);
  EXPECT_EQ(MouseX(), 639);
  EXPECT_EQ(MouseY(), 479);
  FeedHostEvent(Button(true, SDL_BUTTON_LEFT, 0, 0), view);
  FeedHostEvent(Button(true, SDL_BUTTON_RIGHT, 0, 0), view);
  PollMouse();
  EXPECT_EQ(PollMouse().buttons, 3);
}

TEST_F(HostInput, HeldKeysRepeatAndTheBufferHoldsFifteen) {
  PressX(false);
  PressX(true);
  EXPECT_EQ(KeysInBuffer(), 2);
  for (int i = 0; i < 20; ++i) PressX(true);
  EXPECT_EQ(KeysInBuffer(), 15);
  EXPECT_EQ(ReadKey(), 'x');
}

TEST_F(HostInput, ExtendedKeysReadAsZeroThenTheirScanCode) {
  FeedHostEvent(Key(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, false), view);
  FeedHostEvent(Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, false), view);
  // The text a host sends with a Ctrl or Alt combination is not a key.
  FeedHostEvent(Text("c"), view);
  FinishHostEvents();
  EXPECT_EQ(ReadKey(), 0x00);
  EXPECT_EQ(ReadKey(), 0x0F);
  EXPECT_EQ(ReadKey(), 0x03);
}

TEST_F(HostInput, ClosingTheWindowAsksForTheEnd) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(FeedHostEvent(quit, view), HostEventResult::Close);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EQ(FeedHostEvent(close, view), HostEventResult::Close);
}

}  // namespace
