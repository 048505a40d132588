// Golden images: the screen compared with a PNG checked into the tests.
//
// A difference, or a golden image that cannot be read, fails and writes the
// screen next to the golden image as NAME.actual.png. The tests never write
// a golden image themselves: `make update-goldens` runs them and takes the
// NAME.actual.png files they leave as the new golden images.
#pragma once

#include <gtest/gtest.h>

#include <string>

::testing::AssertionResult ScreenMatchesGolden(const std::string& path);
