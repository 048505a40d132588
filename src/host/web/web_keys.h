// Browser keys as a PC keyboard gives them to the BIOS buffer.
//
// The page hands over each keydown as the browser reports it: the produced
// key (`key`, a character or a name such as "Tab" or "ArrowLeft"), the
// physical key (`code`, such as "KeyA"), and the modifiers. The result is the
// (character, scan code) pair the keyboard interrupt would have put into the
// buffer: a character with the scan code of its key, or 0 and the scan code
// of an extended key. Keys a PC keyboard gives nothing for (a modifier alone,
// a character outside ASCII) have no pair, and the page lets the browser have
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct PcKey {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  bool operator==(const PcKey&) const = default;
};

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key
  std::string_view code;  // KeyboardEvent.code
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

std::optional<PcKey> PcKeyFor(const BrowserKey& k);
