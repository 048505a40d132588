/*
 * Swaps a golden path's .png for .actual.png, or appends that ending where .png is missing.
 */
#include "host/common/golden_policy.h"

std::string ActualImagePath(const std::string& golden) {
  const std::string suffix = ".png";
  if (golden.size() > suffix.size() &&
      golden.compare(golden.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return golden.substr(0, golden.size() - suffix.size()) + ".actual.png";
  }
  return golden + ".actual.png";
}
