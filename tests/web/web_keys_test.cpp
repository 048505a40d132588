#include "host/web/web_keys.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct KeyCase {
  std::string_view key, code;
  bool shift, ctrl, alt;
  uint8_t character, scan;
};

// The pairs a PC keyboard puts into the BIOS buffer.
constexpr KeyCase Mapped[] = {
    {"a", "KeyA", false, false, false, 'a', 0x1E},
    {"A", "KeyA", true, false, false, 'A', 0x1E},
    {"7", "Digit7", false, false, false, '7', 0x08},
    {"&", "Digit7", true, false, false, '&', 0x08},
    {" ", "Space", false, false, false, ' ', 0x39},
    {"7", "Numpad7", false, false, false, '7', 0x47},   // keypad with Num Lock
    {"Home", "Numpad7", false, false, false, 0, 0x47},  // and without
    {"!", "", true, false, false, '!', 0x02},           // no physical key named
    {"Tab", "Tab", false, false, false, 0x09, 0x0F},
    {"Tab", "Tab", true, false, false, 0x00, 0x0F},
    {"Enter", "Enter", false, false, false, 0x0D, 0x1C},
    {"Enter", "NumpadEnter", false, false, false, 0x0D, 0x1C},
    {"Backspace", "Backspace", false, false, false, 0x08, 0x0E},
    {"Escape", "Escape", false, false, false, 0x1B, 0x01},
    {"Home", "Home", false, false, false, 0, 0x47},
    {"End", "End", false, false, false, 0, 0x4F},
    {"ArrowLeft", "ArrowLeft", false, false, false, 0, 0x4B},
    {"ArrowRight", "ArrowRight", true, false, false, 0, 0x4D},
    {"ArrowUp", "ArrowUp", false, false, false, 0, 0x48},
    {"ArrowDown", "ArrowDown", false, false, false, 0, 0x50},
    {"Delete", "Delete", false, false, false, 0, 0x53},
    {"PageUp", "PageUp", false, false, false, 0, 0x49},
    {"PageDown", "PageDown", false, false, false, 0, 0x51},
    {"Insert", "Insert", false, false, false, 0, 0x52},
    {"F1", "F1", false, false, false, 0, 0x3B},
    {"F10", "F10", false, false, false, 0, 0x44},
    {"F1", "F1", true, false, false, 0, 0x54},
    {"F10", "F10", false, false, true, 0, 0x71},
    {"ArrowLeft", "ArrowLeft", false, true, false, 0, 0x73},
    {"a", "KeyA", false, true, false, 0x01, 0x1E},  // Ctrl-letter: the control character
    {"Z", "KeyZ", true, true, false, 0x1A, 0x2C},
    {"[", "BracketLeft", false, true, false, 0x1B, 0x1A},
    {"x", "KeyX", false, false, true, 0x00, 0x2D},  // Alt-letter: never the letter itself
    {"1", "Digit1", false, false, true, 0x00, 0x78},
    {"0", "Digit0", false, false, true, 0x00, 0x81},
    {"=", "Equal", false, false, true, 0x00, 0x83},
    {"@", "KeyQ", false, true, true, '@', 0x10},  // AltGr makes its character
};

TEST(WebKeys, GiveThePairsOfAPcKeyboard) {
  for (const auto& c : Mapped) {
    SCOPED_TRACE(testing::Message() << "key '" << c.key << "' code " << c.code << " shift "
                                    << c.shift << " ctrl " << c.ctrl << " alt " << c.alt);
    auto pc = PcKeyFor({c.key, c.code, c.shift, c.ctrl, c.alt});
    ASSERT_TRUE(pc.has_value());
    EXPECT_EQ(pc->character, c.character);
    EXPECT_EQ(pc->scanCode, c.scan);
  }
}

TEST(WebKeys, LeaveTheBrowserWhatAPcKeyboardGivesNothingFor) {
  constexpr BrowserKey Unmapped[] = {
      {"Shift", "ShiftLeft", true, false, false},
      {"Control", "ControlLeft", false, true, false},
      {"CapsLock", "CapsLock", false, false, false},
      {"\xC3\xA9", "Digit2", false, false, false},  // a character outside ASCII
      {"1", "Digit1", false, true, false},          // Ctrl with a digit the BIOS ignores
      {",", "Comma", false, false, true},
      {"Unidentified", "", false, false, false},
      {"", "", false, false, false},
  };
  for (const auto& k : Unmapped) {
    SCOPED_TRACE(testing::Message() << "key '" << k.key << "' code " << k.code);
    EXPECT_FALSE(PcKeyFor(k).has_value());
  }
}

}  // namespace
