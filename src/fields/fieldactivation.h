// Creating fields and handing the caret, the capture and the keys to a field.
//
// While a field is active its window is the CaptureWindow with
// DeactivateField as the CaptureHandler, and the window has an any-key
// binding to FieldKeyHandler carrying the field's hot-spot. At most one field
// is active, since there is one caret.
#pragma once

#include <cstdint>

#include "platform/pstring.h"
#include "winmgr/window.h"

// Adds a hot-spot (handler FieldClickHandler) and a field for it to the
// window, links the field into the window's list and paints it. The buffer
// must outlive the window; a maxLength above its capacity is lowered to the
// capacity, so the text can never outgrow the buffer.
void AddTextField(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                  uint16_t maxLength, uint16_t textColor, PString* text, HotSpotHandler onActivate,
                  HotSpotHandler onDeactivate);

// Makes the field of this hot-spot the active one, inverted and fresh when it
// was not active before, and puts its caret before character n (clamped to
// the text), scrolling the text when the caret would leave the field. A null
// hot-spot, or one that belongs to no field, only deactivates the window's
// active field. Does not call onActivate.
void ActivateField(Window* window, HotSpot* hotSpot, uint16_t n);

// The capture handler of an active field: ends the activation unless the
// hot-spot is the field's own, and releases the capture.
void DeactivateField(Window* window, HotSpot* hotSpot);
