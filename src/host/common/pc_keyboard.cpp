/*
 * Keeps one table of PC keys and answers from it what a key press puts into the BIOS buffer, along
 * with the lookups between usages, browser codes, US characters and key names. PressKey chooses by
 * the key's kind: fixed and keypad keys mostly take ready words from the table, while Ctrl and Alt
 * with typing keys are worked out. Plain typing returns Text without an entry, and TypedEntry
 * makes the entry from the character. Lookups take the first matching row, so the order of rows
 * matters where two share a character or code.
 */
#include "host/common/pc_keyboard.h"

#include <array>

#include "platform/cp437.h"

namespace {

// How a key's entries come about.
enum class Kind : uint8_t {
  Typing,  // types the layout's characters
  Fixed,   // one fixed entry per shift state
  Pad,     // a keypad digit: the digit with Num Lock (Shift inverts it), else a cursor key
};

// An entry as one word, character in the high byte; None where the BIOS
// stores nothing.
constexpr uint16_t None = 0xFFFF;

// Pad rows keep their digit in usPlain, so code after a US character has to test kind first, as
// UsCharacterOf and UsKeyOfCharacter do.
struct KeyRow {
  KeyUsage usage;
  std::string_view code;  // KeyboardEvent.code
  uint8_t scan;           // the scan code of the key's place
  Kind kind;
  char usPlain = 0;  // Typing: what a US keyboard types, unshifted and shifted
  char usShifted = 0;
  // Fixed: the entries plain, with Shift, Ctrl and Alt. Pad: the cursor
  // entry, the digit, the Ctrl entry.
  uint16_t plain = None, shifted = None, ctrl = None, alt = None;
  std::string_view name = {};  // the runner's name for a key without a character
};

// The code stays empty because UsageOfCode and CodeOfUsage work it out from the usage. That relies
// on the letters running without a gap from 04h for a to 1Dh for z.
constexpr KeyRow Letter(KeyUsage usage, char c, uint8_t scan) {
  const char upper = static_cast<char>(c - 'a' + 'A');
  return {usage, {}, scan, Kind::Typing, c, upper};
}
constexpr KeyRow Typing(KeyUsage usage, std::string_view code, uint8_t scan, char plain,
                        char shifted) {
  return {usage, code, scan, Kind::Typing, plain, shifted};
}
// Without a name, as for the keypad's operators, a key stays out of Named and cannot be found by
// UsageOfName.
constexpr KeyRow Fixed(KeyUsage usage, std::string_view code, uint8_t scan, uint16_t plain,
                       uint16_t shifted, uint16_t ctrl, uint16_t alt, std::string_view name = {}) {
  return {usage, code, scan, Kind::Fixed, 0, 0, plain, shifted, ctrl, alt, name};
}
// The shifted word is None because PressKey does not read it for a keypad key: Shift there chooses
// between the digit and the cursor entry.
constexpr KeyRow Pad(KeyUsage usage, std::string_view code, uint8_t scan, uint16_t cursor,
                     char digit, uint16_t ctrl) {
  return {usage, code, scan, Kind::Pad, digit, 0, cursor, None, ctrl, None};
}
// An entry whose character is 0, so the word is just the scan code: F1 is 003Bh.
constexpr uint16_t Extended(uint8_t scan) {
  return scan;
}
// Enter's 0Dh and 1Ch become 0D1Ch. The shift is done in int, so the character's upper bits are
// kept until the cast.
constexpr uint16_t Char(uint8_t character, uint8_t scan) {
  return static_cast<uint16_t>(character << 8 | scan);
}

// The keys of a PC keyboard by their HID usage. Letters get their code names
// ("KeyA") from their usage.
constexpr KeyRow Keys[] = {
    Letter(0x04, 'a', 0x1E), Letter(0x05, 'b', 0x30), Letter(0x06, 'c', 0x2E),
    Letter(0x07, 'd', 0x20), Letter(0x08, 'e', 0x12), Letter(0x09, 'f', 0x21),
    Letter(0x0A, 'g', 0x22), Letter(0x0B, 'h', 0x23), Letter(0x0C, 'i', 0x17),
    Letter(0x0D, 'j', 0x24), Letter(0x0E, 'k', 0x25), Letter(0x0F, 'l', 0x26),
    Letter(0x10, 'm', 0x32), Letter(0x11, 'n', 0x31), Letter(0x12, 'o', 0x18),
    Letter(0x13, 'p', 0x19), Letter(0x14, 'q', 0x10), Letter(0x15, 'r', 0x13),
    Letter(0x16, 's', 0x1F), Letter(0x17, 't', 0x14), Letter(0x18, 'u', 0x16),
    Letter(0x19, 'v', 0x2F), Letter(0x1A, 'w', 0x11), Letter(0x1B, 'x', 0x2D),
    Letter(0x1C, 'y', 0x15), Letter(0x1D, 'z', 0x2C),
    Typing(0x1E, "Digit1", 0x02, '1', '!'), Typing(0x1F, "Digit2", 0x03, '2', '@'),
    Typing(0x20, "Digit3", 0x04, '3', '#'), Typing(0x21, "Digit4", 0x05, '4', '$'),
    Typing(0x22, "Digit5", 0x06, '5', '%'), Typing(0x23, "Digit6", 0x07, '6', '^'),
    Typing(0x24, "Digit7", 0x08, '7', '&'), Typing(0x25, "Digit8", 0x09, '8', '*'),
    Typing(0x26, "Digit9", 0x0A, '9', '('), Typing(0x27, "Digit0", 0x0B, '0', ')'),
    Fixed(0x28, "Enter", 0x1C, Char(0x0D, 0x1C), Char(0x0D, 0x1C), Char(0x0A, 0x1C),
          Extended(0x1C), "Enter"),
    Fixed(0x29, "Escape", 0x01, Char(0x1B, 0x01), Char(0x1B, 0x01), Char(0x1B, 0x01),
          Extended(0x01), "Escape"),
    Fixed(0x2A, "Backspace", 0x0E, Char(0x08, 0x0E), Char(0x08, 0x0E), Char(0x7F, 0x0E),
          Extended(0x0E), "Backspace"),
    Fixed(0x2B, "Tab", 0x0F, Char(0x09, 0x0F), Extended(0x0F), Extended(0x94), Extended(0xA5),
          "Tab"),
    Typing(0x2C, "Space", 0x39, ' ', ' '),
    Typing(0x2D, "Minus", 0x0C, '-', '_'), Typing(0x2E, "Equal", 0x0D, '=', '+'),
    Typing(0x2F, "BracketLeft", 0x1A, '[', '{'), Typing(0x30, "BracketRight", 0x1B, ']', '}'),
    Typing(0x31, "Backslash", 0x2B, '\\', '|'),
    // The ISO keyboard's key beside Enter sits where the US backslash does;
    // the browser names both "Backslash".
    Typing(0x32, "Backslash", 0x2B, '\\', '|'),
    Typing(0x33, "Semicolon", 0x27, ';', ':'), Typing(0x34, "Quote", 0x28, '\'', '"'),
    Typing(0x35, "Backquote", 0x29, '`', '~'), Typing(0x36, "Comma", 0x33, ',', '<'),
    Typing(0x37, "Period", 0x34, '.', '>'), Typing(0x38, "Slash", 0x35, '/', '?'),
    Fixed(0x3A, "F1", 0x3B, Extended(0x3B), Extended(0x54), Extended(0x5E), Extended(0x68), "F1"),
    Fixed(0x3B, "F2", 0x3C, Extended(0x3C), Extended(0x55), Extended(0x5F), Extended(0x69), "F2"),
    Fixed(0x3C, "F3", 0x3D, Extended(0x3D), Extended(0x56), Extended(0x60), Extended(0x6A), "F3"),
    Fixed(0x3D, "F4", 0x3E, Extended(0x3E), Extended(0x57), Extended(0x61), Extended(0x6B), "F4"),
    Fixed(0x3E, "F5", 0x3F, Extended(0x3F), Extended(0x58), Extended(0x62), Extended(0x6C), "F5"),
    Fixed(0x3F, "F6", 0x40, Extended(0x40), Extended(0x59), Extended(0x63), Extended(0x6D), "F6"),
    Fixed(0x40, "F7", 0x41, Extended(0x41), Extended(0x5A), Extended(0x64), Extended(0x6E), "F7"),
    Fixed(0x41, "F8", 0x42, Extended(0x42), Extended(0x5B), Extended(0x65), Extended(0x6F), "F8"),
    Fixed(0x42, "F9", 0x43, Extended(0x43), Extended(0x5C), Extended(0x66), Extended(0x70), "F9"),
    Fixed(0x43, "F10", 0x44, Extended(0x44), Extended(0x5D), Extended(0x67), Extended(0x71),
          "F10"),
    Fixed(0x44, "F11", 0x57, Extended(0x85), Extended(0x87), Extended(0x89), Extended(0x8B),
          "F11"),
    Fixed(0x45, "F12", 0x58, Extended(0x86), Extended(0x88), Extended(0x8A), Extended(0x8C),
          "F12"),
    Fixed(0x49, "Insert", 0x52, Extended(0x52), Extended(0x52), Extended(0x92), Extended(0xA2),
          "Insert"),
    Fixed(0x4A, "Home", 0x47, Extended(0x47), Extended(0x47), Extended(0x77), Extended(0x97),
          "Home"),
    Fixed(0x4B, "PageUp", 0x49, Extended(0x49), Extended(0x49), Extended(0x84), Extended(0x99),
          "PageUp"),
    Fixed(0x4C, "Delete", 0x53, Extended(0x53), Extended(0x53), Extended(0x93), Extended(0xA3),
          "Delete"),
    Fixed(0x4D, "End", 0x4F, Extended(0x4F), Extended(0x4F), Extended(0x75), Extended(0x9F),
          "End"),
    Fixed(0x4E, "PageDown", 0x51, Extended(0x51), Extended(0x51), Extended(0x76), Extended(0xA1),
          "PageDown"),
    Fixed(0x4F, "ArrowRight", 0x4D, Extended(0x4D), Extended(0x4D), Extended(0x74),
          Extended(0x9D), "Right"),
    Fixed(0x50, "ArrowLeft", 0x4B, Extended(0x4B), Extended(0x4B), Extended(0x73), Extended(0x9B),
          "Left"),
    Fixed(0x51, "ArrowDown", 0x50, Extended(0x50), Extended(0x50), Extended(0x91), Extended(0xA0),
          "Down"),
    Fixed(0x52, "ArrowUp", 0x48, Extended(0x48), Extended(0x48), Extended(0x8D), Extended(0x98),
          "Up"),
    Fixed(0x54, "NumpadDivide", 0x35, Char('/', 0x35), Char('/', 0x35), Extended(0x95),
          Extended(0xA4)),
    Fixed(0x55, "NumpadMultiply", 0x37, Char('*', 0x37), Char('*', 0x37), Extended(0x96),
          Extended(0x37)),
    Fixed(0x56, "NumpadSubtract", 0x4A, Char('-', 0x4A), Char('-', 0x4A), Extended(0x8E),
          Extended(0x4A)),
    Fixed(0x57, "NumpadAdd", 0x4E, Char('+', 0x4E), Char('+', 0x4E), Extended(0x90),
          Extended(0x4E)),
    Fixed(0x58, "NumpadEnter", 0x1C, Char(0x0D, 0x1C), Char(0x0D, 0x1C), Char(0x0A, 0x1C),
          Extended(0xA6)),
    Pad(0x59, "Numpad1", 0x4F, Extended(0x4F), '1', Extended(0x75)),
    Pad(0x5A, "Numpad2", 0x50, Extended(0x50), '2', Extended(0x91)),
    Pad(0x5B, "Numpad3", 0x51, Extended(0x51), '3', Extended(0x76)),
    Pad(0x5C, "Numpad4", 0x4B, Extended(0x4B), '4', Extended(0x73)),
    // The keypad's 5 has no cursor function.
    Pad(0x5D, "Numpad5", 0x4C, None, '5', Extended(0x8F)),
    Pad(0x5E, "Numpad6", 0x4D, Extended(0x4D), '6', Extended(0x74)),
    Pad(0x5F, "Numpad7", 0x47, Extended(0x47), '7', Extended(0x77)),
    Pad(0x60, "Numpad8", 0x48, Extended(0x48), '8', Extended(0x8D)),
    Pad(0x61, "Numpad9", 0x49, Extended(0x49), '9', Extended(0x84)),
    Pad(0x62, "Numpad0", 0x52, Extended(0x52), '0', Extended(0x92)),
    Pad(0x63, "NumpadDecimal", 0x53, Extended(0x53), '.', Extended(0x93)),
    // The ISO keyboard's extra key left of Z.
    Typing(0x64, "IntlBackslash", 0x56, '\\', '|'),
};

// The usages of the named keys, in the table's order.
constexpr auto Named = [] {
  // The array's size has to be a constant, so the named rows are counted first. Both loops must
  // use the same test, or the second would write past the end or leave zero usages behind.
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const KeyRow& k : Keys) n += k.name.empty() ? 0 : 1;
    return n;
  }();
  std::array<KeyUsage, count> named{};
  std::size_t i = 0;
  for (const KeyRow& k : Keys) {
    if (!k.name.empty()) named[i++] = k.usage;
  }
  return named;
}();

// Null for a usage without a row, which includes 0, the value the lookups return for "not found".
const KeyRow* FindUsage(KeyUsage usage) {
  for (const KeyRow& k : Keys) {
    if (k.usage == usage) return &k;
  }
  return nullptr;
}

// Splits a table word again: 0D1Ch gives character 0Dh and scan code 1Ch. None has to be caught
// first, or it would come out as character and scan code FFh.
KeyPress FromWord(uint16_t word) {
  if (word == None) return {};
  return {PressResult::Entry,
          KeyStroke{static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)}};
}

KeyPress Stroke(uint8_t character, uint8_t scan) {
  return {PressResult::Entry, KeyStroke{character, scan}};
}

// ASCII letters only; an accented or Cyrillic letter does not count, and CtrlTyping depends on
// that for its fallback.
bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Ctrl with a key that types: a letter's control character, or the few the
// BIOS makes from other keys, by the key's place.
KeyPress CtrlTyping(const KeyRow& key, char32_t layoutLetter) {
  // The layout's letter goes before the key's place: where the US Q key types 'a', Ctrl gives 01h,
  // but still with that key's scan code 10h.
  char32_t letter = layoutLetter;
  // A layout without Latin letters on the key: the letter of the key's place.
  if (!IsLetter(letter) && IsLetter(static_cast<unsigned char>(key.usPlain)) &&
      (letter == 0 || letter > 0x7F)) {
    // A Cyrillic letter on the C key, or 0 for no letter at all, thus gives Ctrl-C. An ASCII sign
    // in a letter's place, such as a comma, is left alone and makes no control character.
    letter = static_cast<unsigned char>(key.usPlain);
  }
  // Setting bit 20h folds upper case into lower, so 'C' and 'c' both give 63h - 61h + 1 = 3.
  if (IsLetter(letter)) return Stroke(static_cast<uint8_t>((letter | 0x20) - 'a' + 1), key.scan);
  // Shift is not consulted here, so Ctrl with 2 and Ctrl with @ make the same entry.
  switch (key.usage) {
    case 0x1F:  // 2
      return Stroke(0x00, key.scan);
    case 0x23:  // 6
      return Stroke(0x1E, key.scan);
    case 0x2D:  // -
      return Stroke(0x1F, key.scan);
    case 0x2F:  // [
      return Stroke(0x1B, key.scan);
    case 0x30:  // ]
      return Stroke(0x1D, key.scan);
    case 0x31:  // backslash, and the ISO key in its place
    case 0x32:
      return Stroke(0x1C, key.scan);
    case 0x2C:  // space
      return Stroke(0x20, key.scan);
    default:
      return {};
  }
}

// Alt with a key that types: 0 and the key's scan code; the top row's digits,
// - and = have codes of their own (78h-83h), and Alt with space is a space.
KeyPress AltTyping(const KeyRow& key) {
  if (key.usage == 0x2C) return Stroke(0x20, key.scan);
  if (key.usage >= 0x1E && key.usage <= 0x27) {
    // The usages follow the key row, 1 first and 0 last, so 1 gives 78h and 0 gives 78h + 9 = 81h.
    return Stroke(0x00, static_cast<uint8_t>(0x78 + (key.usage - 0x1E)));
  }
  if (key.usage == 0x2D) return Stroke(0x00, 0x82);
  if (key.usage == 0x2E) return Stroke(0x00, 0x83);
  return Stroke(0x00, key.scan);
}

}  // namespace

// The code page 437 byte of a Unicode character. 0 means there is none, so control characters, 7Fh
// included, also give 0.
uint8_t Cp437Of(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<uint8_t>(character);
  if (character < 0xA0) return 0;
  for (std::size_t i = 0; i < Cp437Upper.size(); ++i) {
    // The table begins at code 80h, so index 2 stands for 82h.
    if (Cp437Upper[i] == character) return static_cast<uint8_t>(0x80 + i);
  }
  return 0;
}

KeyPress PressKey(KeyUsage usage, const KeyModifiers& m, char32_t layoutLetter) {
  const KeyRow* key = FindUsage(usage);
  if (key == nullptr) return {};
  // Some hosts report AltGr as Ctrl and Alt together, so altGr lifts this block; Ctrl and Alt held
  // as such give no entry.
  const bool system = m.ctrl && m.alt && !m.altGr;
  switch (key->kind) {
    case Kind::Fixed:
      if (system) return {};
      // Ctrl is tested before Alt and Alt before Shift, so with several held the first of them
      // decides: Ctrl-Shift-Tab gives the Ctrl entry.
      if (m.ctrl) return FromWord(key->ctrl);
      if (m.alt) return FromWord(key->alt);
      return FromWord(m.shift ? key->shifted : key->plain);
    case Kind::Pad:
      if (system) return {};
      if (m.ctrl) return FromWord(key->ctrl);
      // FIXME: Alt with keypad digits, which a PC turns into the character of
      // that number when Alt is let go, gives nothing yet.
      if (m.alt) return {};
      // The digit needs exactly one of Num Lock and Shift. With both, or with neither, the 7 key
      // gives Home's entry.
      if (m.numLock != m.shift) return Stroke(static_cast<uint8_t>(key->usPlain), key->scan);
      // The keypad's 5 has None here and so gives nothing.
      return FromWord(key->plain);
    case Kind::Typing:
      // This has to come before the Ctrl and Alt tests, or a character typed with AltGr would turn
      // into a control or Alt entry.
      if (m.altGr) return {PressResult::Text, {}};
      if (system) return {};
      if (m.ctrl) return CtrlTyping(*key, layoutLetter);
      if (m.alt) return AltTyping(*key);
      return {PressResult::Text, {}};
  }
  return {};
}

// Pairs a character that is already known with the scan code of the key that typed it. A listed
// usage keeps its own scan code, even where a US keyboard has the character on another key.
std::optional<KeyStroke> TypedEntry(char32_t character, KeyUsage usage) {
  const uint8_t code = Cp437Of(character);
  if (code == 0) return std::nullopt;
  const KeyRow* key = FindUsage(usage);
  if (key == nullptr && character < 0x80) {
    bool shift = false;
    // This is reached for an unlisted usage and an ASCII character. Above 7Fh no US key is sought,
    // so é with usage 0 gets code 82h and scan code 0.
    if (UsKeyOfCharacter(static_cast<char>(character), usage, shift)) key = FindUsage(usage);
  }
  return KeyStroke{code, key != nullptr ? key->scan : uint8_t{0}};
}

// Writes usage and shift only when it returns true. The backslash is in three rows, and the first
// of them, 31h, is the answer.
bool UsKeyOfCharacter(char character, KeyUsage& usage, bool& shift) {
  if (character == 0) return false;
  for (const KeyRow& k : Keys) {
    if (k.kind != Kind::Typing) continue;
    if (k.usPlain == character || k.usShifted == character) {
      usage = k.usage;
      // Space stands in both columns; comparing with the plain one makes it a key without Shift.
      shift = k.usPlain != character;
      return true;
    }
  }
  return false;
}

KeyUsage UsageOfCode(std::string_view code) {
  // KeyC gives 04h + 2 = 06h. The comparison is exact, so "keyc" is not found.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<KeyUsage>(0x04 + (code[3] - 'A'));
  }
  // The letter rows have an empty code, so an empty argument would otherwise match the first of
  // them and come back as the A key.
  if (code.empty()) return 0;
  for (const KeyRow& k : Keys) {
    if (k.code == code) return k.usage;
  }
  return 0;
}

// Not a full inverse of UsageOfCode: 31h and 32h both give "Backslash", which leads back to 31h.
// An unlisted usage gives an empty view.
std::string_view CodeOfUsage(KeyUsage usage) {
  constexpr std::string_view letters[] = {"KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG",
                                          "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM", "KeyN",
                                          "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU",
                                          "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ"};
  if (usage >= 0x04 && usage <= 0x1D) return letters[usage - 0x04];
  const KeyRow* key = FindUsage(usage);
  return key != nullptr ? key->code : std::string_view{};
}

char UsCharacterOf(KeyUsage usage, bool shifted) {
  const KeyRow* key = FindUsage(usage);
  if (key == nullptr || key->kind != Kind::Typing) return 0;
  return shifted ? key->usShifted : key->usPlain;
}

// Empty both for an unlisted usage and for a key without a runner name, so the two cannot be told
// apart.
std::string_view NameOfUsage(KeyUsage usage) {
  const KeyRow* key = FindUsage(usage);
  return key != nullptr ? key->name : std::string_view{};
}

KeyUsage UsageOfName(std::string_view name) {
  for (const KeyRow& k : Keys) {
    // Case is ignored. The test for an empty name keeps an empty argument from matching a key that
    // has none.
    if (!k.name.empty() && SameName(k.name, name)) return k.usage;
  }
  return 0;
}

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const KeyUsage> NamedUsages() {
  return Named;
}
