// Browser keys as a PC keyboard gives them to the BIOS buffer, by the PC
// keyboard's table (host/common/pc_keyboard.h).
//
// The page hands over each keydown as the browser reports it: the produced
// key (`key`, a character or a name such as "Tab", "ArrowLeft" or "Dead"),
// the physical key (`code`, such as "KeyA"), and the modifiers. Keys without
// characters and Ctrl and Alt combinations give the table's entry for the
// physical key; a key that types gives the character the browser made of it
// (the layout's, with Shift, AltGr and dead keys applied) with the key's scan
// code. Keys a PC keyboard gives nothing for (a modifier alone, a dead key, a
// character code page 437 lacks) have no pair, and the page lets the browser
// have them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/common/keynames.h"

using PcKey = KeyStroke;

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key
  std::string_view code;  // KeyboardEvent.code; "" when unknown (a soft keyboard's key)
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGr = false;  // getModifierState("AltGraph")
};

std::optional<PcKey> PcKeyFor(const BrowserKey& k);
