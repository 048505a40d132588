// Golden images: the screen compared with a PNG checked into the tests.
//
// A difference fails with the number of differing pixels and writes the
// screen next to the golden image as NAME.actual.png. Golden images are
// regenerated only on purpose: with VIMO_UPDATE_GOLDEN=1 in the environment
// the comparison writes the golden image instead and passes.
#pragma once

#include <gtest/gtest.h>

#include <string>

::testing::AssertionResult ScreenMatchesGolden(const std::string& path);
