// The keys of a runner script by name, as a PC keyboard puts them into the
// BIOS buffer: the script parser reads these names and the window's session
// recorder writes them, so a recorded key replays as the same entry.
#pragma once

#include <cstdint>
#include <string_view>

struct KeyStroke {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

bool PrintableKey(char c);

// Whether two names are the same, letters compared without regard to case.
bool SameName(std::string_view a, std::string_view b);

// The entry a keyboard gives for a printable character (0x20..0x7E).
KeyStroke KeyForCharacter(char c);

// The BIOS buffer entry of a key name (a printable character, or Tab,
// Shift-Tab, Enter, Backspace, Delete, Home, End, Left, Right, Up, Down,
// Escape, Space; case does not matter); false for an unknown name.
bool KeyByName(std::string_view name, KeyStroke& key);

// The name of a key that is not a printable character (Space included), or
// null when the entry has none.
const char* NameOfKey(KeyStroke key);
