// The window's keys against the entries a PC keyboard puts into the BIOS
// buffer: the shared table of cases, fed as SDL reports a key (the press,
// then the layout's text), and what only the window has to tell apart.
#include "host/sdl/keymap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/common/utf8.h"
#include "support/key_cases.h"

namespace {

uint16_t SdlModifiers(uint8_t m) {
  uint16_t mod = KMOD_NONE;
  if ((m & keycases::Shift) != 0) mod |= KMOD_LSHIFT;
  if ((m & keycases::Ctrl) != 0) mod |= KMOD_LCTRL;
  if ((m & keycases::Alt) != 0) mod |= KMOD_LALT;
  // X11 reports the layout's third-level key as the right Alt key.
  if ((m & keycases::AltGr) != 0) mod |= KMOD_RALT;
  if ((m & keycases::NumLock) != 0) mod |= KMOD_NUM;
  return mod;
}

// Everything one press gives: at the press, from its text (sent whenever the
// key names one character, as X11 does even with Ctrl or Alt held), and
// when the round of events ends.
std::vector<BiosKey> Press(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod,
                           const char* text) {
  std::vector<BiosKey> keys;
  if (const auto key = HostKeyDown(scancode, keycode, mod)) keys.push_back(*key);
  if (text != nullptr) {
    for (const BiosKey& key : HostText(text)) keys.push_back(key);
  }
  if (const auto key = HostKeysQuiet()) keys.push_back(*key);
  return keys;
}

std::string Describe(const std::vector<BiosKey>& keys) {
  std::string s;
  char pair[16];
  for (const BiosKey& k : keys) {
    std::snprintf(pair, sizeof pair, " %02X %02X", k.character, k.scanCode);
    s += pair;
  }
  return s.empty() ? " nothing" : s;
}

TEST(KeyMap, TheWindowGivesWhatAPcKeyboardGivesOnEachLayout) {
  for (const keycases::KeyCase& c : keycases::Cases) {
    SCOPED_TRACE(testing::Message() << c.layout << " usage 0x" << std::hex << c.usage
                                    << " modifiers " << int(c.modifiers) << " key " << c.key);
    ResetHostKeys();
    const bool oneCharacter = DecodeUtf8(c.key).size() == 1;
    const std::vector<BiosKey> got =
        Press(static_cast<SDL_Scancode>(c.usage), static_cast<SDL_Keycode>(c.letter),
              SdlModifiers(c.modifiers), oneCharacter ? c.key : nullptr);
    std::vector<BiosKey> want;
    if (c.expected) want.push_back(*c.expected);
    EXPECT_EQ(got, want) << "got" << Describe(got) << ", want" << Describe(want);
  }
}

// What the window alone has to decide: SDL reports AltGr as the right Alt
// key, and text can come without a press.
TEST(KeyMap, RightAltIsAltUnlessTheLayoutMakesACharacterWithIt) {
  ResetHostKeys();
  // A US layout's right Alt makes the key's own character, or no text.
  EXPECT_EQ(Press(SDL_SCANCODE_A, SDLK_a, KMOD_RALT, "a"), (std::vector<BiosKey>{{0x00, 0x1E}}));
  EXPECT_EQ(Press(SDL_SCANCODE_1, SDLK_1, KMOD_RALT, nullptr),
            (std::vector<BiosKey>{{0x00, 0x78}}));
  // A German layout's makes another.
  EXPECT_EQ(Press(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, "@"), (std::vector<BiosKey>{{'@', 0x10}}));
  // The host's own shortcut key has no counterpart on a PC.
  EXPECT_EQ(Press(SDL_SCANCODE_A, SDLK_a, KMOD_LGUI, "a"), std::vector<BiosKey>{});
  // An input method's text without a press of its own: the US key's scan code.
  EXPECT_EQ(HostText("K\xC3\xA9"), (std::vector<BiosKey>{{'K', 0x25}, {0x82, 0x00}}));
}

// Every printable character typed on a US layout gives the entry the
// headless runner puts into the buffer for it, so a recorded session and a
// hand-written script feed the same keys.
TEST(KeyMap, PrintableCharactersAgreeWithTheRunner) {
  for (char c = 0x20; c <= 0x7E; ++c) {
    KeyUsage usage = 0;
    bool shift = false;
    ASSERT_TRUE(UsKeyOfCharacter(c, usage, shift)) << c;
    const char text[2] = {c, 0};
    ResetHostKeys();
    const auto keys = Press(static_cast<SDL_Scancode>(usage),
                            static_cast<SDL_Keycode>(UsCharacterOf(usage, false)),
                            shift ? KMOD_LSHIFT : KMOD_NONE, text);
    EXPECT_EQ(keys, std::vector<BiosKey>{KeyForCharacter(c)}) << c;
  }
}

}  // namespace
