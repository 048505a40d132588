// One table of key presses on US, German and French layouts with the BIOS
// entry a PC keyboard gives for each. The window's key mapping, the page's
// and the runner's key names are each run against it, so they cannot drift
// apart.
#pragma once

#include <cstdint>
#include <optional>

#include "host/common/keynames.h"
#include "host/common/pc_keyboard.h"

namespace keycases {

// Modifier bits of a case.
constexpr uint8_t Shift = 1, Ctrl = 2, Alt = 4, AltGr = 8, NumLock = 16;

struct KeyCase {
  const char* layout;  // "us", "de" or "fr"
  KeyUsage usage;      // the physical key
  uint8_t modifiers;
  // What the host reports for the press: the browser's KeyboardEvent.key (a
  // character, or a name such as "Tab" or "Dead"); when it is one
  // character, the window's text as well.
  const char* key;
  // The character the layout puts on the key without modifiers (the
  // window's keycode), 0 for a key without one.
  char32_t letter;
  std::optional<KeyStroke> expected;
  // The runner's name for the same entry (US cases), or null.
  const char* name = nullptr;
};

constexpr std::optional<KeyStroke> Gives(uint8_t character, uint8_t scan) {
  return KeyStroke{character, scan};
}
constexpr std::optional<KeyStroke> Nothing = std::nullopt;

// HID usages of the keys the cases press.
namespace hid {
constexpr KeyUsage A = 0x04, E = 0x08, M = 0x10, Q = 0x14, X = 0x1B, Y = 0x1C, Z = 0x1D;
constexpr KeyUsage D1 = 0x1E, D2 = 0x1F, D3 = 0x20, D6 = 0x23, D7 = 0x24, D8 = 0x25, D9 = 0x26,
                   D0 = 0x27;
constexpr KeyUsage Enter = 0x28, Escape = 0x29, Backspace = 0x2A, Tab = 0x2B, Space = 0x2C;
constexpr KeyUsage Minus = 0x2D, Equal = 0x2E, BracketLeft = 0x2F, NonUsHash = 0x32,
                   Semicolon = 0x33, Quote = 0x34, Backquote = 0x35, Comma = 0x36, Period = 0x37,
                   Slash = 0x38, CapsLock = 0x39;
constexpr KeyUsage F1 = 0x3A, F4 = 0x3D, F10 = 0x43, F11 = 0x44, F12 = 0x45;
constexpr KeyUsage Insert = 0x49, Home = 0x4A, PageUp = 0x4B, Delete = 0x4C, End = 0x4D,
                   PageDown = 0x4E, Right = 0x4F, Left = 0x50, Down = 0x51, Up = 0x52;
constexpr KeyUsage PadDivide = 0x54, PadMultiply = 0x55, PadAdd = 0x57, PadEnter = 0x58,
                   Pad5 = 0x5D, Pad7 = 0x5F;
constexpr KeyUsage IntlBackslash = 0x64, ControlLeft = 0xE0, ShiftLeft = 0xE1;
}  // namespace hid

using namespace hid;

constexpr KeyCase Cases[] = {
    // US: characters with their scan codes; Shift levels.
    {"us", A, 0, "a", 'a', Gives('a', 0x1E), "a"},
    {"us", A, Shift, "A", 'a', Gives('A', 0x1E), "A"},
    {"us", Z, 0, "z", 'z', Gives('z', 0x2C), "z"},
    {"us", D1, 0, "1", '1', Gives('1', 0x02), "1"},
    {"us", D1, Shift, "!", '1', Gives('!', 0x02), "!"},
    {"us", D0, 0, "0", '0', Gives('0', 0x0B), "0"},
    {"us", Slash, Shift, "?", '/', Gives('?', 0x35), "?"},
    {"us", Quote, Shift, "\"", '\'', Gives('"', 0x28), "\""},
    {"us", Space, 0, " ", ' ', Gives(' ', 0x39), "Space"},
    // Keys without characters, and their Shift, Ctrl and Alt entries.
    {"us", Tab, 0, "Tab", 0, Gives(0x09, 0x0F), "Tab"},
    {"us", Tab, Shift, "Tab", 0, Gives(0x00, 0x0F), "Shift-Tab"},
    {"us", Tab, Ctrl, "Tab", 0, Gives(0x00, 0x94), "Ctrl-Tab"},
    {"us", Tab, Alt, "Tab", 0, Gives(0x00, 0xA5), "Alt-Tab"},
    {"us", Enter, 0, "Enter", 0, Gives(0x0D, 0x1C), "Enter"},
    {"us", Enter, Ctrl, "Enter", 0, Gives(0x0A, 0x1C), "Ctrl-Enter"},
    {"us", Enter, Alt, "Enter", 0, Gives(0x00, 0x1C), "Alt-Enter"},
    {"us", PadEnter, 0, "Enter", 0, Gives(0x0D, 0x1C), "Enter"},
    {"us", PadEnter, Ctrl, "Enter", 0, Gives(0x0A, 0x1C), "Ctrl-Enter"},
    // Only an enhanced keyboard has Alt with the keypad's Enter.
    {"us", PadEnter, Alt, "Enter", 0, Gives(0x00, 0xA6)},
    {"us", Backspace, 0, "Backspace", 0, Gives(0x08, 0x0E), "Backspace"},
    {"us", Backspace, Ctrl, "Backspace", 0, Gives(0x7F, 0x0E), "Ctrl-Backspace"},
    {"us", Escape, 0, "Escape", 0, Gives(0x1B, 0x01), "Escape"},
    {"us", Home, 0, "Home", 0, Gives(0x00, 0x47), "Home"},
    {"us", Home, Shift, "Home", 0, Gives(0x00, 0x47), "Home"},
    {"us", End, 0, "End", 0, Gives(0x00, 0x4F), "End"},
    {"us", Left, 0, "ArrowLeft", 0, Gives(0x00, 0x4B), "Left"},
    {"us", Right, 0, "ArrowRight", 0, Gives(0x00, 0x4D), "Right"},
    {"us", Up, 0, "ArrowUp", 0, Gives(0x00, 0x48), "Up"},
    {"us", Down, 0, "ArrowDown", 0, Gives(0x00, 0x50), "Down"},
    {"us", Left, Ctrl, "ArrowLeft", 0, Gives(0x00, 0x73), "Ctrl-Left"},
    {"us", Up, Alt, "ArrowUp", 0, Gives(0x00, 0x98), "Alt-Up"},
    {"us", Delete, 0, "Delete", 0, Gives(0x00, 0x53), "Delete"},
    {"us", Insert, 0, "Insert", 0, Gives(0x00, 0x52), "Insert"},
    {"us", PageUp, 0, "PageUp", 0, Gives(0x00, 0x49), "PageUp"},
    {"us", PageDown, Ctrl, "PageDown", 0, Gives(0x00, 0x76), "Ctrl-PageDown"},
    {"us", F1, 0, "F1", 0, Gives(0x00, 0x3B), "F1"},
    {"us", F1, Shift, "F1", 0, Gives(0x00, 0x54), "Shift-F1"},
    {"us", F10, Ctrl, "F10", 0, Gives(0x00, 0x67), "Ctrl-F10"},
    {"us", F4, Alt, "F4", 0, Gives(0x00, 0x6B), "Alt-F4"},
    {"us", F11, 0, "F11", 0, Gives(0x00, 0x85), "F11"},
    {"us", F12, 0, "F12", 0, Gives(0x00, 0x86), "F12"},
    {"us", F12, Shift, "F12", 0, Gives(0x00, 0x88), "Shift-F12"},
    {"us", F11, Ctrl, "F11", 0, Gives(0x00, 0x89), "Ctrl-F11"},
    {"us", F12, Alt, "F12", 0, Gives(0x00, 0x8C), "Alt-F12"},
    // Ctrl: the control character of a letter, never the letter.
    {"us", A, Ctrl, "a", 'a', Gives(0x01, 0x1E), "Ctrl-a"},
    {"us", Z, Ctrl | Shift, "Z", 'z', Gives(0x1A, 0x2C)},
    {"us", BracketLeft, Ctrl, "[", '[', Gives(0x1B, 0x1A), "Ctrl-["},
    {"us", D2, Ctrl, "2", '2', Gives(0x00, 0x03), "Ctrl-2"},
    {"us", D6, Ctrl, "6", '6', Gives(0x1E, 0x07), "Ctrl-6"},
    {"us", Minus, Ctrl, "-", '-', Gives(0x1F, 0x0C), "Ctrl--"},
    {"us", D1, Ctrl, "1", '1', Nothing},
    {"us", Comma, Ctrl, ",", ',', Nothing},
    // Alt: 0 and the key's scan code; the top row's own codes.
    {"us", X, Alt, "x", 'x', Gives(0x00, 0x2D), "Alt-x"},
    {"us", X, Alt | Shift, "X", 'x', Gives(0x00, 0x2D)},
    {"us", D1, Alt, "1", '1', Gives(0x00, 0x78), "Alt-1"},
    {"us", D0, Alt, "0", '0', Gives(0x00, 0x81), "Alt-0"},
    {"us", Minus, Alt, "-", '-', Gives(0x00, 0x82), "Alt--"},
    {"us", Equal, Alt, "=", '=', Gives(0x00, 0x83), "Alt-="},
    {"us", Comma, Alt, ",", ',', Gives(0x00, 0x33), "Alt-,"},
    {"us", Space, Alt, " ", ' ', Gives(0x20, 0x39)},
    // Ctrl and Alt together are the system's.
    {"us", Delete, Ctrl | Alt, "Delete", 0, Nothing},
    {"us", A, Ctrl | Alt, "a", 'a', Nothing},
    // The keypad: digits with Num Lock (Shift inverts it), cursor keys without.
    {"us", Pad7, NumLock, "7", 0, Gives('7', 0x47)},
    {"us", Pad7, 0, "Home", 0, Gives(0x00, 0x47), "Home"},
    {"us", Pad7, NumLock | Shift, "Home", 0, Gives(0x00, 0x47), "Home"},
    {"us", Pad7, Ctrl, "Home", 0, Gives(0x00, 0x77), "Ctrl-Home"},
    {"us", Pad5, 0, "Clear", 0, Nothing},
    {"us", PadAdd, 0, "+", 0, Gives('+', 0x4E)},
    {"us", PadDivide, 0, "/", 0, Gives('/', 0x35)},
    {"us", PadMultiply, Alt, "*", 0, Gives(0x00, 0x37)},
    // Modifiers alone give nothing.
    {"us", ShiftLeft, Shift, "Shift", 0, Nothing},
    {"us", ControlLeft, Ctrl, "Control", 0, Nothing},
    {"us", CapsLock, 0, "CapsLock", 0, Nothing},

    // German: the layout's characters, the scan codes of the keys' places.
    {"de", D7, Shift, "/", '7', Gives('/', 0x08)},
    {"de", D8, Shift, "(", '8', Gives('(', 0x09)},
    {"de", Period, Shift, ":", '.', Gives(':', 0x34)},
    {"de", Y, 0, "z", 'z', Gives('z', 0x15)},
    {"de", Z, 0, "y", 'y', Gives('y', 0x2C)},
    {"de", Y, Ctrl, "z", 'z', Gives(0x1A, 0x15)},
    {"de", Semicolon, 0, "\xC3\xB6", 0xF6, Gives(0x94, 0x27)},             // o umlaut
    {"de", Semicolon, Shift, "\xC3\x96", 0xF6, Gives(0x99, 0x27)},         // O umlaut
    {"de", Quote, 0, "\xC3\xA4", 0xE4, Gives(0x84, 0x28)},                 // a umlaut
    {"de", Minus, 0, "\xC3\x9F", 0xDF, Gives(0xE1, 0x0C)},                 // sharp s
    {"de", Q, AltGr, "@", 'q', Gives('@', 0x10)},
    {"de", D7, AltGr, "{", '7', Gives('{', 0x08)},
    {"de", E, AltGr, "\xE2\x82\xAC", 'e', Nothing},                        // the euro sign
    {"de", NonUsHash, 0, "#", '#', Gives('#', 0x2B)},
    {"de", IntlBackslash, 0, "<", '<', Gives('<', 0x56)},
    {"de", Backquote, 0, "Dead", 0, Nothing},                              // dead circumflex
    {"de", E, 0, "\xC3\xAA", 'e', Gives(0x88, 0x12)},                      // e circumflex
    {"de", Q, Alt, "q", 'q', Gives(0x00, 0x10)},

    // French: AZERTY, the digits on the Shift level.
    {"fr", D1, 0, "&", '&', Gives('&', 0x02)},
    {"fr", D1, Shift, "1", '&', Gives('1', 0x02)},
    {"fr", D2, 0, "\xC3\xA9", 0xE9, Gives(0x82, 0x03)},                    // e acute
    {"fr", D2, Shift, "2", 0xE9, Gives('2', 0x03)},
    {"fr", D3, Shift, "3", '"', Gives('3', 0x04)},
    {"fr", D7, 0, "\xC3\xA8", 0xE8, Gives(0x8A, 0x08)},                    // e grave
    {"fr", D9, 0, "\xC3\xA7", 0xE7, Gives(0x87, 0x0A)},                    // c cedilla
    {"fr", D0, 0, "\xC3\xA0", 0xE0, Gives(0x85, 0x0B)},                    // a grave
    {"fr", D0, AltGr, "@", 0xE0, Gives('@', 0x0B)},
    {"fr", Q, 0, "a", 'a', Gives('a', 0x10)},
    {"fr", A, 0, "q", 'q', Gives('q', 0x1E)},
    {"fr", Semicolon, 0, "m", 'm', Gives('m', 0x27)},
    {"fr", M, 0, ",", ',', Gives(',', 0x32)},
    // Ctrl with the key that shows A gives Ctrl-A with that key's scan code.
    {"fr", Q, Ctrl, "a", 'a', Gives(0x01, 0x10)},
    {"fr", Semicolon, Ctrl, "m", 'm', Gives(0x0D, 0x27)},
    {"fr", Q, Alt, "a", 'a', Gives(0x00, 0x10)},
    {"fr", BracketLeft, 0, "Dead", 0, Nothing},                            // dead circumflex
    {"fr", E, 0, "\xC3\xAA", 'e', Gives(0x88, 0x12)},                      // e circumflex
};

}  // namespace keycases
