// The order form's selection group: the items a full paint adds for fields,
// offers and buttons, the re-selection that ends every other paint, and the
// handlers and callbacks that keep the group and the text fields in step.
#pragma once

#include "winmgr/window.h"

// Appends the group item of a field, whose data is the label's hot-spot.
void AddFieldItem(Window* window, HotSpot* label);
// Appends the group item of an offer or of CANCEL or ORDER, whose data is its
// hot-spot; both show the focus outline while current. An offer's Enter
// action is the handler its row was given.
void AddOfferItem(Window* window, HotSpot* offer, HotSpotHandler onAction);
void AddButtonItem(Window* window, HotSpot* button);

// The end of a paint. A full paint binds Tab, Shift-Tab and Enter and makes
// the Name field current. Any other paint selects the current item again: an
// offer or a button gets its outline back at once; a field item gets its
// field back once the event being handled is over, and only in the form on
// top, since the caret and the capture belong to it.
void SelectAfterPaint(Window* window, bool full);

// A click activated the field of this hot-spot: its item becomes current.
void FieldActivated(Window* window, HotSpot* hotSpot);
// A field item became current (called with the label's hot-spot): its field
// gets the caret after its last character, unless it has it already.
void FieldItemSelect(Window* window, HotSpot* hotSpot);
// Enter in a field moves to the next field, and from the ninth to ORDER.
void FieldItemAction(Window* window, HotSpot* hotSpot);
// A press on a field's label makes its item current.
void LabelClickHandler(Window* window, HotSpot* hotSpot);
// A press on an offer (or Enter on it) chooses it, or clears the choice when
// it was chosen, and redraws the three check boxes.
void ChoiceHandler(Window* window, HotSpot* hotSpot);
