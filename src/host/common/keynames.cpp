/*
 * Translates between key names and BIOS buffer entries in both directions. KeyByName strips the
 * modifier prefixes, finds the key's usage and lets PressKey make the entry; NameOfKey goes the
 * other way by pressing candidate keys until one gives the wanted entry. Both therefore rest on
 * the same key table.
 */
#include "host/common/keynames.h"

#include <array>
#include <cctype>

#include "host/common/pc_keyboard.h"

namespace {

struct Prefix {
  std::string_view text;
  bool KeyModifiers::*flag;
};

constexpr std::array<Prefix, 3> Prefixes = {{
    {"Shift-", &KeyModifiers::shift},
    {"Ctrl-", &KeyModifiers::ctrl},
    {"Alt-", &KeyModifiers::alt},
}};

// Takes the modifier prefixes off the front of `name`.
KeyModifiers TakePrefixes(std::string_view& name) {
  KeyModifiers modifiers;
  // Each round tries the three prefixes again, so their order is free: Alt-Shift-Tab loses Alt- in
  // the first round and Shift- in the second. A prefix goes only if something follows it, so
  // "Ctrl--" leaves the minus key.
  for (bool found = true; found && name.size() > 1;) {
    found = false;
    for (const Prefix& p : Prefixes) {
      if (name.size() > p.text.size() && SameName(name.substr(0, p.text.size()), p.text)) {
        modifiers.*p.flag = true;
        name.remove_prefix(p.text.size());
        found = true;
      }
    }
  }
  return modifiers;
}

bool AnyModifier(const KeyModifiers& m) {
  return m.shift || m.ctrl || m.alt;
}

// A key with modifiers: only an entry the modifiers make counts; a key that
// would type its character anyway is not written with modifiers.
bool Pressed(KeyUsage usage, const KeyModifiers& modifiers, char32_t letter, KeyStroke& key) {
  const KeyPress press = PressKey(usage, modifiers, letter);
  if (press.result != PressResult::Entry) return false;
  key = press.entry;
  return true;
}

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
  // Usage 0 makes TypedEntry look for the US key itself: 'A' gives character 41h with scan code
  // 1Eh.
  const auto entry = TypedEntry(static_cast<unsigned char>(c), 0);
  return entry ? *entry : KeyStroke{static_cast<uint8_t>(c), 0};
}

bool KeyByName(std::string_view name, KeyStroke& key) {
  if (name.size() == 1 && PrintableKey(name[0])) {
    key = KeyForCharacter(name[0]);
    return true;
  }
  if (SameName(name, "Space")) {
    key = KeyForCharacter(' ');
    return true;
  }
  KeyModifiers modifiers = TakePrefixes(name);
  if (!AnyModifier(modifiers)) {
    const KeyUsage usage = UsageOfName(name);
    return usage != 0 && Pressed(usage, modifiers, 0, key);
  }
  if (SameName(name, "Space")) name = " ";
  if (name.size() == 1 && PrintableKey(name[0])) {
    KeyUsage usage = 0;
    bool shift = false;
    if (!UsKeyOfCharacter(name[0], usage, shift)) return false;
    // Shift needed by the character joins the Shift named: Ctrl-^ becomes Ctrl and Shift with the
    // 6 key.
    modifiers.shift = modifiers.shift || shift;
    const char32_t letter = static_cast<unsigned char>(UsCharacterOf(usage, false));
    return Pressed(usage, modifiers, letter, key);
  }
  const KeyUsage usage = UsageOfName(name);
  return usage != 0 && Pressed(usage, modifiers, 0, key);
}

std::string NameOfKey(KeyStroke key) {
  // Ctrl and Alt with the space bar make this same entry, so they are written as Space too.
  if (key == KeyForCharacter(' ')) return "Space";
  constexpr std::array<std::string_view, 4> prefixes = {"", "Shift-", "Ctrl-", "Alt-"};
  const auto modifiersOf = [](std::size_t i) {
    KeyModifiers m;
    m.shift = i == 1;
    m.ctrl = i == 2;
    m.alt = i == 3;
    return m;
  };
  for (const KeyUsage usage : NamedUsages()) {
    // The plain key is tried first, so Home and Shift-Home, which share an entry, are both named
    // Home.
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
      KeyStroke named;
      if (Pressed(usage, modifiersOf(i), 0, named) && named == key) {
        return std::string(prefixes[i]) + std::string(NameOfUsage(usage));
      }
    }
  }
  // Ctrl and Alt with the keys that type: named by the US key's character.
  for (KeyUsage usage = 0x04; usage <= 0x38; ++usage) {
    const char plain = UsCharacterOf(usage, false);
    if (plain == 0) continue;
    // Shift alone with a typing key makes text and no entry, so the search begins at Ctrl-.
    for (std::size_t i = 2; i < prefixes.size(); ++i) {
      KeyStroke named;
      if (Pressed(usage, modifiersOf(i), static_cast<unsigned char>(plain), named) &&
          named == key) {
        return std::string(prefixes[i]) + (plain == ' ' ? std::string("Space") : std::string(1, plain));
      }
    }
  }
  return {};
}
