// The rows of the order form below its bars: the nine fields, the heading and
// the three offers, CANCEL and ORDER, and the selection that closes a paint.
// Private to the order form.
#pragma once

#include "app/orderform.h"

// The part of a paint below the bars: the rows that fit above the bottom
// limit and, on a full paint, their hot-spots, fields and group items; then
// the selection that ends every paint.
void DrawFormRows(Window* window, const FormLayout& layout, bool full);
