// Selection groups: the ring, the current item and the Tab and Enter keys.
#include "groups/groups.h"

#include "platform/runtime.h"
#include "winmgr/eventloop.h"
#include "winmgr/keybindings.h"
#include "winmgr/properties.h"

uint16_t GroupNextKey = 0x0009;
uint16_t GroupPrevKey = 0x0F00;
uint16_t GroupActionKey = 0x000D;

namespace {

GroupItem* RingHead(const Window* window) {
  void* value = nullptr;
  GetProperty(window, GroupPropertyTag, value);
  return static_cast<GroupItem*>(value);
}

// Takes the mark off the current item after its onDeselect, so that during
// the callback the item is still current.
void Deselect(Window* window, GroupItem* item) {
  if (item->onDeselect != nullptr) item->onDeselect(window, item->data);
  item->current = false;
}

// Marks the item only after its onSelect, so that during the callback no item
// of the ring is current.
void Select(Window* window, GroupItem* item) {
  if (item->onSelect != nullptr) item->onSelect(window, item->data);
  item->current = true;
}

}  // namespace

void AddGroupItem(Window* window, HotSpot* data, GroupCallback onSelect, GroupCallback onDeselect,
                  GroupCallback onAction) {
  GroupItem* head = RingHead(window);
  auto* item = New<GroupItem>();
  if (head != nullptr) {
    // In before the head is the end of the ring.
    item->next = head;
    item->prev = head->prev;
    head->prev->next = item;
    head->prev = item;
  } else {
    item->next = item;
    item->prev = item;
    SetProperty(window, GroupPropertyTag, item, FreeGroupRing);
  }
  item->data = data;
  item->onSelect = onSelect;
  item->onDeselect = onDeselect;
  item->onAction = onAction;
  item->current = false;
}

GroupItem* FindCurrentGroupItem(const Window* window, uint16_t& position) {
  position = 0;
  GroupItem* head = RingHead(window);
  if (head == nullptr) return nullptr;
  uint16_t at = 1;
  GroupItem* item = head;
  do {
    if (item->current) {
      position = at;
      return item;
    }
    item = item->next;
    ++at;
  } while (item != head);
  return nullptr;
}

GroupItem* CurrentGroupItem(const Window* window) {
  uint16_t position = 0;
  return FindCurrentGroupItem(window, position);
}

uint16_t CurrentGroupIndex(const Window* window) {
  uint16_t position = 0;
  FindCurrentGroupItem(window, position);
  return position;
}

void SelectGroupItem(Window* window, uint16_t n) {
  GroupItem* target = RingHead(window);
  if (target == nullptr) return;
  for (uint16_t step = 1; step < n; ++step) target = target->next;
  if (GroupItem* old = CurrentGroupItem(window)) Deselect(window, old);
  Select(window, target);
}

void InstallGroupKeys(Window* window, uint16_t n) {
  AddKeyBinding(window, nullptr, GroupNextKey, GroupTabHandler);
  AddKeyBinding(window, nullptr, GroupPrevKey, GroupTabHandler);
  AddKeyBinding(window, nullptr, GroupActionKey, GroupEnterHandler);
  SelectGroupItem(window, n);
}

void GroupTabHandler(Window* window, HotSpot* /*hotSpot*/) {
  GroupItem* current = CurrentGroupItem(window);
  // Without a current item the step starts from the head as though it were.
  GroupItem* start = current != nullptr ? current : RingHead(window);
  if (start == nullptr) return;
  GroupItem* target = LastKey == GroupNextKey ? start->next : start->prev;
  if (target == current) return;  // a ring of one whose item is current
  if (current != nullptr) Deselect(window, current);
  Select(window, target);
}

void GroupEnterHandler(Window* window, HotSpot* /*hotSpot*/) {
  GroupItem* current = CurrentGroupItem(window);
  if (current == nullptr || current->onAction == nullptr) return;
  current->onAction(window, current->data);
}

void FreeGroupRing(Window* /*window*/, uint16_t /*tag*/, void** value) {
  auto* head = static_cast<GroupItem*>(*value);
  if (head == nullptr) return;
  // The head goes last, so that the walk compares against a live record.
  GroupItem* item = head->next;
  while (item != head) {
    GroupItem* next = item->next;
    Dispose(item);
    item = next;
  }
  Dispose(head);
  *value = nullptr;
}

void ResetGroups() {
  GroupNextKey = 0x0009;
  GroupPrevKey = 0x0F00;
  GroupActionKey = 0x000D;
}
