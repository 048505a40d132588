// When golden images are rewritten instead of compared, and where a screen
// that differs from one is written for a person to look at.
#pragma once

#include <string>

// True when VIMO_UPDATE_GOLDEN in the environment asks for golden images to
// be written instead of compared.
bool UpdatingGoldenImages();

// Where a screen that differs from the golden image at `golden` is written
// beside it: NAME.actual.png for NAME.png.
std::string ActualImagePath(const std::string& golden);
