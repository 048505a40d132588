/*
 * Paints the form's rows from a FormLayout and, on a full paint, registers the hot-spots, text
 * fields and group items that make them respond. Layout coordinates are relative to the window:
 * calls that are given the window take them as they are, while the plain graphics calls need
 * window->x1 and window->y1 added. A partial paint registers nothing and finds fields and check
 * boxes by id, so the order in which a full paint adds hot-spots must agree with those ids.
 */
#include "app/formrows.h"

#include "app/formhandlers.h"
#include "app/formitems.h"
#include "app/orderdata.h"
#include "controls/bevel.h"
#include "controls/buttons.h"
#include "fields/fields.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "groups/groups.h"
#include "winmgr/hotspots.h"

namespace {

constexpr uint16_t OfferLeft = 25;

// Coordinate sums are promoted to int; this narrows them back for the calls, without a range
// check.
int16_t S(int v) {
  return static_cast<int16_t>(v);
}

// The field rows: rows 1 to 3 always, rows 4 to 6 when they start above the
// bottom limit. Each row's y advances whether it was drawn or not.
void DrawFieldRows(Window* window, const FormLayout& l, bool full) {
  SetColor(0);
  const uint16_t h = l.charHeight;
  for (int i = 0; i < OrderFieldCount; ++i) {
    // The first three fields have a row each and the other six share rows in pairs: i = 3 is row 4
    // left, i = 4 is row 4 right, i = 8 is row 6 right. Both of a pair have the same y, so they
    // are drawn or left out together.
    const int row = i < 3 ? i + 1 : 4 + (i - 3) / 2;
    const uint16_t y = FieldRowY(l, row);
    if (row > 3 && y >= l.fieldLimit) break;
    const bool rightColumn = row > 3 && (i - 3) % 2 == 1;
    const bool leftColumn = row > 3 && !rightColumn;
    const uint16_t x1 = rightColumn ? static_cast<uint16_t>(l.middle + 2) : FieldLeft;
    const uint16_t x2 = leftColumn ? static_cast<uint16_t>(l.middle - 2) : l.fieldRight;
    const OrderFieldEntry& entry = OrderFields[i];
    AddFieldRow(window, S(x1), S(y), S(x2), S(y + 4 + h), entry.buffer->capacity,
                static_cast<uint16_t>(FirstFieldId + 2 * i), entry.label, *entry.buffer, full);
  }
}

// The heading and the offers that fit, each with its check box.
void DrawOffers(Window* window, const FormLayout& l, bool full) {
  if (l.headingY >= l.fieldLimit) return;
  SetColor(0);
  OutTextXY(S(window->x1 + FieldLeft), S(window->y1 + l.headingY + 2), "Upgrade:");
  for (int n = 1; n <= OfferCount; ++n) {
    const uint16_t y = OfferY(l, n);
    if (y >= l.fieldLimit) break;
    // Comes before the check box, which on a full paint is placed by the hot-spot this call has
    // just added.
    AddChoiceRow(window, S(OfferLeft), S(y), S(l.fieldRight), S(y + l.charHeight),
                 OfferLabels[n - 1], full, ChoiceHandler);
    // The painting of the fields left the fill colour white and the drawing
    // colour black, which the check box is drawn in.
    DrawChoiceMark(window, static_cast<uint16_t>(FirstOfferId + n - 1), UpgradeChoice == n);
  }
}

// CANCEL and ORDER.
void DrawButtons(Window* window, const FormLayout& l, bool full) {
  const int y = l.buttonsY, r = l.fieldRight, t = l.barHeight;
  if (l.buttonsY >= l.fieldLimit) return;
  DrawButton(window, S(r - 50), S(y), S(r), S(y + t));
  ShadowText(S(window->x1 + r - 44), S(window->y1 + y + 2), 15, 0, "ORDER");
  DrawButton(window, S(r - 118), S(y), S(r - 60), S(y + t));
  ShadowText(S(window->x1 + r - 112), S(window->y1 + y + 2), 15, 0, "CANCEL");
  if (!full) return;
  // CANCEL is added before ORDER, though drawn after it, so it also comes first in the group.
  AddHotSpot(window, S(r - 118), S(y), S(r - 60), S(y + t), CloseBoxHandler);
  AddButtonItem(window, window->hotSpots);
  AddHotSpot(window, S(r - 50), S(y), S(r), S(y + t), CloseBoxHandler);
  AddButtonItem(window, window->hotSpots);
}

}  // namespace

void AddFieldRow(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t maxLength,
                 uint16_t fieldId, std::string_view label, PString& buffer, bool full) {
  const auto lw = static_cast<int16_t>(8 * label.size());
  const int16_t h = static_cast<int16_t>(TextHeight(label));
  OutTextXY(S(window->x1 + x1), S(window->y1 + y1 + 2), label);
  Rectangle(S(window->x1 + x1 + lw), S(window->y1 + y1), S(window->x1 + x2), S(window->y1 + y2));
  if (full) {
    // The label goes first because FieldItemSelect looks for the field at the label's id plus one.
    // window->hotSpots is the hot-spot just added, so the group item must be made before
    // AddTextField adds another.
    AddHotSpot(window, x1, S(y1 + 2), S(x1 + lw), S(y1 + 2 + h), LabelClickHandler);
    AddFieldItem(window, window->hotSpots);
    AddTextField(window, S(x1 + lw + 2), S(y1 + 2), S(x2 - 2), S(y1 + 2 + h), maxLength, 0, &buffer,
                 FieldActivated, NullHandler);
    return;
  }
  HotSpot* field = FindHotSpot(window, fieldId);
  if (field != nullptr) RedrawField(window, field);
}

void AddChoiceRow(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                  std::string_view label, bool full, HotSpotHandler handler) {
  const auto lw = static_cast<uint16_t>(8 * label.size());
  const auto end = static_cast<uint16_t>(window->x1 + x1 + 18 + lw);
  if (end > window->x2) {
    // Cut so that the label ends well inside the form.
    const std::size_t k = static_cast<uint16_t>(end - window->x2) / 8 + 4;
    // For the 40-character label at x1 = 25 in a form with x2 - x1 = 196, end is 167 past the
    // edge, k is 20 + 4 = 24, and the 16 characters kept end 25 pixels inside. The test keeps the
    // subtraction from wrapping below zero.
    label = k >= label.size() ? std::string_view{} : label.substr(0, label.size() - k);
  }
  OutTextXY(S(window->x1 + x1 + 18), S(window->y1 + y1 + 2), label);
  if (!full) return;
  AddHotSpot(window, x1, y1, x2, y2, handler);
  AddOfferItem(window, window->hotSpots, handler);
}

void DrawChoiceMark(Window* window, uint16_t id, bool chosen) {
  const HotSpot* offer = FindHotSpot(window, id);
  if (offer == nullptr) return;
  const int16_t x = S(window->x1 + offer->x1);
  const int16_t y = S(window->y1 + offer->y1);
  // The filled bar wipes out an earlier X, so clearing a choice needs no separate erase.
  Bar(S(x + 4), S(y + 2), S(x + 12), S(y + 14));
  Rectangle(S(x + 4), S(y + 2), S(x + 12), S(y + 14));
  if (chosen) OutTextXY(S(x + 5), S(y + 2), "X");
}

// With every row present, this order gives the fields group positions 1 to 9, the offers 10 to 12,
// CANCEL 13 and ORDER 14, which the handlers compute from ids. The selection comes last because it
// needs the items in place.
void DrawFormRows(Window* window, const FormLayout& layout, bool full) {
  DrawFieldRows(window, layout, full);
  DrawOffers(window, layout, full);
  DrawButtons(window, layout, full);
  SelectAfterPaint(window, full);
}
