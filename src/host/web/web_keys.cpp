#include "host/web/web_keys.h"

#include <array>

namespace {

// Scan codes of the physical keys that produce characters.
struct CodeScan {
  std::string_view code;
  uint8_t scan;
};

constexpr std::array<CodeScan, 70> CodeScans{{
    {"Escape", 0x01},         {"Digit1", 0x02},       {"Digit2", 0x03},
    {"Digit3", 0x04},         {"Digit4", 0x05},       {"Digit5", 0x06},
    {"Digit6", 0x07},         {"Digit7", 0x08},       {"Digit8", 0x09},
    {"Digit9", 0x0A},         {"Digit0", 0x0B},       {"Minus", 0x0C},
    {"Equal", 0x0D},          {"Backspace", 0x0E},    {"Tab", 0x0F},
    {"KeyQ", 0x10},           {"KeyW", 0x11},         {"KeyE", 0x12},
    {"KeyR", 0x13},           {"KeyT", 0x14},         {"KeyY", 0x15},
    {"KeyU", 0x16},           {"KeyI", 0x17},         {"KeyO", 0x18},
    {"KeyP", 0x19},           {"BracketLeft", 0x1A},  {"BracketRight", 0x1B},
    {"Enter", 0x1C},          {"KeyA", 0x1E},         {"KeyS", 0x1F},
    {"KeyD", 0x20},           {"KeyF", 0x21},         {"KeyG", 0x22},
    {"KeyH", 0x23},           {"KeyJ", 0x24},         {"KeyK", 0x25},
    {"KeyL", 0x26},           {"Semicolon", 0x27},    {"Quote", 0x28},
    {"Backquote", 0x29},      {"Backslash", 0x2B},    {"KeyZ", 0x2C},
    {"KeyX", 0x2D},           {"KeyC", 0x2E},         {"KeyV", 0x2F},
    {"KeyB", 0x30},           {"KeyN", 0x31},         {"KeyM", 0x32},
    {"Comma", 0x33},          {"Period", 0x34},       {"Slash", 0x35},
    {"NumpadMultiply", 0x37}, {"Space", 0x39},        {"Numpad7", 0x47},
    {"Numpad8", 0x48},        {"Numpad9", 0x49},      {"NumpadSubtract", 0x4A},
    {"Numpad4", 0x4B},        {"Numpad5", 0x4C},      {"Numpad6", 0x4D},
    {"NumpadAdd", 0x4E},      {"Numpad1", 0x4F},      {"Numpad2", 0x50},
    {"Numpad3", 0x51},        {"Numpad0", 0x52},      {"NumpadDecimal", 0x53},
    {"IntlBackslash", 0x56},  {"NumpadDivide", 0x35}, {"NumpadEnter", 0x1C},
    {"NumpadEqual", 0x0D},
}};

// Where a character sits on a US keyboard, for a character whose physical key
// the browser did not name.
constexpr std::string_view UsPlain = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";
constexpr std::string_view UsShifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>?";
constexpr std::array<uint8_t, 47> UsScans{
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x10, 0x11, 0x12, 0x13,
    0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
    0x26, 0x27, 0x28, 0x29, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35,
};

uint8_t ScanOfCode(std::string_view code) {
  for (const auto& c : CodeScans) {
    if (c.code == code) return c.scan;
  }
  return 0;
}

uint8_t ScanOfCharacter(char ch) {
  if (ch == ' ') return 0x39;
  for (std::size_t i = 0; i < UsScans.size(); ++i) {
    if (UsPlain[i] == ch || UsShifted[i] == ch) return UsScans[i];
  }
  return 0;
}

// Keys that give a fixed pair for each modifier; 0xFFFF where the BIOS gives
// nothing. Each entry is (character << 8 | scan code).
struct NamedKey {
  std::string_view key;
  uint16_t plain, shifted, ctrl, alt;
};

constexpr uint16_t None = 0xFFFF;

constexpr std::array<NamedKey, 25> NamedKeys{{
    {"Tab", 0x090F, 0x000F, 0x0094, 0x00A5},       {"Enter", 0x0D1C, 0x0D1C, 0x0A1C, 0x001C},
    {"Backspace", 0x080E, 0x080E, 0x7F0E, 0x000E}, {"Escape", 0x1B01, 0x1B01, 0x1B01, 0x0001},
    {"Home", 0x0047, 0x0047, 0x0077, 0x0097},      {"End", 0x004F, 0x004F, 0x0075, 0x009F},
    {"ArrowLeft", 0x004B, 0x004B, 0x0073, 0x009B}, {"ArrowRight", 0x004D, 0x004D, 0x0074, 0x009D},
    {"ArrowUp", 0x0048, 0x0048, 0x008D, 0x0098},   {"ArrowDown", 0x0050, 0x0050, 0x0091, 0x00A0},
    {"Delete", 0x0053, 0x0053, 0x0093, 0x00A3},    {"PageUp", 0x0049, 0x0049, 0x0084, 0x0099},
    {"PageDown", 0x0051, 0x0051, 0x0076, 0x00A1},  {"Insert", 0x0052, 0x0052, 0x0092, 0x00A2},
    {"F1", 0x003B, 0x0054, 0x005E, 0x0068},        {"F2", 0x003C, 0x0055, 0x005F, 0x0069},
    {"F3", 0x003D, 0x0056, 0x0060, 0x006A},        {"F4", 0x003E, 0x0057, 0x0061, 0x006B},
    {"F5", 0x003F, 0x0058, 0x0062, 0x006C},        {"F6", 0x0040, 0x0059, 0x0063, 0x006D},
    {"F7", 0x0041, 0x005A, 0x0064, 0x006E},        {"F8", 0x0042, 0x005B, 0x0065, 0x006F},
    {"F9", 0x0043, 0x005C, 0x0066, 0x0070},        {"F10", 0x0044, 0x005D, 0x0067, 0x0071},
    {"F11", 0x0085, 0x0087, 0x0089, 0x008B},
}};

constexpr NamedKey F12{"F12", 0x0086, 0x0088, 0x008A, 0x008C};

std::optional<PcKey> FromWord(uint16_t w) {
  if (w == None) return std::nullopt;
  return PcKey{static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w & 0xFF)};
}

std::optional<PcKey> Named(const BrowserKey& k, const NamedKey& n) {
  if (k.alt) return FromWord(n.alt);
  if (k.ctrl) return FromWord(n.ctrl);
  if (k.shift) return FromWord(n.shifted);
  return FromWord(n.plain);
}

// Ctrl with a key other than a letter: the few control characters a PC
// keyboard makes from punctuation.
std::optional<PcKey> CtrlPunctuation(std::string_view code, uint8_t scan) {
  if (code == "BracketLeft") return PcKey{0x1B, scan};
  if (code == "Backslash") return PcKey{0x1C, scan};
  if (code == "BracketRight") return PcKey{0x1D, scan};
  if (code == "Digit6") return PcKey{0x1E, scan};
  if (code == "Minus") return PcKey{0x1F, scan};
  if (code == "Digit2") return PcKey{0x00, scan};
  if (code == "Space") return PcKey{0x20, scan};
  return std::nullopt;
}

// Alt with a key of the top row: the BIOS numbers these 78h-83h.
std::optional<PcKey> AltTopRow(std::string_view code) {
  constexpr std::string_view Row = "1234567890";
  if (code.size() == 6 && code.substr(0, 5) == "Digit") {
    auto i = Row.find(code[5]);
    return PcKey{0, static_cast<uint8_t>(0x78 + i)};
  }
  if (code == "Minus") return PcKey{0, 0x82};
  if (code == "Equal") return PcKey{0, 0x83};
  return std::nullopt;
}

}  // namespace

std::optional<PcKey> PcKeyFor(const BrowserKey& k) {
  // AltGr arrives as Ctrl and Alt together and makes a character of its own.
  const bool altGr = k.ctrl && k.alt;
  const bool printable = k.key.size() == 1 && k.key[0] >= 0x20 && k.key[0] < 0x7F;

  for (const auto& n : NamedKeys) {
    if (n.key == k.key) return Named(k, n);
  }
  if (k.key == F12.key) return Named(k, F12);
  if (!printable) return std::nullopt;

  const char ch = k.key[0];
  uint8_t scan = ScanOfCode(k.code);
  if (scan == 0) scan = ScanOfCharacter(ch);
  const bool letterKey = k.code.size() == 4 && k.code.substr(0, 3) == "Key";

  if (altGr) return PcKey{static_cast<uint8_t>(ch), scan};
  if (k.ctrl) {
    if (letterKey) return PcKey{static_cast<uint8_t>(k.code[3] - 'A' + 1), scan};
    return CtrlPunctuation(k.code, scan);
  }
  if (k.alt) {
    if (letterKey) return PcKey{0, scan};
    if (k.code == "Space") return PcKey{0x20, scan};
    return AltTopRow(k.code);
  }
  return PcKey{static_cast<uint8_t>(ch), scan};
}
