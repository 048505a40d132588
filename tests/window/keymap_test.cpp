// Host keys against the entries a PC keyboard puts into the BIOS buffer.
#include "host/sdl/keymap.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

#include "host/headless/script.h"

namespace {

struct KeyCase {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  uint16_t mod;
  std::optional<BiosKey> expected;
};

constexpr std::optional<BiosKey> Gives(uint8_t character, uint8_t scan) {
  return BiosKey{character, scan};
}
constexpr std::optional<BiosKey> Nothing = std::nullopt;

const KeyCase Cases[] = {
    // Printable characters with their scan codes, Shift and Caps Lock.
    {"a", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, Gives('a', 0x1E)},
    {"Shift-a", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, Gives('A', 0x1E)},
    {"Caps a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, Gives('A', 0x1E)},
    {"Caps Shift-a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_RSHIFT, Gives('a', 0x1E)},
    {"z", SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, Gives('z', 0x2C)},
    {"1", SDL_SCANCODE_1, SDLK_1, KMOD_NONE, Gives('1', 0x02)},
    {"Shift-1", SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, Gives('!', 0x02)},
    {"0", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, Gives('0', 0x0B)},
    {"Caps 1 stays a digit", SDL_SCANCODE_1, SDLK_1, KMOD_CAPS, Gives('1', 0x02)},
    {"Shift-/", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, Gives('?', 0x35)},
    {"Shift-'", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_LSHIFT, Gives('"', 0x28)},
    {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, Gives(' ', 0x39)},
    {"Num Lock alone changes nothing", SDL_SCANCODE_Q, SDLK_q, KMOD_NUM, Gives('q', 0x10)},
    // A host layout puts its own character on the key; the scan code stays
    // the key's place.
    {"layout's z on the Y key", SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, Gives('z', 0x15)},
    {"character beyond ASCII", SDL_SCANCODE_SEMICOLON, 0xF6, KMOD_NONE, Nothing},

    // Editing and cursor keys.
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Gives(0x09, 0x0F)},
    {"Shift-Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, Gives(0x00, 0x0F)},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Gives(0x0D, 0x1C)},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, Gives(0x0D, 0x1C)},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Gives(0x08, 0x0E)},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Gives(0x1B, 0x01)},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Gives(0x00, 0x47)},
    {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Gives(0x00, 0x4F)},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Gives(0x00, 0x4B)},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Gives(0x00, 0x4D)},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Gives(0x00, 0x48)},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Gives(0x00, 0x50)},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Gives(0x00, 0x53)},
    {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Gives(0x00, 0x49)},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Gives(0x00, 0x51)},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Gives(0x00, 0x52)},
    {"Shift leaves the cursor keys alone", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LSHIFT,
     Gives(0x00, 0x47)},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Gives(0x00, 0x3B)},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Gives(0x00, 0x44)},
    {"Shift-F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, Gives(0x00, 0x54)},
    {"Ctrl-F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, Gives(0x00, 0x67)},
    {"Alt-F4", SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT, Gives(0x00, 0x6B)},
    {"F11 has no entry", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, Nothing},

    // Ctrl: the control character of a letter, never the letter.
    {"Ctrl-a", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Gives(0x01, 0x1E)},
    {"Ctrl-C", SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, Gives(0x03, 0x2E)},
    {"Ctrl-Shift-z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Gives(0x1A, 0x2C)},
    {"Ctrl-[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL, Gives(0x1B, 0x1A)},
    {"Ctrl-2", SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, Gives(0x00, 0x03)},
    {"Ctrl-1 has no entry", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, Nothing},
    {"Ctrl-Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, Gives(0x0A, 0x1C)},
    {"Ctrl-Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL, Gives(0x7F, 0x0E)},
    {"Ctrl-Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, Gives(0x00, 0x73)},
    {"Ctrl-Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, Gives(0x00, 0x77)},

    // Alt: 0 and the key's scan code, never the letter.
    {"Alt-f", SDL_SCANCODE_F, SDLK_f, KMOD_LALT, Gives(0x00, 0x21)},
    {"Alt-Shift-x", SDL_SCANCODE_X, SDLK_x, KMOD_RALT | KMOD_LSHIFT, Gives(0x00, 0x2D)},
    {"Alt-1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, Gives(0x00, 0x78)},
    {"Alt-0", SDL_SCANCODE_0, SDLK_0, KMOD_LALT, Gives(0x00, 0x81)},
    {"Alt-=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, Gives(0x00, 0x83)},
    {"Ctrl-Alt-Delete is the system's", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LCTRL | KMOD_LALT,
     Nothing},
    {"the host's own shortcut key", SDL_SCANCODE_A, SDLK_a, KMOD_LGUI, Nothing},

    // The keypad: digits with Num Lock (Shift inverts it), cursor keys without.
    {"keypad 7, Num Lock", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, Gives('7', 0x47)},
    {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, Gives(0x00, 0x47)},
    {"keypad 7, Num Lock and Shift", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM | KMOD_LSHIFT,
     Gives(0x00, 0x47)},
    {"keypad 5 has no cursor function", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, Nothing},
    {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, Gives('+', 0x4E)},

    // Modifiers alone give nothing.
    {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, Nothing},
    {"Ctrl alone", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, Nothing},
};

TEST(KeyMap, HostKeysGiveTheBiosEntriesOfAPcKeyboard) {
  for (const KeyCase& c : Cases) {
    const std::optional<BiosKey> got = MapHostKey(c.scancode, c.keycode, c.mod);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->character, c.expected->character) << c.what;
    EXPECT_EQ(got->scanCode, c.expected->scanCode) << c.what;
  }
}

// The physical keys of the usual PC layout, unshifted, with SDL's scancode
// of each.
struct PhysicalKey {
  SDL_Scancode scancode;
  char plain;
};

std::vector<PhysicalKey> UsualLayout() {
  std::vector<PhysicalKey> keys;
  for (int i = 0; i < 26; ++i) {
    keys.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), static_cast<char>('a' + i)});
  }
  for (int i = 0; i < 10; ++i) {
    keys.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), "1234567890"[i]});
  }
  const PhysicalKey punctuation[] = {
      {SDL_SCANCODE_MINUS, '-'},       {SDL_SCANCODE_EQUALS, '='},
      {SDL_SCANCODE_LEFTBRACKET, '['}, {SDL_SCANCODE_RIGHTBRACKET, ']'},
      {SDL_SCANCODE_BACKSLASH, '\\'},  {SDL_SCANCODE_SEMICOLON, ';'},
      {SDL_SCANCODE_APOSTROPHE, '\''}, {SDL_SCANCODE_GRAVE, '`'},
      {SDL_SCANCODE_COMMA, ','},       {SDL_SCANCODE_PERIOD, '.'},
      {SDL_SCANCODE_SLASH, '/'},       {SDL_SCANCODE_SPACE, ' '},
  };
  keys.insert(keys.end(), std::begin(punctuation), std::end(punctuation));
  return keys;
}

// Every printable character, typed plain or shifted on the usual layout,
// gives the entry the headless runner puts into the buffer for it, so a
// recorded session and a hand-written script feed the same keys.
TEST(KeyMap, PrintableCharactersAgreeWithTheRunner) {
  int characters = 0;
  for (const PhysicalKey& k : UsualLayout()) {
    for (const uint16_t mod : {uint16_t{KMOD_NONE}, uint16_t{KMOD_LSHIFT}}) {
      const auto key = MapHostKey(k.scancode, k.plain, mod);
      ASSERT_TRUE(key.has_value()) << k.plain;
      const KeyStroke runner = KeyForCharacter(static_cast<char>(key->character));
      EXPECT_EQ(key->character, runner.character) << k.plain << " mod " << mod;
      EXPECT_EQ(key->scanCode, runner.scanCode) << k.plain << " mod " << mod;
      ++characters;
    }
  }
  EXPECT_EQ(characters, 2 * 48);
}

}  // namespace
