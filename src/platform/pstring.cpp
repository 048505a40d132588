// Length-prefixed strings with a fixed capacity. Every operation works on a
// copy of its text first, so a string may be given a view of itself.
#include "platform/pstring.h"

#include <algorithm>
#include <cstring>

namespace {

int Capacity(const PString& s) {
  return std::min<int>(s.capacity, int(s.chars.size()));
}

// Copies at most 255 characters of text, since no string holds more.
struct Scratch {
  std::array<char, 255> chars{};
  int length = 0;
  explicit Scratch(std::string_view text) {
    length = int(std::min(text.size(), chars.size()));
    if (length > 0) std::memcpy(chars.data(), text.data(), std::size_t(length));
  }
};

}  // namespace

PString MakeString(uint8_t capacity, std::string_view text) {
  PString s;
  s.capacity = capacity;
  StrAssign(s, text);
  return s;
}

void StrAssign(PString& s, std::string_view text) {
  const Scratch t(text);
  const int n = std::min(t.length, Capacity(s));
  if (n > 0) std::memcpy(s.chars.data(), t.chars.data(), std::size_t(n));
  s.length = static_cast<uint8_t>(n);
}

void StrAppend(PString& s, std::string_view text) {
  StrInsert(s, text, s.length + 1);
}

void StrInsert(PString& s, std::string_view text, int index) {
  const Scratch t(text);
  const int cap = Capacity(s);
  const int length = std::min<int>(s.length, cap);
  const int at = std::clamp(index, 1, length + 1) - 1;
  // The text after the insertion point moves right; what passes the
  // capacity is cut off, the inserted text first in line to stay.
  const int inserted = std::min(t.length, cap - at);
  const int kept = std::min(length - at, cap - at - inserted);
  if (kept > 0) std::memmove(&s.chars[at + inserted], &s.chars[at], std::size_t(kept));
  if (inserted > 0) std::memcpy(&s.chars[at], t.chars.data(), std::size_t(inserted));
  s.length = static_cast<uint8_t>(at + inserted + std::max(kept, 0));
}

void StrDelete(PString& s, int index, int count) {
  const int length = s.length;
  if (index < 1 || index > length || count <= 0) return;
  const int at = index - 1;
  const int n = std::min(count, length - at);
  std::memmove(&s.chars[at], &s.chars[at + n], std::size_t(length - at - n));
  s.length = static_cast<uint8_t>(length - n);
}

std::string_view StrCopy(const PString& s, int index, int count) {
  const int length = s.length;
  const int at = std::max(index, 1) - 1;
  if (at >= length || count <= 0) return {};
  const int n = std::min(count, length - at);
  return {&s.chars[at], std::size_t(n)};
}
