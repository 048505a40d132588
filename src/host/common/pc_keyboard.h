// The PC keyboard: what each physical key puts into the BIOS keyboard buffer,
// written once for every front end.
//
// A physical key is named by its USB HID usage (keyboard page). SDL's
// scancodes are these usages, and the browser's KeyboardEvent.code names map
// onto them one to one, so the window and the page look keys up in the same
// table; the runner's key names come from it too (keynames.h).
//
// An entry is the pair the keyboard interrupt stores: the character (0 for an
// extended key) and the scan code of the key's place. The keyboard BIOS gives
// it by these rules:
// - Editing, cursor and function keys, Enter, Escape and the keypad give fixed
//   entries, one each for plain, Shift, Ctrl and Alt. The keys an enhanced
//   keyboard doubles (the grey cursor block, the keypad's Enter and /) give the
//   entries of the keys they double, as the standard read function hands them
//   on; the combinations only an enhanced keyboard has (F11, F12, Alt with the
//   keypad's Enter) keep their own extended codes.
// - Keys that type characters take the character from the host's layout, so
//   Shift levels, AltGr and dead keys give what the key shows. A character that
//   code page 437 lacks is dropped, as a field drops what it does not accept.
// - Ctrl with a letter gives the letter's control character (the letter the
//   layout puts on the key); Alt gives 0 and the key's own scan code (the top
//   row's digits, - and = have extended codes of their own). Ctrl and Alt
//   together, without AltGr, belong to the system and give nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/common/keynames.h"

// A USB HID usage of the keyboard page; 0 when the key is not known.
using KeyUsage = uint16_t;

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGr = false;  // the layout's third level, not Alt
  bool numLock = false;
};

enum class PressResult : uint8_t {
  Nothing,  // the BIOS stores nothing for this key
  Entry,    // the entry below; any text the host makes for the press is not wanted
  Text,     // the entry comes from the character the host's layout makes (TypedEntry)
};

struct KeyPress {
  PressResult result = PressResult::Nothing;
  KeyStroke entry;
};

// What a key press gives before its text. `layoutLetter` is the character the
// host's layout puts on the key without modifiers (SDL's keycode, the page's
// key), which Ctrl makes a control character of when it is a letter; 0 when
// unknown.
KeyPress PressKey(KeyUsage usage, const KeyModifiers& modifiers, char32_t layoutLetter);

// The entry for a character the host's layout typed on key `usage`: the
// character in code page 437 and the key's scan code. With no key known
// (usage 0), the scan code of the key that types it on a US keyboard. Null
// when code page 437 has no such character.
std::optional<KeyStroke> TypedEntry(char32_t character, KeyUsage usage);

// The character of code page 437 for a Unicode character, 0 when it has none
// (controls included).
uint8_t Cp437Of(char32_t character);

// KeyboardEvent.code to the usage, 0 for a name the table does not know; and
// back, "" for a usage without a name.
KeyUsage UsageOfCode(std::string_view code);
std::string_view CodeOfUsage(KeyUsage usage);

// The key and Shift state that types a printable ASCII character on a US
// keyboard; false when no key does.
bool UsKeyOfCharacter(char character, KeyUsage& usage, bool& shift);
// What key `usage` types on a US keyboard, plain or shifted; 0 for a key
// that types nothing.
char UsCharacterOf(KeyUsage usage, bool shifted);

// The name of a key without a character of its own (Tab, Enter, Left, F1 ...,
// as the runner's scripts write them) and back; "" and 0 when there is none.
std::string_view NameOfUsage(KeyUsage usage);
KeyUsage UsageOfName(std::string_view name);

// The usages of the keys that have a name, in the table's order.
std::span<const KeyUsage> NamedUsages();
