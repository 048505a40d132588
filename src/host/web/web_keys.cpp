#include "host/web/web_keys.h"

#include <string>

#include "host/common/pc_keyboard.h"
#include "host/common/utf8.h"

namespace {

// The one character of a key that types, 0 for a name ("Dead", "Tab").
char32_t OneCharacter(std::string_view key) {
  const std::u32string text = DecodeUtf8(key);
  return text.size() == 1 ? text[0] : 0;
}

char32_t Lower(char32_t c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

std::optional<PcKey> PcKeyFor(const BrowserKey& k) {
  const char32_t typed = OneCharacter(k.key);
  // A key the browser does not place (a soft keyboard's) is found by its
  // name ("Tab", "ArrowLeft"), or types its character.
  KeyUsage usage = UsageOfCode(k.code);
  if (usage == 0) usage = UsageOfCode(k.key);
  if (usage == 0) {
    if (typed == 0 || k.ctrl || k.alt) return std::nullopt;
    return TypedEntry(typed, 0);
  }

  KeyModifiers m;
  m.shift = k.shift;
  // Some systems report AltGr as Ctrl and Alt held together as well.
  m.altGr = k.altGr;
  m.ctrl = k.ctrl && !k.altGr;
  m.alt = k.alt && !k.altGr;
  // The browser applies Num Lock to the keypad: a digit when it made one.
  m.numLock = (typed != 0) != m.shift;
  const KeyPress press = PressKey(usage, m, Lower(typed));
  switch (press.result) {
    case PressResult::Entry:
      return press.entry;
    case PressResult::Nothing:
      return std::nullopt;
    case PressResult::Text:
      if (typed == 0) return std::nullopt;
      return TypedEntry(typed, usage);
  }
  return std::nullopt;
}
