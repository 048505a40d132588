#include "host/headless/screenareas.h"

#include <algorithm>

#include "graphics/state.h"

namespace {

ScreenArea Union(const ScreenArea& a, const ScreenArea& b) {
  return {std::min(a.y1, b.y1), std::max(a.y2, b.y2), std::min(a.c1, b.c1), std::max(a.c2, b.c2)};
}

// Rows or columns next to each other count as touching: joined, they make
// one repaint instead of two that draw the same windows.
bool Touch(const ScreenArea& a, const ScreenArea& b) {
  return a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1 && a.c1 <= b.c2 + 1 && b.c1 <= a.c2 + 1;
}

long Size(const ScreenArea& a) {
  return long{a.y2 - a.y1 + 1} * (a.c2 - a.c1 + 1);
}

}  // namespace

ScreenArea AreaOfRect(int x1, int y1, int x2, int y2) {
  const ScreenArea a{std::max(y1, 0), std::min(y2, static_cast<int>(MaxY)), std::max(x1, 0) / 8,
                     std::min(x2, static_cast<int>(MaxX)) / 8};
  return x2 < 0 || x1 > MaxX ? ScreenArea{} : a;
}

void ScreenAreas::Add(ScreenArea a) {
  if (a.Empty()) return;
  int into = -1;
  for (int i = 0; i < count && into < 0; ++i) {
    if (Touch(area[static_cast<std::size_t>(i)], a)) into = i;
  }
  if (into < 0 && count < MostScreenAreas) {
    area[static_cast<std::size_t>(count++)] = a;
    return;
  }
  if (into < 0) {
    // No room: the area joins the one it grows least.
    into = 0;
    for (int i = 1; i < count; ++i) {
      const auto& at = area[static_cast<std::size_t>(i)];
      const auto& best = area[static_cast<std::size_t>(into)];
      if (Size(Union(at, a)) - Size(at) < Size(Union(best, a)) - Size(best)) into = i;
    }
  }
  // The grown area may now touch others, which join it in turn; the areas
  // keep the order they came in, so the screen is looked at from the top.
  area[static_cast<std::size_t>(into)] = Union(area[static_cast<std::size_t>(into)], a);
  for (int i = 0; i < count;) {
    ScreenArea& grown = area[static_cast<std::size_t>(into)];
    if (i == into || !Touch(area[static_cast<std::size_t>(i)], grown)) {
      ++i;
      continue;
    }
    grown = Union(area[static_cast<std::size_t>(i)], grown);
    std::copy(area.begin() + i + 1, area.begin() + count, area.begin() + i);
    --count;
    if (i < into) --into;
    i = 0;
  }
}
