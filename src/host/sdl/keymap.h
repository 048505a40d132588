// The window's keys into the entries a PC keyboard puts into the BIOS buffer,
// by the PC keyboard's table (host/common/pc_keyboard.h).
//
// SDL reports a key press (the physical key, the layout's unshifted
// character, the modifiers) and then, for a key that types, the text the
// host's layout made of it. Keys without characters, Ctrl and Alt
// combinations and the keypad give their entry at the press, and the text
// that follows is not wanted. A key that types waits for its text, which
// gives the character with the key's scan code; so Shift levels, AltGr and
// dead keys give what the layout shows.
//
// SDL tells the right Alt key and AltGr apart only by what they make: right
// Alt with a key whose text is the key's own character is Alt, anything else
// the layout's third level.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/common/keynames.h"
#include "host/common/pc_keyboard.h"

// The BIOS buffer entry a key gives, as the runner's scripts name them.
using BiosKey = KeyStroke;

// `modifiers` is the host's modifier state (SDL_Keymod bits) at the key press.
KeyModifiers ModifiersOfHost(uint16_t modifiers);

// A key press: its entry, when it gives one at once.
std::optional<BiosKey> HostKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers);

// The text the layout made: an entry for each character code page 437 has.
std::vector<BiosKey> HostText(std::string_view utf8);

// After a round of host events: a press that is still waiting for text and
// will get none (right Alt with a key on a layout without AltGr gives Alt's
// entry; a dead key gives nothing).
std::optional<BiosKey> HostKeysQuiet();

// Power-on: no press waiting.
void ResetHostKeys();
