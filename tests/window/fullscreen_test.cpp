// Which keys are the window's own.
#include "host/sdl/fullscreen.h"

#include <gtest/gtest.h>

namespace {

// Builds a key event from the fields the cases vary. The keycode in keysym.sym is not filled in,
// so the expectations rest on the physical key, the modifiers, the event type and the repeat flag.
SDL_Event Key(uint32_t type, SDL_Scancode scancode, uint16_t mod, uint8_t repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

TEST(FullscreenKeys, F11AndAltEnterAreTheWindowsOthersThePrograms) {
  struct Case {
    SDL_Event event;
    bool windows;  // kept from the program
    // True only in rows where windows is true too. Holding F11 gives one toggle: its repeats and
    // its release are still kept from the program but switch nothing.
    bool toggles;
  };
  const Case cases[] = {
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE), true, true},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NUM), true, true},  // Num Lock is no modifier here
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 1), true, false},  // a repeat
      {Key(SDL_KEYUP, SDL_SCANCODE_F11, KMOD_NONE), true, false},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), true, true},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT), true, true},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_LALT), true, true},
      {Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT), true, false},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_LSHIFT), false, false},  // Shift-F11 is a PC key
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_LCTRL), false, false},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE), false, false},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL), false, false},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LSHIFT), false, false},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F10, KMOD_NONE), false, false},
  };
  for (const Case& c : cases) {
    const SDL_Keysym& k = c.event.key.keysym;
    // The message leaves out type and repeat, so the first press, the repeat and the release of
    // plain F11 all print as 68 mod 0.
    EXPECT_EQ(IsFullscreenKey(c.event), c.windows) << k.scancode << " mod " << k.mod;
    EXPECT_EQ(TogglesFullscreen(c.event), c.toggles) << k.scancode << " mod " << k.mod;
  }
  // A mouse event carries no keysym, so the answer has to come from the event type.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_FALSE(IsFullscreenKey(motion));
}

}  // namespace
