/*
 * Finds the rows that differ, narrows each to its differing span, copies just that span into the
 * shown picture and widens one rectangle around all the spans.
 */
#include "host/web/web_frame.h"

#include <algorithm>
#include <cstring>

FrameRect TakeChangedRect(uint32_t* shown, const uint32_t* fresh, int width, int height) {
  int left = width, right = -1, top = -1, bottom = -1;
  const std::size_t rowBytes = sizeof(uint32_t) * static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    uint32_t* s = shown + static_cast<std::size_t>(y) * width;
    const uint32_t* f = fresh + static_cast<std::size_t>(y) * width;
    if (std::memcmp(s, f, rowBytes) == 0) continue;
    // The row is known to differ, so both scans stop at a differing pixel without a bounds check.
    int l = 0;
    while (s[l] == f[l]) ++l;
    int r = width - 1;
    while (s[r] == f[r]) --r;
    left = std::min(left, l);
    right = std::max(right, r);
    if (top < 0) top = y;
    bottom = y;
    std::memcpy(s + l, f + l, sizeof(uint32_t) * static_cast<std::size_t>(r - l + 1));
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}
