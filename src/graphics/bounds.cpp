/*
 * Defines the one set of drawing bounds, inactive at start.
 */
#include "graphics/bounds.h"

DrawingBoundsRect DrawingBounds;
