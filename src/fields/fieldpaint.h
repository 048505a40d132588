// Painting the part of a field's text that fits. Text is drawn with the
// 8-pixel-wide ROM font, so a width of w pixels holds w div 8 characters.
#pragma once

#include <cstdint>

#include "fields/fieldrecords.h"
#include "platform/pstring.h"
#include "winmgr/window.h"

// The string with characters removed from its end (Right) or its start
// (Left) until 8 x length fits in width; below 8 the string comes back empty.
PString TrimRightToWidth(PString s, uint16_t width);
PString TrimLeftToWidth(PString s, uint16_t width);

// Fills the rectangle with the fill colour and writes s from its top-left
// corner, with the pointer hidden. The caret is hidden first and stays
// hidden: the caller moves or shows it again.
void PaintFieldText(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, const PString& s,
                    uint16_t textColor, uint16_t fillColor);

// Shows s scrolled so that character `count` is the last one visible, on
// white, and returns the column just right of the last character shown.
uint16_t ShowTextUpTo(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint16_t count,
                      uint16_t textColor, const PString& s);
// Shows s from character `first` (below 1 counts as 1) on white and returns
// left.
uint16_t ShowTextFrom(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint16_t first,
                      uint16_t textColor, const PString& s);

// Paints the field's text from its first character and puts the caret
// position back there (caretIndex 1). Hides the caret, as every paint of a
// field does; active and fresh stay as they are.
void DrawField(Window* window, TextField* field);
// DrawField for the field that owns this hot-spot; nothing if none does.
void RedrawField(Window* window, HotSpot* hotSpot);
