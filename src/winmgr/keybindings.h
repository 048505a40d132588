// Key bindings: a window's keys and their handlers, kept in descending key
// order with the any-key bindings (key 0) last.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// Inserts the binding before the first one whose key is equal or smaller, so
// the newest binding for a key is the one found.
void AddKeyBinding(Window* window, HotSpot* hotSpot, uint16_t key, HotSpotHandler handler);

// The first binding for exactly this key; null for a null window or no match.
// Key 0 finds the newest any-key binding.
KeyBinding* FindKeyBinding(const Window* window, uint16_t key);

// Removes the first binding whose key equals `key` or whose handler equals
// `handler`; nothing when none does.
void RemoveKeyBinding(Window* window, uint16_t key, HotSpotHandler handler);

// Releases every binding of the window (CloseWindow and ResizeWindow).
void ClearKeyBindings(Window* window);
