// Text-entry fields: one-line editable text boxes inside a window.
//
// A field edits a length-prefixed string that belongs to its caller, in place,
// and occupies one hot-spot of its window. fieldrecords.h holds the TextField
// record and the window's field list behind property 0x7000 with its lookups;
// fieldpaint.h paints the part of the text that fits; fieldactivation.h creates
// fields and moves the single caret, the capture and the any-key binding onto
// a field and off it again; fieldedit.h holds the two handlers through which
// the user edits the active field, by keys and by clicks.
//
// A field's screen rectangle is worked out afresh from its hot-spot and its
// window's corner, so it moves with the window. The first character shown is
// not stored: it follows from the caret column and caretIndex, which every
// operation keeps in step.
#pragma once

#include "fields/fieldactivation.h"
#include "fields/fieldedit.h"
#include "fields/fieldpaint.h"
#include "fields/fieldrecords.h"
