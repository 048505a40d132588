// Window properties: tagged values of other layers attached to a window, each
// with a destructor that runs once when the window's properties are cleared.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// The tags in use.
constexpr uint16_t GroupPropertyTag = 759;     // the ring of selection-group items
constexpr uint16_t ZoomPropertyTag = 0x6FFF;   // the rectangle before a zoom
constexpr uint16_t FieldPropertyTag = 0x7000;  // the window's text fields

// Attaches a new property at the head of the list; a newer property with the
// same tag shadows the older one.
void SetProperty(Window* window, uint16_t tag, void* value, PropertyDestructor destructor);

// The value of the newest property with this tag, or null.
void GetProperty(const Window* window, uint16_t tag, void*& value);
