// The keys of a runner script by name, as a PC keyboard puts them into the
// BIOS buffer: the script parser reads these names and the window's session
// recorder writes them, so a recorded key replays as the same entry. The
// names and their entries come from the PC keyboard's table (pc_keyboard.h),
// on a US layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct KeyStroke {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

bool PrintableKey(char c);

// Whether two names are the same, letters compared without regard to case.
bool SameName(std::string_view a, std::string_view b);

// The entry a US keyboard gives for a printable character (0x20..0x7E).
KeyStroke KeyForCharacter(char c);

// The BIOS buffer entry of a key name; false for an unknown name. A name is a
// printable character, Space, or a key without a character (Tab, Enter,
// Backspace, Escape, Insert, Delete, Home, End, PageUp, PageDown, Left,
// Right, Up, Down, F1 to F12), after any of the prefixes Shift-, Ctrl- and
// Alt- (Shift-Tab, Ctrl-Left, Alt-F4, Ctrl-a, Alt-x). Case does not matter
// in a name, only in a lone character.
bool KeyByName(std::string_view name, KeyStroke& key);

// The name of an entry that is not a printable character (Space included),
// or "" when no name gives it.
std::string NameOfKey(KeyStroke key);
