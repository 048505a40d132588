// Key bindings, in descending unsigned key order with the any-key bindings
// (key 0) last and the newest first among equal keys.
#include "winmgr/keybindings.h"

#include "platform/runtime.h"

void AddKeyBinding(Window* window, HotSpot* hotSpot, uint16_t key, HotSpotHandler handler) {
  // link is the pointer to change, so a new head needs no special case. Adding 30 to 50, 30, 0
  // stops at the old 30 and goes in ahead of it.
  KeyBinding** link = &window->keyBindings;
  while (*link != nullptr && (*link)->key > key) link = &(*link)->next;
  KeyBinding* binding = New<KeyBinding>();
  binding->key = key;
  binding->handler = handler;
  binding->window = window;
  binding->hotSpot = hotSpot;
  binding->next = *link;
  *link = binding;
}

KeyBinding* FindKeyBinding(const Window* window, uint16_t key) {
  if (window == nullptr) return nullptr;
  for (KeyBinding* b = window->keyBindings; b != nullptr; b = b->next) {
    // Exact match only; the event loop falls back to key 0 with a second call.
    if (b->key == key) return b;
  }
  return nullptr;
}

void RemoveKeyBinding(Window* window, uint16_t key, HotSpotHandler handler) {
  for (KeyBinding** link = &window->keyBindings; *link != nullptr; link = &(*link)->next) {
    KeyBinding* b = *link;
    // Either match is enough: for key 30 and handler H, a list of 50/H, 30/H loses 50/H.
    if (b->key == key || b->handler == handler) {
      *link = b->next;
      Dispose(b);
      return;
    }
  }
}

void ClearKeyBindings(Window* window) {
  while (window->keyBindings != nullptr) {
    KeyBinding* b = window->keyBindings;
    window->keyBindings = b->next;
    Dispose(b);
  }
}
