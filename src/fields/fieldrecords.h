// The TextField record and a window's list of fields.
#pragma once

#include <cstdint>

#include "platform/pstring.h"
#include "winmgr/window.h"

struct TextField {
  TextField* next = nullptr;  // the next field of the same window
  // The caret stands before character caretIndex: 1 before the first,
  // length + 1 after the last.
  uint16_t caretIndex = 1;
  PString* text = nullptr;  // the caller's buffer, read afresh by every operation
  uint16_t maxLength = 0;   // never above the buffer's capacity
  uint16_t caretX = 0;      // caret column, relative to the window's x1
  uint16_t caretY = 0;      // caret top row, relative to the window's y1; fixed
  uint16_t textColor = 0;
  HotSpot* hotSpot = nullptr;             // the field's hot-spot; its rectangle is the field's
  bool active = false;                    // holds the caret and receives keys
  HotSpotHandler onActivate = nullptr;    // after a click activates the field
  HotSpotHandler onDeactivate = nullptr;  // at the end of DeactivateField
  bool fresh = false;  // shown inverted; the next printable key replaces the text
};

// The tag of the window's property that holds its field list.
constexpr uint16_t FieldPropertyTag = 0x7000;

// The caret of a field blinks every 9 ticks in colour 7.
constexpr uint16_t FieldCaretPeriod = 9;
constexpr uint16_t FieldCaretColour = 7;

// The field's rectangle on the screen, from its hot-spot and the window's
// corner, in unsigned 16-bit arithmetic.
struct FieldRect {
  uint16_t left = 0;
  uint16_t top = 0;
  uint16_t right = 0;
  uint16_t bottom = 0;
};
FieldRect FieldRectOf(const Window* window, const HotSpot* hotSpot);

// The head of the window's field list (the first field created), or null.
// The list reads: first field, newest field, ..., second field.
TextField* FieldList(const Window* window);

// The window's active field, or null.
TextField* ActiveField(const Window* window);
// The field whose hotSpot is this very record, or null.
TextField* FieldOfHotSpot(const Window* window, const HotSpot* hotSpot);

// Property destructor of tag 0x7000: releases every record of the list, but
// neither the callers' buffers nor the hot-spots, which belong to the window.
void FreeFieldList(Window* window, uint16_t tag, void** value);
