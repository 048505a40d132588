#include "host/sdl/keymap.h"

#include "host/common/utf8.h"

namespace {

struct PendingPress {
  bool waiting = false;     // a press that types waits for its text
  bool unwanted = false;    // the text that follows a press with an entry
  KeyUsage usage = 0;
  KeyModifiers modifiers;
  char32_t layoutLetter = 0;
  bool rightAlt = false;    // Alt or AltGr: the text tells
};

PendingPress Pending;

std::optional<BiosKey> AltEntry(const PendingPress& p) {
  KeyModifiers alt = p.modifiers;
  alt.altGr = false;
  alt.alt = true;
  const KeyPress press = PressKey(p.usage, alt, p.layoutLetter);
  if (press.result != PressResult::Entry) return std::nullopt;
  return press.entry;
}

char32_t Lower(char32_t c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

KeyModifiers ModifiersOfHost(uint16_t modifiers) {
  KeyModifiers m;
  m.shift = (modifiers & KMOD_SHIFT) != 0;
  m.ctrl = (modifiers & KMOD_CTRL) != 0;
  m.alt = (modifiers & KMOD_LALT) != 0;
  // The right Alt key is AltGr on the layouts that have one.
  m.altGr = (modifiers & (KMOD_MODE | KMOD_RALT)) != 0 && !m.ctrl && !m.alt;
  m.alt = m.alt || ((modifiers & KMOD_RALT) != 0 && !m.altGr);
  m.numLock = (modifiers & KMOD_NUM) != 0;
  return m;
}

std::optional<BiosKey> HostKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers) {
  Pending = PendingPress{};
  // The host's own shortcut key has no counterpart on a PC.
  if ((modifiers & KMOD_GUI) != 0) {
    Pending.unwanted = true;
    return std::nullopt;
  }
  const KeyModifiers m = ModifiersOfHost(modifiers);
  const auto usage = static_cast<KeyUsage>(scancode);
  const char32_t letter = keycode > 0 && keycode < 0x110000 ? static_cast<char32_t>(keycode) : 0;
  const KeyPress press = PressKey(usage, m, letter);
  switch (press.result) {
    case PressResult::Entry:
      Pending.unwanted = true;
      return press.entry;
    case PressResult::Nothing:
      Pending.unwanted = true;
      return std::nullopt;
    case PressResult::Text:
      Pending.waiting = true;
      Pending.usage = usage;
      Pending.modifiers = m;
      Pending.layoutLetter = letter;
      Pending.rightAlt = m.altGr && (modifiers & KMOD_RALT) != 0 && (modifiers & KMOD_MODE) == 0;
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<BiosKey> HostText(std::string_view utf8) {
  std::vector<BiosKey> keys;
  if (Pending.unwanted) return keys;
  const std::u32string text = DecodeUtf8(utf8);
  if (Pending.waiting && Pending.rightAlt && text.size() == 1 &&
      Lower(text[0]) == Lower(Pending.layoutLetter)) {
    // Right Alt that made the key's own character: plain Alt.
    if (const auto alt = AltEntry(Pending)) keys.push_back(*alt);
    Pending = PendingPress{};
    return keys;
  }
  // Text without a press of its own (an input method's) takes the scan code
  // of the key a US keyboard types it with.
  const KeyUsage usage = Pending.waiting ? Pending.usage : KeyUsage{0};
  for (const char32_t c : text) {
    if (const auto entry = TypedEntry(c, usage)) keys.push_back(*entry);
  }
  Pending = PendingPress{};
  return keys;
}

std::optional<BiosKey> HostKeysQuiet() {
  const PendingPress p = Pending;
  Pending = PendingPress{};
  if (!p.waiting || !p.rightAlt) return std::nullopt;
  return AltEntry(p);
}

void ResetHostKeys() {
  Pending = PendingPress{};
}
