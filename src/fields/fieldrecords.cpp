// The field list of a window and its lookups.
#include "fields/fieldrecords.h"

#include "platform/runtime.h"
#include "winmgr/properties.h"

FieldRect FieldRectOf(const Window* window, const HotSpot* hotSpot) {
  // Hot-spot corners are relative to the window: x1 of 20 in a window at 100 gives left 120.
  return {static_cast<uint16_t>(window->x1 + hotSpot->x1),
          static_cast<uint16_t>(window->y1 + hotSpot->y1),
          static_cast<uint16_t>(window->x1 + hotSpot->x2),
          static_cast<uint16_t>(window->y1 + hotSpot->y2)};
}

TextField* FieldList(const Window* window) {
  void* value = nullptr;
  GetProperty(window, FieldPropertyTag, value);
  return static_cast<TextField*>(value);
}

TextField* ActiveField(const Window* window) {
  for (TextField* field = FieldList(window); field != nullptr; field = field->next) {
    // The scan stops at the first active record, so ActivateField ends the old activation before
    // it marks another field.
    if (field->active) return field;
  }
  return nullptr;
}

TextField* FieldOfHotSpot(const Window* window, const HotSpot* hotSpot) {
  for (TextField* field = FieldList(window); field != nullptr; field = field->next) {
    // Compared by address, so hot-spots with equal rectangles stay distinct.
    if (field->hotSpot == hotSpot) return field;
  }
  return nullptr;
}

void FreeFieldList(Window* /*window*/, uint16_t /*tag*/, void** value) {
  auto* field = static_cast<TextField*>(*value);
  while (field != nullptr) {
    // The link is read first, because the record is gone after Dispose.
    TextField* next = field->next;
    Dispose(field);
    field = next;
  }
  *value = nullptr;
}
