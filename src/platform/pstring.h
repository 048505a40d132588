// Length-prefixed strings of at most 255 characters. A string has a fixed
// capacity, set when it is made; no operation lets the text outgrow it, text
// beyond it is cut off. Positions are 1-based, as the toolkit counts them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct PString {
  uint8_t capacity = 255;
  uint8_t length = 0;
  std::array<char, 255> chars{};

  std::string_view View() const { return {chars.data(), length}; }
  // Character at 1-based position i; 0 outside 1..length.
  char At(int i) const { return (i >= 1 && i <= length) ? chars[i - 1] : '\0'; }
};

PString MakeString(uint8_t capacity, std::string_view text = {});

void StrAssign(PString& s, std::string_view text);  // copy, cut to capacity
void StrAppend(PString& s, std::string_view text);  // concatenate, cut to capacity
// Inserts text before position index (1..length+1; beyond the end appends).
void StrInsert(PString& s, std::string_view text, int index);
// Deletes count characters from position index; nothing outside 1..length.
void StrDelete(PString& s, int index, int count);
// The count characters from position index, clamped to the text.
std::string_view StrCopy(const PString& s, int index, int count);
