// Editing the active field by keys and by clicks.
#include "fields/fieldedit.h"

#include <algorithm>

#include "caret/caret.h"
#include "controls/looks.h"
#include "fields/fieldactivation.h"
#include "fields/fieldpaint.h"
#include "fields/fieldrecords.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/keyboard.h"
#include "winmgr/eventloop.h"
#include "winmgr/keybindings.h"

namespace {

// The inverted look goes and the next printable key no longer replaces the
// text.
void EndFresh(Window* window, TextField* field) {
  if (!field->fresh) return;
  InvertHotSpot(window, field->hotSpot);
  field->fresh = false;
}

// The working copy of one call of FieldKeyHandler. Columns are kept in int
// so that no step can wrap; they are screen columns, always within 0..65535.
struct Edit {
  Window* window;
  TextField* field;
  PString s;
  int i;
  int x;
  int y;
  int left;
  int top;
  int right;
  int bottom;
  uint16_t colour;
  int max;
};

uint16_t U(int v) {
  return static_cast<uint16_t>(v);
}

int ShowUpTo(const Edit& e, int count) {
  return ShowTextUpTo(U(e.left), U(e.top), U(e.right), U(e.bottom), U(count), e.colour, e.s);
}

int ShowFrom(const Edit& e, int left, int top, int first) {
  return ShowTextFrom(U(left), U(top), U(e.right), U(e.bottom), U(first), e.colour, e.s);
}

void MoveCaret(const Edit& e) {
  CaretMoveTo(static_cast<int16_t>(e.x), static_cast<int16_t>(e.y));
}

void HandleExtended(Edit& e, uint8_t scan) {
  const int length = e.s.length;
  switch (scan) {
    case ScanLeft:
      EndFresh(e.window, e.field);
      if (e.i <= 1) return;
      --e.i;
      // Tested before the step, so a field at the left screen edge cannot
      // wrap the column: past the left edge the text shows from the caret.
      if (e.x >= e.left + 8) {
        e.x -= 8;
      } else {
        e.x = ShowFrom(e, e.left, e.top, e.i);
      }
      MoveCaret(e);
      return;
    case ScanRight:
      EndFresh(e.window, e.field);
      if (e.i > length) return;
      ++e.i;
      e.x += 8;
      if (e.x > e.right) e.x = ShowUpTo(e, e.i - 1);
      MoveCaret(e);
      return;
    case ScanHome:
      EndFresh(e.window, e.field);
      if (e.i <= 1) return;
      e.i = 1;
      e.x = ShowFrom(e, e.left, e.top, 1);
      MoveCaret(e);
      return;
    case ScanEnd:
      EndFresh(e.window, e.field);
      if (e.i > length) return;
      e.i = length + 1;
      e.x = ShowUpTo(e, length);
      MoveCaret(e);
      return;
    case ScanDelete:
      EndFresh(e.window, e.field);
      if (e.i > length) return;
      StrDelete(e.s, e.i, 1);
      ShowFrom(e, e.x, e.y, e.i);
      CaretShow();
      return;
    default:
      return;  // no meaning here, and the fresh state stays
  }
}

void HandlePrintable(Edit& e, char c) {
  if (e.field->fresh) {
    // The first printable key of a fresh field replaces the whole text.
    EndFresh(e.window, e.field);
    e.s.length = 0;
    e.i = 1;
    e.x = ShowFrom(e, e.left, e.top, 1);
    MoveCaret(e);
  }
  if (e.s.length >= e.max) return;
  CaretHide();
  const int oldX = e.x;
  e.x += 8;
  if (e.i > e.s.length) {
    StrAppend(e.s, std::string_view(&c, 1));
    ++e.i;
    if (e.x > e.right) {
      e.x = ShowUpTo(e, e.s.length);
    } else {
      // Appending within the field draws only the new character, onto the
      // white right of the text; the caret is already hidden.
      MouseHide();
      SetColor(e.colour);
      DrawChar(static_cast<uint8_t>(c), static_cast<int16_t>(oldX), static_cast<int16_t>(e.y),
               e.colour);
      MouseShow();
    }
  } else {
    StrInsert(e.s, std::string_view(&c, 1), e.i);
    if (e.x > e.right) {
      e.x = ShowUpTo(e, e.i);
    } else {
      ShowFrom(e, oldX, e.y, e.i);
    }
    ++e.i;
  }
  MoveCaret(e);
}

void HandleBackspace(Edit& e) {
  EndFresh(e.window, e.field);
  // Before the first character, Backspace takes the character after the caret.
  if (e.i == 1 && e.s.length > 0) {
    e.i = 2;
    e.x += 8;
  }
  if (e.i <= 1) return;
  --e.i;
  // At the left edge the removed character lay outside the view, which stays
  // where it is. Tested before the step, so the column cannot wrap.
  e.x = e.x >= e.left + 8 ? e.x - 8 : e.left;
  StrDelete(e.s, e.i, 1);
  e.x = ShowFrom(e, e.x, e.y, e.i);
  MoveCaret(e);
}

}  // namespace

void FieldKeyHandler(Window* window, HotSpot* /*hotSpot*/) {
  TextField* field = ActiveField(window);
  if (field == nullptr) return;
  const FieldRect r = FieldRectOf(window, field->hotSpot);
  Edit e{window,
         field,
         *field->text,
         field->caretIndex,
         static_cast<uint16_t>(window->x1 + field->caretX),
         static_cast<uint16_t>(window->y1 + field->caretY),
         r.left,
         r.top,
         r.right,
         static_cast<uint16_t>(r.top + CharHeight() - 1),
         field->textColor,
         field->maxLength};

  while (KeyPressed()) {
    const uint8_t c = ReadKey();
    if (c == 0) {
      HandleExtended(e, ReadKey());
    } else if (c >= 0x20 && c <= 0x7E) {
      HandlePrintable(e, static_cast<char>(c));
    } else if (c == KeyBackspace) {
      HandleBackspace(e);
    }
    // Every other character, Tab and Enter typed ahead among them, is dropped.
  }

  // One write-back per batch: the caller's buffer never shows a half-edited
  // text.
  field->caretIndex = static_cast<uint16_t>(e.i);
  StrAssign(*field->text, e.s.View());
  field->caretX = static_cast<uint16_t>(e.x - window->x1);
}

void FieldClickHandler(Window* window, HotSpot* hotSpot) {
  TextField* clicked = FieldOfHotSpot(window, hotSpot);
  if (clicked == nullptr) return;
  uint16_t mouseX = 0, mouseY = 0;
  MouseState(mouseX, mouseY);

  TextField* field = ActiveField(window);
  if (field != nullptr) EndFresh(window, field);
  bool newlyActive = false;
  if (field == nullptr || field->hotSpot != hotSpot) {
    // The event loop's capture call has already deactivated any other field.
    SetCapture(window, DeactivateField);
    field = clicked;
    field->active = true;
    if (field->onActivate != nullptr) field->onActivate(window, hotSpot);
    AddKeyBinding(window, hotSpot, 0, FieldKeyHandler);
    newlyActive = true;
  }

  // The pointer is read after the capture handler and the raise have run, so
  // the press may have left the field: the column is held to its edges.
  const FieldRect r = FieldRectOf(window, field->hotSpot);
  const int cx = std::clamp<int>(mouseX, r.left, std::max(r.left, r.right));
  int x = static_cast<uint16_t>(window->x1 + field->caretX);
  const int y = static_cast<uint16_t>(window->y1 + field->caretY);
  int i = field->caretIndex;
  const int n = field->text->length;
  if (x < cx && i <= n) {
    while (x < cx && i <= n) {
      x += 8;
      ++i;
    }
    if (x > cx) {
      --i;
      x -= 8;
    }
  } else if (x > cx && i > 1) {
    while (x > cx && i > 1) {
      --i;
      x -= 8;
    }
  }
  field->caretIndex = static_cast<uint16_t>(i);
  field->caretX = static_cast<uint16_t>(x - window->x1);

  const auto caretX = static_cast<int16_t>(x);
  const auto caretY = static_cast<int16_t>(y);
  if (newlyActive) {
    CaretStart(caretX, caretY, caretX, static_cast<int16_t>(caretY + CharHeight() - 1),
               FieldCaretPeriod, FieldCaretColour);
  } else {
    CaretMoveTo(caretX, caretY);
  }
  while (MouseState(mouseX, mouseY) != 0) {
  }
}
