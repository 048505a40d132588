// Window properties: tagged values of other layers attached to a window, each
// with a destructor that runs once when the window's properties are cleared.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// Each layer that attaches a value names its tag beside the value's record:
// GroupPropertyTag (groups/groups.h), FieldPropertyTag (fields/fieldrecords.h)
// and the order form's ZoomRectTag (app/formhandlers.h).

// Attaches a new property at the head of the list; a newer property with the
// same tag shadows the older one.
void SetProperty(Window* window, uint16_t tag, void* value, PropertyDestructor destructor);

// The value of the newest property with this tag, or null.
void GetProperty(const Window* window, uint16_t tag, void*& value);

// Empties the list first, then calls each destructor once, newest first, and
// releases its record (CloseWindow and ResizeWindow).
void ClearProperties(Window* window);
