#include "app/formitems.h"

#include "app/formhandlers.h"
#include "app/formrows.h"
#include "app/orderdata.h"
#include "app/orderform.h"
#include "fields/fields.h"
#include "graphics/state.h"
#include "groups/groups.h"
#include "mouse/mouse.h"
#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"

namespace {

void WaitForRelease() {
  uint16_t x = 0, y = 0;
  while (MouseState(x, y) != 0) {
  }
}

}  // namespace

void AddFieldItem(Window* window, HotSpot* label) {
  AddGroupItem(window, label, FieldItemSelect, NullHandler, FieldItemAction);
}

void AddOfferItem(Window* window, HotSpot* offer, HotSpotHandler onAction) {
  AddGroupItem(window, offer, FocusOutline, FocusOutline, onAction);
}

void AddButtonItem(Window* window, HotSpot* button) {
  AddGroupItem(window, button, FocusOutline, FocusOutline, CloseBoxHandler);
}

namespace {

// The press went to one of the form's rows: a label, a field, an offer,
// CANCEL or ORDER. Their handlers settle the current item and the field
// themselves, as they do on a form already on top.
bool PressedARow(const HotSpot* pressed) {
  return pressed != nullptr && pressed->id >= FirstLabelId;
}

// Called once the event that repainted the form on top is over. The form
// gives its current field the keyboard back, as the repaint would have at
// once had no press been going on.
void GiveFieldBack(Window* window, HotSpot* pressed) {
  if (window != TopWindow || PressedARow(pressed)) return;
  const GroupItem* current = CurrentGroupItem(window);
  if (current == nullptr || current->onSelect != FieldItemSelect) return;
  SelectGroupItem(window, CurrentGroupIndex(window));
}

}  // namespace

void SelectAfterPaint(Window* window, bool full) {
  if (full) {
    InstallGroupKeys(window, 1);
    return;
  }
  const GroupItem* current = CurrentGroupItem(window);
  if (current == nullptr) return;
  if (current->onSelect == FieldItemSelect) {
    // Only the form on top holds the caret and the capture.
    if (window == TopWindow) AfterEvent(window, GiveFieldBack);
    return;
  }
  SelectGroupItem(window, CurrentGroupIndex(window));
  // For an offer or a button the re-selection drew the outline and took it
  // away again, and the paint had already erased it: draw it once more, so
  // that the next Tab takes away an outline that is there.
  FocusOutline(window, current->data);
}

void FieldActivated(Window* window, HotSpot* hotSpot) {
  SelectGroupItem(window, static_cast<uint16_t>((hotSpot->id - 12) / 2));
}

void FieldItemSelect(Window* window, HotSpot* hotSpot) {
  HotSpot* field = FindHotSpot(window, static_cast<uint16_t>(hotSpot->id + 1));
  if (field == nullptr) return;
  const TextField* active = ActiveField(window);
  if (active != nullptr && active->hotSpot == field) return;
  ActivateField(window, field, 255);
}

void FieldItemAction(Window* window, HotSpot*) {
  const uint16_t i = CurrentGroupIndex(window);
  SelectGroupItem(window, i < OrderFieldCount ? static_cast<uint16_t>(i + 1) : OrderItemPosition);
}

void LabelClickHandler(Window* window, HotSpot* hotSpot) {
  SelectGroupItem(window, static_cast<uint16_t>((hotSpot->id - 11) / 2));
  WaitForRelease();
}

void ChoiceHandler(Window* window, HotSpot* hotSpot) {
  SelectGroupItem(window, static_cast<uint16_t>(hotSpot->id - 21));
  SetColor(0);
  // The check boxes are white as every paint of the form leaves them, also
  // when nothing was painted since the last drawing left another fill colour.
  SetFillStyle(1, 15);
  const auto offer = static_cast<int16_t>(hotSpot->id - 30);
  UpgradeChoice = UpgradeChoice == offer ? int16_t{0} : offer;
  MouseHide();
  for (int n = 1; n <= OfferCount; ++n) {
    DrawChoiceMark(window, static_cast<uint16_t>(FirstOfferId + n - 1), UpgradeChoice == n);
  }
  MouseShow();
  WaitForRelease();
}
