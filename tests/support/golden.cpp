#include "support/golden.h"

#include "host/common/golden_policy.h"
#include "host/common/png.h"
#include "host/common/screen_image.h"

::testing::AssertionResult ScreenMatchesGolden(const std::string& path) {
  const RgbImage screen = CaptureScreen();
  std::string error;
  if (UpdatingGoldenImages()) {
    if (!WritePngFile(path, screen, error)) {
      return ::testing::AssertionFailure() << path << " " << error;
    }
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  RgbImage golden;
  if (!ReadScreenImage(path, golden, error)) {
    return ::testing::AssertionFailure()
           << path << " " << error << " (VIMO_UPDATE_GOLDEN=1 writes it)";
  }
  const std::size_t differ = CountDifferentPixels(golden, screen);
  if (differ == 0) return ::testing::AssertionSuccess();
  const std::string actual = ActualImagePath(path);
  WritePngFile(actual, screen, error);
  return ::testing::AssertionFailure() << "the screen differs from " << path << " in " << differ
                                       << " pixels; it is in " << actual;
}
