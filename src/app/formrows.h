// The rows of the order form below its bars: the nine fields, the heading and
// the three offers, CANCEL and ORDER, and the selection that closes a paint.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/orderform.h"
#include "platform/pstring.h"

// Draws one labelled field box and, on a full paint, adds the label's
// hot-spot, its group item and the text field; otherwise repaints the field's
// text from its first character.
void AddFieldRow(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t maxLength,
                 uint16_t fieldId, std::string_view label, PString& buffer, bool full);

// Draws one offer's label, cut when the form is too narrow for it, and on a
// full paint adds its hot-spot and group item.
void AddChoiceRow(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                  std::string_view label, bool full, HotSpotHandler handler);

// Draws the check box of the offer with this hot-spot id, with an X when
// chosen, in the current colours. An offer whose row the form left out has no
// hot-spot and draws nothing.
void DrawChoiceMark(Window* window, uint16_t id, bool chosen);

// The part of a paint below the bars: the rows that fit above the bottom
// limit and, on a full paint, their hot-spots, fields and group items; then
// the selection that ends every paint.
void DrawFormRows(Window* window, const FormLayout& layout, bool full);
