// Creating fields, and moving the caret, the capture and the any-key binding
// onto a field and off it again.
#include "fields/fieldactivation.h"

#include <algorithm>

#include "caret/caret.h"
#include "controls/looks.h"
#include "fields/fieldedit.h"
#include "fields/fieldpaint.h"
#include "fields/fieldrecords.h"
#include "graphics/text.h"
#include "platform/runtime.h"
#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"
#include "winmgr/keybindings.h"
#include "winmgr/properties.h"

void AddTextField(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                  uint16_t maxLength, uint16_t textColor, PString* text, HotSpotHandler onActivate,
                  HotSpotHandler onDeactivate) {
  AddHotSpot(window, x1, y1, x2, y2, FieldClickHandler);
  auto* field = New<TextField>();
  field->next = nullptr;
  field->caretIndex = 1;
  field->text = text;
  // The buffer's capacity bounds the text whatever the caller asked for, so
  // no batch of keys can make the edited copy outgrow it.
  field->maxLength = std::min<uint16_t>(maxLength, text->capacity);
  field->caretX = static_cast<uint16_t>(x1);
  field->caretY = static_cast<uint16_t>(y1);
  field->textColor = textColor;
  field->hotSpot = window->hotSpots;
  field->active = false;
  field->onActivate = onActivate;
  field->onDeactivate = onDeactivate;
  field->fresh = false;

  // Every later field goes in right after the first, which the property holds.
  if (TextField* first = FieldList(window)) {
    field->next = first->next;
    first->next = field;
  } else {
    SetProperty(window, FieldPropertyTag, field, FreeFieldList);
  }
  DrawField(window, field);
}

void ActivateField(Window* window, HotSpot* hotSpot, uint16_t n) {
  TextField* old = ActiveField(window);
  TextField* field = nullptr;
  bool newlyActive = false;
  if (old == nullptr || old->hotSpot != hotSpot) {
    if (old != nullptr) DeactivateField(window, nullptr);
    field = hotSpot != nullptr ? FieldOfHotSpot(window, hotSpot) : nullptr;
    if (field != nullptr) {
      newlyActive = true;
      SetCapture(window, DeactivateField);
      field->active = true;
      AddKeyBinding(window, hotSpot, 0, FieldKeyHandler);
      InvertHotSpot(window, field->hotSpot);
      field->fresh = true;
    }
  } else {
    field = old;
  }
  if (field == nullptr) return;
  if (!newlyActive && field->caretIndex == n) return;

  const int length = field->text->length;
  const int target = std::clamp<int>(n, 1, length + 1);
  const FieldRect r = FieldRectOf(window, field->hotSpot);
  int x = static_cast<uint16_t>(window->x1 + field->caretX);
  int i = field->caretIndex;
  bool repainted = false;

  if (i <= target) {
    while (i < target && x < r.right) {
      x += 8;
      ++i;
    }
    // The right edge came first: the text scrolls so that the character
    // before the caret is the last one shown.
    if (i < target || x > r.right) {
      i = target;
      x = ShowTextUpTo(r.left, r.top, r.right, r.bottom, static_cast<uint16_t>(target - 1),
                       field->textColor, *field->text);
      repainted = true;
    }
  } else {
    // Each step left is tested before it is taken, so a field near the left
    // screen edge never wraps the column.
    while (i > target && x >= r.left + 8) {
      x -= 8;
      --i;
    }
    if (i > target) {
      i = target;
      x = ShowTextFrom(r.left, r.top, r.right, r.bottom, static_cast<uint16_t>(target),
                       field->textColor, *field->text);
      repainted = true;
    }
  }
  // The repaint took the inverted look away again.
  if (newlyActive && repainted) InvertHotSpot(window, field->hotSpot);

  field->caretIndex = static_cast<uint16_t>(i);
  field->caretX = static_cast<uint16_t>(x - window->x1);
  const auto cx = static_cast<int16_t>(x);
  const auto top = static_cast<int16_t>(window->y1 + field->caretY);
  if (newlyActive) {
    CaretStart(cx, top, cx, static_cast<int16_t>(top + CharHeight() - 1), FieldCaretPeriod,
               FieldCaretColour);
  } else {
    CaretMoveTo(cx, top);
  }
}

void DeactivateField(Window* window, HotSpot* hotSpot) {
  // Called directly by ActivateField before any capture is set.
  Window* w = CaptureWindow != nullptr ? CaptureWindow : window;
  TextField* field = ActiveField(w);
  if (field == nullptr) {
    ReleaseCapture();
    return;
  }
  // An event on the field itself leaves it active.
  if (field->hotSpot == hotSpot) return;

  CaretStop();
  if (field->fresh) {
    InvertHotSpot(w, field->hotSpot);
    field->fresh = false;
  }
  field->active = false;
  RemoveKeyBinding(w, 0, FieldKeyHandler);
  DrawField(w, field);
  if (field->onDeactivate != nullptr) field->onDeactivate(w, field->hotSpot);
  ReleaseCapture();
}
