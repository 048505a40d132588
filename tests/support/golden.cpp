#include "support/golden.h"

#include <cstdlib>

#include "host/common/png.h"

bool UpdatingGoldenImages() {
  const char* v = std::getenv("VIMO_UPDATE_GOLDEN");
  return v != nullptr && *v != 0 && std::string(v) != "0";
}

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
  if (!ReadPngFile(path, golden, error)) {
    return ::testing::AssertionFailure()
           << path << " " << error << " (VIMO_UPDATE_GOLDEN=1 writes it)";
  }
  const std::size_t differ = CountDifferentPixels(golden, screen);
  if (differ == 0) return ::testing::AssertionSuccess();
  std::string actual = path;
  if (actual.size() > 4 && actual.compare(actual.size() - 4, 4, ".png") == 0)
    actual.resize(actual.size() - 4);
  actual += ".actual.png";
  WritePngFile(actual, screen, error);
  return ::testing::AssertionFailure() << "the screen differs from " << path << " in " << differ
                                       << " pixels; it is in " << actual;
}
