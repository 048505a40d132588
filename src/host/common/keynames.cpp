#include "host/common/keynames.h"

#include <array>
#include <cctype>

namespace {

// The keyboard's scan codes of the printable characters, shifted or not, on
// the usual layout.
constexpr std::array<uint8_t, 128> ScanCodes = [] {
  std::array<uint8_t, 128> t{};
  const auto row = [&t](const char* plain, const char* shifted, uint8_t first) {
    for (std::size_t i = 0; plain[i] != 0; ++i) {
      t[static_cast<uint8_t>(plain[i])] = static_cast<uint8_t>(first + i);
      t[static_cast<uint8_t>(shifted[i])] = static_cast<uint8_t>(first + i);
    }
  };
  row("1234567890-=", "!@#$%^&*()_+", 0x02);
  row("qwertyuiop[]", "QWERTYUIOP{}", 0x10);
  row("asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E);
  row("\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B);
  t[' '] = 0x39;
  return t;
}();

struct NamedKey {
  const char* name;
  KeyStroke key;
};

constexpr std::array<NamedKey, 13> NamedKeys = {{
    {"Tab", {0x09, 0x0F}},
    {"Shift-Tab", {0x00, 0x0F}},
    {"Enter", {0x0D, 0x1C}},
    {"Backspace", {0x08, 0x0E}},
    {"Delete", {0x00, 0x53}},
    {"Home", {0x00, 0x47}},
    {"End", {0x00, 0x4F}},
    {"Left", {0x00, 0x4B}},
    {"Right", {0x00, 0x4D}},
    {"Up", {0x00, 0x48}},
    {"Down", {0x00, 0x50}},
    {"Escape", {0x1B, 0x01}},
    {"Space", {0x20, 0x39}},
}};

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool PrintableKey(char c) {
  return c >= 0x20 && c <= 0x7E;
}

KeyStroke KeyForCharacter(char c) {
  const auto code = static_cast<uint8_t>(c);
  return KeyStroke{code, code < ScanCodes.size() ? ScanCodes[code] : uint8_t{0}};
}

bool KeyByName(std::string_view name, KeyStroke& key) {
  if (name.size() == 1 && PrintableKey(name[0])) {
    key = KeyForCharacter(name[0]);
    return true;
  }
  for (const NamedKey& named : NamedKeys) {
    if (SameName(name, named.name)) {
      key = named.key;
      return true;
    }
  }
  return false;
}

const char* NameOfKey(KeyStroke key) {
  for (const NamedKey& named : NamedKeys) {
    if (named.key == key) return named.name;
  }
  return nullptr;
}
