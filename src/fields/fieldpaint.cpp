// Painting the visible part of a field's text.
#include "fields/fieldpaint.h"

#include <algorithm>

#include "caret/caret.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"

namespace {

constexpr uint16_t White = 15;

// How many characters of the string do not fit: 8 x length fits in width
// exactly when length is at most width div 8.
int Excess(const PString& s, uint16_t width) {
  return std::max(0, static_cast<int>(s.length) - width / 8);
}

}  // namespace

PString TrimRightToWidth(PString s, uint16_t width) {
  // Excess is at most the length, so this cannot go below zero: 12 characters in 50 pixels give an
  // excess of 12 - 6 = 6, and 6 stay.
  s.length = static_cast<uint8_t>(s.length - Excess(s, width));
  return s;
}

PString TrimLeftToWidth(PString s, uint16_t width) {
  StrDelete(s, 1, Excess(s, width));
  return s;
}

void PaintFieldText(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, const PString& s,
                    uint16_t textColor, uint16_t fillColor) {
  MouseHide();
  CaretHide();
  // The bar goes down before the text, so characters left over from a longer text are wiped too.
  SetFillStyle(1, fillColor);
  Bar(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
      static_cast<int16_t>(y2));
  SetColor(textColor);
  OutTextXY(static_cast<int16_t>(x1), static_cast<int16_t>(y1), s.View());
  MouseShow();
}

uint16_t ShowTextUpTo(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint16_t count,
                      uint16_t textColor, const PString& s) {
  PString head = s;
  // A count past the end is cut to the length. With count 12 and a field 80 pixels wide, the head
  // of 12 loses its first 2, characters 3 to 12 show, and the result is left + 80, the caret's
  // place before character 13.
  head.length = static_cast<uint8_t>(std::min<int>(count, s.length));
  const PString shown = TrimLeftToWidth(head, static_cast<uint16_t>(right - left));
  PaintFieldText(left, top, right, bottom, shown, textColor, White);
  return static_cast<uint16_t>(left + 8 * shown.length);
}

uint16_t ShowTextFrom(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint16_t first,
                      uint16_t textColor, const PString& s) {
  PString tail = MakeString(255, StrCopy(s, std::max<int>(first, 1), 255));
  const PString shown = TrimRightToWidth(tail, static_cast<uint16_t>(right - left));
  PaintFieldText(left, top, right, bottom, shown, textColor, White);
  return left;
}

void DrawField(Window* window, TextField* field) {
  const FieldRect r = FieldRectOf(window, field->hotSpot);
  // caretIndex and caretX must be reset together, because the first visible character is worked
  // out from the pair; one without the other would make later edits scroll wrongly.
  field->caretIndex = 1;
  const uint16_t x =
      ShowTextFrom(r.left, r.top, r.right, r.bottom, 1, field->textColor, *field->text);
  // Stored relative to the window, since ShowTextFrom returns a screen column.
  field->caretX = static_cast<uint16_t>(x - window->x1);
}

void RedrawField(Window* window, HotSpot* hotSpot) {
  TextField* field = FieldOfHotSpot(window, hotSpot);
  if (field == nullptr) return;
  DrawField(window, field);
}
