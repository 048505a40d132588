// Window properties, newest first; a newer property shadows an older one with
// the same tag.
#include "winmgr/properties.h"

#include "platform/runtime.h"

void SetProperty(Window* window, uint16_t tag, void* value, PropertyDestructor destructor) {
  WindowProperty* p = New<WindowProperty>();
  p->tag = tag;
  p->value = value;
  p->destructor = destructor;
  p->next = window->properties;
  window->properties = p;
}

void GetProperty(const Window* window, uint16_t tag, void*& value) {
  for (const WindowProperty* p = window->properties; p != nullptr; p = p->next) {
    if (p->tag == tag) {
      value = p->value;
      return;
    }
  }
  value = nullptr;
}

void ClearProperties(Window* window) {
  // The list leaves the window before any destructor runs, so a destructor
  // that looks up the window's properties finds none.
  WindowProperty* p = window->properties;
  window->properties = nullptr;
  while (p != nullptr) {
    WindowProperty* next = p->next;
    if (p->destructor != nullptr) p->destructor(window, p->tag, &p->value);
    Dispose(p);
    p = next;
  }
}
