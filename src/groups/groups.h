// Selection groups: a ring of items per window, at most one of them current.
// Tab moves the current item forward, Shift-Tab back, and Enter triggers it.
//
// The ring hangs on the window as property 759, whose value is the first item
// added (the head); positions count from 1 at the head along `next`. The
// group knows nothing about what its items stand for: each item carries a
// data value that it hands unchanged to its three callbacks. The data is a
// hot-spot reference, so hot-spot handlers (and NullHandler) serve as group
// callbacks as they stand.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// The tag of the ring's property.
constexpr uint16_t GroupPropertyTag = 759;

// Called with (window, the item's data).
using GroupCallback = void (*)(Window* window, HotSpot* data);

struct GroupItem {
  GroupItem* next = nullptr;  // the item added after this one; the last's is the head
  GroupItem* prev = nullptr;  // the item added before this one; the head's is the last
  HotSpot* data = nullptr;    // passed unchanged to the callbacks, never looked at
  bool current = false;
  GroupCallback onAction = nullptr;    // Enter while the item is current
  GroupCallback onSelect = nullptr;    // the item becomes current
  GroupCallback onDeselect = nullptr;  // the item stops being current, or is selected again
};

// The keys of the group, read whenever keys are bound or compared.
extern uint16_t GroupNextKey;    // Tab, 0x0009: step forward
extern uint16_t GroupPrevKey;    // Shift-Tab, 0x0F00: step back
extern uint16_t GroupActionKey;  // Enter, 0x000D: the current item's action

// Appends an item at the end of the window's ring; it is not current.
void AddGroupItem(Window* window, HotSpot* data, GroupCallback onSelect, GroupCallback onDeselect,
                  GroupCallback onAction);

// The current item and its position from 1, or (null, 0).
GroupItem* FindCurrentGroupItem(const Window* window, uint16_t& position);
GroupItem* CurrentGroupItem(const Window* window);
uint16_t CurrentGroupIndex(const Window* window);

// Makes the item at position n current (0 and 1 both give the head; beyond
// the count wraps round the ring). The old current item is deselected first,
// even when it is the target. During onSelect no item is current.
void SelectGroupItem(Window* window, uint16_t n);

// Binds Tab, Shift-Tab and Enter for the window (null hot-spot) and selects
// position n.
void InstallGroupKeys(Window* window, uint16_t n);

// Bound to GroupNextKey (forward) and every other key (back), by LastKey.
void GroupTabHandler(Window* window, HotSpot* hotSpot);
// Bound to GroupActionKey: the current item's onAction, if there is one.
void GroupEnterHandler(Window* window, HotSpot* hotSpot);

// Property destructor of tag 759: releases every item once, not the data.
void FreeGroupRing(Window* window, uint16_t tag, void** value);

// Power-on values of the key variables (tests).
void ResetGroups();
