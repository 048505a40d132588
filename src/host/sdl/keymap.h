// Host keys to the entries a PC keyboard puts into the BIOS buffer.
//
// The scan code follows the key's place on the keyboard (the host's
// scancode), the character follows the host's layout (the host's keycode),
// with Shift giving the shifted characters of the usual PC layout. Ctrl and
// Alt combinations give what the PC's keyboard BIOS gives: Ctrl-letter the
// control character, Alt-letter 0 and the letter's scan code; combinations
// the BIOS has no entry for give nothing.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <optional>

#include "host/common/keynames.h"

// The BIOS buffer entry a key gives, as the runner's scripts name them.
using BiosKey = KeyStroke;

// `modifiers` is the host's modifier state (SDL_Keymod bits) at the key press.
std::optional<BiosKey> MapHostKey(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers);
