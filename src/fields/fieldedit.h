// The two handlers through which the user edits the active field.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// Extended keys as the run-time library reads them: a 0, then the scan code.
constexpr uint8_t ScanHome = 0x47;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
constexpr uint8_t ScanEnd = 0x4F;
constexpr uint8_t ScanDelete = 0x53;
constexpr uint8_t KeyBackspace = 0x08;

// Handler of the active field's any-key binding. Reads every key that is
// waiting, edits a copy of the text, keeps the visible part and the caret in
// step, and writes the copy back into the caller's buffer once, when no key
// is left.
void FieldKeyHandler(Window* window, HotSpot* hotSpot);

// Handler of every field's hot-spot: activates the clicked field if needed
// (calling its onActivate), puts the caret on the character boundary at or
// left of the pointer, and waits for the button to be released.
void FieldClickHandler(Window* window, HotSpot* hotSpot);
