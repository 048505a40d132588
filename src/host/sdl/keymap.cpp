#include "host/sdl/keymap.h"

#include <array>

namespace {

// What one physical key gives in each shift state. A zero scan code in a
// column means the BIOS has no entry for that combination.
struct KeyRow {
  SDL_Scancode scancode;
  uint8_t scan;       // the key's own scan code
  uint8_t plainChar;  // character without modifiers (0 for an extended key)
  uint8_t shiftScan;  // Shift: extended keys that change their scan code (F1-F10, Tab)
  BiosKey ctrl;       // Ctrl held
  BiosKey alt;        // Alt held
};

// The keys whose entries do not come from the layout's characters: editing,
// cursor and function keys. Shift leaves the cursor keys alone.
constexpr BiosKey None{0, 0};
constexpr std::array<KeyRow, 25> SpecialKeys = {{
    {SDL_SCANCODE_RETURN, 0x1C, 0x0D, 0, {0x0A, 0x1C}, {0x00, 0x1C}},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 0x0D, 0, {0x0A, 0x1C}, {0x00, 0xA6}},
    {SDL_SCANCODE_ESCAPE, 0x01, 0x1B, 0, {0x1B, 0x01}, {0x00, 0x01}},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 0x08, 0, {0x7F, 0x0E}, {0x00, 0x0E}},
    {SDL_SCANCODE_TAB, 0x0F, 0x09, 0x0F, {0x00, 0x94}, {0x00, 0xA5}},
    {SDL_SCANCODE_INSERT, 0x52, 0, 0, {0x00, 0x92}, {0x00, 0xA2}},
    {SDL_SCANCODE_DELETE, 0x53, 0, 0, {0x00, 0x93}, {0x00, 0xA3}},
    {SDL_SCANCODE_HOME, 0x47, 0, 0, {0x00, 0x77}, {0x00, 0x97}},
    {SDL_SCANCODE_END, 0x4F, 0, 0, {0x00, 0x75}, {0x00, 0x9F}},
    {SDL_SCANCODE_PAGEUP, 0x49, 0, 0, {0x00, 0x84}, {0x00, 0x99}},
    {SDL_SCANCODE_PAGEDOWN, 0x51, 0, 0, {0x00, 0x76}, {0x00, 0xA1}},
    {SDL_SCANCODE_LEFT, 0x4B, 0, 0, {0x00, 0x73}, {0x00, 0x9B}},
    {SDL_SCANCODE_RIGHT, 0x4D, 0, 0, {0x00, 0x74}, {0x00, 0x9D}},
    {SDL_SCANCODE_UP, 0x48, 0, 0, {0x00, 0x8D}, {0x00, 0x98}},
    {SDL_SCANCODE_DOWN, 0x50, 0, 0, {0x00, 0x91}, {0x00, 0xA0}},
    {SDL_SCANCODE_F1, 0x3B, 0, 0x54, {0x00, 0x5E}, {0x00, 0x68}},
    {SDL_SCANCODE_F2, 0x3C, 0, 0x55, {0x00, 0x5F}, {0x00, 0x69}},
    {SDL_SCANCODE_F3, 0x3D, 0, 0x56, {0x00, 0x60}, {0x00, 0x6A}},
    {SDL_SCANCODE_F4, 0x3E, 0, 0x57, {0x00, 0x61}, {0x00, 0x6B}},
    {SDL_SCANCODE_F5, 0x3F, 0, 0x58, {0x00, 0x62}, {0x00, 0x6C}},
    {SDL_SCANCODE_F6, 0x40, 0, 0x59, {0x00, 0x63}, {0x00, 0x6D}},
    {SDL_SCANCODE_F7, 0x41, 0, 0x5A, {0x00, 0x64}, {0x00, 0x6E}},
    {SDL_SCANCODE_F8, 0x42, 0, 0x5B, {0x00, 0x65}, {0x00, 0x6F}},
    {SDL_SCANCODE_F9, 0x43, 0, 0x5C, {0x00, 0x66}, {0x00, 0x70}},
    {SDL_SCANCODE_F10, 0x44, 0, 0x5D, {0x00, 0x67}, {0x00, 0x71}},
}};

// The PC scan code of each physical key that gives a character.
constexpr uint8_t ScanOfPhysical(SDL_Scancode code) {
  constexpr std::array<uint8_t, 26> letters = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return letters[code - SDL_SCANCODE_A];
  // SDL numbers the digit row 1..9, 0 as the PC does (02h..0Bh).
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return static_cast<uint8_t>(0x02 + (code - SDL_SCANCODE_1));
  }
  switch (code) {
    case SDL_SCANCODE_SPACE:
      return 0x39;
    case SDL_SCANCODE_MINUS:
      return 0x0C;
    case SDL_SCANCODE_EQUALS:
      return 0x0D;
    case SDL_SCANCODE_LEFTBRACKET:
      return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 0x1B;
    case SDL_SCANCODE_BACKSLASH:
      return 0x2B;
    case SDL_SCANCODE_NONUSHASH:
      return 0x2B;
    case SDL_SCANCODE_SEMICOLON:
      return 0x27;
    case SDL_SCANCODE_APOSTROPHE:
      return 0x28;
    case SDL_SCANCODE_GRAVE:
      return 0x29;
    case SDL_SCANCODE_COMMA:
      return 0x33;
    case SDL_SCANCODE_PERIOD:
      return 0x34;
    case SDL_SCANCODE_SLASH:
      return 0x35;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 0x56;
    default:
      return 0;
  }
}

// Shift on the usual PC layout, for the characters that are not letters.
constexpr char Shifted(char c) {
  constexpr const char* plain = "1234567890-=[]\\;',./`";
  constexpr const char* shifted = "!@#$%^&*()_+{}|:\"<>?~";
  for (int i = 0; plain[i] != 0; ++i) {
    if (plain[i] == c) return shifted[i];
  }
  return c;
}

// Alt with the digit row and with the punctuation keys: 0 and a scan code of
// its own for the digits, - and =, the key's own for the rest.
uint8_t AltScan(SDL_Scancode code, uint8_t scan) {
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return static_cast<uint8_t>(0x78 + (code - SDL_SCANCODE_1));
  }
  if (code == SDL_SCANCODE_MINUS) return 0x82;
  if (code == SDL_SCANCODE_EQUALS) return 0x83;
  return scan;
}

// Ctrl with a key that is not a letter: the few control characters the
// keyboard BIOS gives, by the key's place.
std::optional<BiosKey> CtrlOther(SDL_Scancode code, uint8_t scan) {
  switch (code) {
    case SDL_SCANCODE_LEFTBRACKET:
      return BiosKey{0x1B, scan};
    case SDL_SCANCODE_RIGHTBRACKET:
      return BiosKey{0x1D, scan};
    case SDL_SCANCODE_BACKSLASH:
      return BiosKey{0x1C, scan};
    case SDL_SCANCODE_MINUS:
      return BiosKey{0x1F, scan};
    case SDL_SCANCODE_2:
      return BiosKey{0x00, scan};
    case SDL_SCANCODE_6:
      return BiosKey{0x1E, scan};
    case SDL_SCANCODE_SPACE:
      return BiosKey{0x20, scan};
    default:
      return std::nullopt;
  }
}

// The keypad: digits while Num Lock is on (Shift inverts it, as on a PC),
// the cursor keys otherwise; its operators always give their characters.
std::optional<BiosKey> KeypadKey(SDL_Scancode code, bool numbers) {
  struct Pad {
    SDL_Scancode code;
    uint8_t scan;
    uint8_t digit;
  };
  constexpr std::array<Pad, 11> pads = {{
      {SDL_SCANCODE_KP_7, 0x47, '7'},
      {SDL_SCANCODE_KP_8, 0x48, '8'},
      {SDL_SCANCODE_KP_9, 0x49, '9'},
      {SDL_SCANCODE_KP_4, 0x4B, '4'},
      {SDL_SCANCODE_KP_5, 0x4C, '5'},
      {SDL_SCANCODE_KP_6, 0x4D, '6'},
      {SDL_SCANCODE_KP_1, 0x4F, '1'},
      {SDL_SCANCODE_KP_2, 0x50, '2'},
      {SDL_SCANCODE_KP_3, 0x51, '3'},
      {SDL_SCANCODE_KP_0, 0x52, '0'},
      {SDL_SCANCODE_KP_PERIOD, 0x53, '.'},
  }};
  switch (code) {
    case SDL_SCANCODE_KP_DIVIDE:
      return BiosKey{'/', 0x35};
    case SDL_SCANCODE_KP_MULTIPLY:
      return BiosKey{'*', 0x37};
    case SDL_SCANCODE_KP_MINUS:
      return BiosKey{'-', 0x4A};
    case SDL_SCANCODE_KP_PLUS:
      return BiosKey{'+', 0x4E};
    default:
      break;
  }
  for (const Pad& pad : pads) {
    if (pad.code != code) continue;
    if (numbers) return BiosKey{pad.digit, pad.scan};
    // The keypad's 5 has no cursor function.
    if (pad.scan == 0x4C) return std::nullopt;
    return BiosKey{0x00, pad.scan};
  }
  return std::nullopt;
}

const KeyRow* FindSpecial(SDL_Scancode code) {
  for (const KeyRow& row : SpecialKeys) {
    if (row.scancode == code) return &row;
  }
  return nullptr;
}

std::optional<BiosKey> Present(BiosKey key) {
  if (key == None) return std::nullopt;
  return key;
}

}  // namespace

std::optional<BiosKey> MapHostKey(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool caps = (modifiers & KMOD_CAPS) != 0;
  const bool num = (modifiers & KMOD_NUM) != 0;
  // Ctrl and Alt together belong to the system on a PC, and the host's own
  // shortcut key has no counterpart there.
  if ((ctrl && alt) || (modifiers & KMOD_GUI) != 0) return std::nullopt;

  if (const KeyRow* row = FindSpecial(scancode)) {
    if (ctrl) return Present(row->ctrl);
    if (alt) return Present(row->alt);
    if (shift && row->shiftScan != 0) return BiosKey{0x00, row->shiftScan};
    return BiosKey{row->plainChar, row->scan};
  }

  if (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) {
    if (ctrl || alt) return std::nullopt;
    return KeypadKey(scancode, num != shift);
  }

  const uint8_t scan = ScanOfPhysical(scancode);
  if (scan == 0) return std::nullopt;
  // FIXME: characters beyond ASCII that a host layout puts on a key have no
  // code-page-437 translation yet; such keys give nothing.
  if (keycode < 0x20 || keycode > 0x7E) return std::nullopt;
  char c = static_cast<char>(keycode);
  const bool letter = c >= 'a' && c <= 'z';

  if (alt) {
    if (scancode == SDL_SCANCODE_SPACE) return BiosKey{0x20, scan};
    return BiosKey{0x00, letter ? scan : AltScan(scancode, scan)};
  }
  if (ctrl) {
    if (letter) return BiosKey{static_cast<uint8_t>(c - 'a' + 1), scan};
    return CtrlOther(scancode, scan);
  }
  if (letter) {
    if (shift != caps) c = static_cast<char>(c - 'a' + 'A');
  } else if (shift) {
    c = Shifted(c);
  }
  return BiosKey{static_cast<uint8_t>(c), scan};
}
