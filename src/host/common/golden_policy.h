// Where a screen that differs from a golden image is written, for a person
// to look at and, if it is right, to take as the new golden image.
#pragma once

#include <string>

// Where a screen that differs from the golden image at `golden` is written
// beside it: NAME.actual.png for NAME.png.
std::string ActualImagePath(const std::string& golden);
