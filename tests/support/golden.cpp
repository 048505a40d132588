#include "support/golden.h"

#include "host/common/golden_policy.h"
#include "host/common/png.h"
#include "host/common/screen_image.h"

::testing::AssertionResult ScreenMatchesGolden(const std::string& path) {
  const RgbImage screen = CaptureScreen();
  std::string error;
  RgbImage golden;
  std::string found;
  if (!ReadScreenImage(path, golden, error)) {
    found = path + " " + error;
  } else {
    const std::size_t differ = CountDifferentPixels(golden, screen);
    if (differ == 0) return ::testing::AssertionSuccess();
    found = "the screen differs from " + path + " in " + std::to_string(differ) + " pixels";
  }
  // The screen goes beside the golden image, for a person to look at and,
  // if it is right, to take with `make update-goldens`.
  const std::string actual = ActualImagePath(path);
  if (!WritePngFile(actual, screen, error)) {
    return ::testing::AssertionFailure()
           << found << "; the screen could not be written to " << actual << ": " << error;
  }
  return ::testing::AssertionFailure() << found << "; it is in " << actual;
}
