/*
 * Works out, with one byte for eight pixels, which pixels of a row belong to a window or a
 * hot-spot once the windows above have taken theirs. SpanBits gives the bits of one byte column,
 * MarkSpan sets or clears a span of a row with it, and the row masks are built from these two.
 * Some work has two stages: StartVisibleRows gathers rectangles for VisibleRow, and GatherTakenMap
 * gathers them for TakenInRow and TakenBandEnd. The gathered rectangles are copies, so after a
 * change to the window stack they must be gathered again.
 */
#include "host/headless/screenbits.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "fields/fieldrecords.h"
#include "groups/groups.h"
#include "winmgr/properties.h"

// Clamps the span to the eight pixels of column c, so a column outside it gives 0. For x1 = 3 and
// x2 = 12, column 0 keeps pixels 3 to 7 and gives 0x1F, and column 1 keeps pixels 0 to 4 and gives
// 0xF8.
uint8_t SpanBits(int x1, int x2, int c) {
  const int left = std::max(x1 - c * 8, 0);
  const int right = std::min(x2 - c * 8, 7);
  if (left > right) return 0;
  // Bit 7 - i is pixel i of the word.
  return static_cast<uint8_t>((0xFFu >> left) & (0xFFu << (7 - right)));
}

namespace {

// A row's masks, one per byte column: the pixels x1..x2 set (`set`) or
// cleared, the inner columns whole and the two end columns by their bits.
void MarkSpan(std::array<uint8_t, VgaBytesPerRow>& masks, int x1, int x2, bool set) {
  x1 = std::max(x1, 0);
  x2 = std::min(x2, VgaBytesPerRow * 8 - 1);
  if (x1 > x2) return;
  const int c1 = x1 / 8, c2 = x2 / 8;
  // Jumps over most inner columns, which the fill below writes whole: for c1 = 2 and c2 = 6 the
  // loop visits 2, 5 and 6, and the fill covers 3 to 5.
  for (int c = c1; c <= c2; c += (c == c1 && c2 > c1 + 1) ? c2 - c1 - 1 : 1) {
    const uint8_t bits = SpanBits(x1, x2, c);
    auto& m = masks[static_cast<std::size_t>(c)];
    m = set ? static_cast<uint8_t>(m | bits) : static_cast<uint8_t>(m & ~bits);
  }
  if (c2 > c1 + 1) {
    std::fill(masks.begin() + c1 + 1, masks.begin() + c2, set ? uint8_t{0xFF} : uint8_t{0});
  }
}

}  // namespace

// Walks prev from w towards the top of the stack and keeps the windows that meet the rectangle.
// Rows asked of VisibleRow must then lie in y1..y2, since a window that misses those rows is left
// out here.
VisibleRows StartVisibleRows(const Window* w, int x1, int y1, int x2, int y2) {
  VisibleRows rows;
  rows.window = w;
  rows.x1 = x1;
  rows.x2 = x2;
  for (const Window* v = w->prev; v != nullptr; v = v->prev) {
    if (v->x2 < x1 || v->x1 > x2 || v->y2 < y1 || v->y1 > y2) continue;
    // The mask `reaching` has one bit for each kept window. One window more than fits makes
    // VisibleRow walk the stack itself for every row.
    if (rows.aboveCount == VisibleRows::MostAbove) {
      rows.allAbove = false;
      break;
    }
    rows.above[static_cast<std::size_t>(rows.aboveCount++)] = {v->x1, v->y1, v->x2, v->y2};
  }
  return rows;
}

const std::array<uint8_t, VgaBytesPerRow>& VisibleRow(VisibleRows& rows, int y) {
  if (!rows.allAbove) {
    // Too many windows above to keep: every row asks them all.
    rows.masks.fill(0);
    MarkSpan(rows.masks, rows.x1, rows.x2, true);
    for (const Window* v = rows.window->prev; v != nullptr; v = v->prev) {
      if (v->y1 <= y && y <= v->y2) MarkSpan(rows.masks, v->x1, v->x2, false);
    }
    return rows.masks;
  }
  uint32_t reaching = 0;
  for (int i = 0; i < rows.aboveCount; ++i) {
    const VisibleRows::Span& v = rows.above[static_cast<std::size_t>(i)];
    if (v.y1 <= y && y <= v.y2) reaching |= uint32_t{1} << i;
  }
  // `known` guards the first call: `reaching` starts as 0, which would match a row that no window
  // above reaches and return masks not yet made.
  if (rows.known && reaching == rows.reaching) return rows.masks;
  rows.masks.fill(0);
  MarkSpan(rows.masks, rows.x1, rows.x2, true);
  for (int i = 0; i < rows.aboveCount; ++i) {
    if ((reaching & (uint32_t{1} << i)) == 0) continue;
    const VisibleRows::Span& v = rows.above[static_cast<std::size_t>(i)];
    MarkSpan(rows.masks, v.x1, v.x2, false);
  }
  rows.reaching = reaching;
  rows.known = true;
  return rows.masks;
}

// Cuts the rectangle into bands of rows and goes through each band's windows from the top down,
// adding up what they cover; a window shows where it has a bit not yet covered. x1 and x2 must lie
// on the screen, since their columns index `covered` unclipped.
bool WindowsShowing(int x1, int y1, int x2, int y2, uint64_t& showing, ShowingBoxes* boxes) {
  showing = 0;
  std::array<const Window*, MostShowingWindows> reaching{};
  std::array<int, MostShowingWindows> place{};
  std::array<int, 2 * MostShowingWindows + 1> edges{};
  int count = 0, edgeCount = 0, n = 0;
  // With y1 = 0, y2 = 99 and one window on rows 20 to 50, the edges are 0, 20 and 51, and the
  // bands 0 to 19, 20 to 50 and 51 to 99.
  edges[static_cast<std::size_t>(edgeCount++)] = y1;
  for (const Window* w = TopWindow; w != nullptr; w = w->next, ++n) {
    if (n == MostShowingWindows) return false;
    if (w->x2 < x1 || w->x1 > x2 || w->y2 < y1 || w->y1 > y2) continue;
    reaching[static_cast<std::size_t>(count)] = w;
    // n counts the skipped windows too, so the bit in `showing` is the place in the whole stack,
    // not in `reaching`.
    place[static_cast<std::size_t>(count++)] = n;
    if (w->y1 > y1) edges[static_cast<std::size_t>(edgeCount++)] = w->y1;
    if (w->y2 < y2) edges[static_cast<std::size_t>(edgeCount++)] = w->y2 + 1;
  }
  // The windows that hold a row change only at their edges, so one row of
  // each band between edges stands for the band.
  std::sort(edges.begin(), edges.begin() + edgeCount);
  const int c1 = x1 / 8, c2 = x2 / 8;
  std::array<uint8_t, VgaBytesPerRow> covered{};
  for (int e = 0; e < edgeCount; ++e) {
    const int y = edges[static_cast<std::size_t>(e)];
    if (e > 0 && y == edges[static_cast<std::size_t>(e) - 1]) continue;
    int bandEnd = y2;  // the band's last row
    for (int f = e + 1; f < edgeCount; ++f) {
      if (edges[static_cast<std::size_t>(f)] > y) {
        bandEnd = edges[static_cast<std::size_t>(f)] - 1;
        break;
      }
    }
    std::fill(covered.begin() + c1, covered.begin() + c2 + 1, uint8_t{0});
    for (int i = 0; i < count; ++i) {
      const Window* w = reaching[static_cast<std::size_t>(i)];
      if (y < w->y1 || y > w->y2) continue;
      const int left = std::max<int>(w->x1, c1 * 8) / 8, right = std::min<int>(w->x2, c2 * 8 + 7) / 8;
      const auto shows = [&](int c) {
        return (SpanBits(w->x1, w->x2, c) & ~covered[static_cast<std::size_t>(c)]) != 0;
      };
      int first = left;
      while (first <= right && !shows(first)) ++first;
      if (first <= right) {
        const auto at = static_cast<std::size_t>(place[static_cast<std::size_t>(i)]);
        showing |= uint64_t{1} << at;
        if (boxes != nullptr) {
          int last = right;
          while (!shows(last)) --last;
          ScreenArea& box = (*boxes)[at];
          // An empty box starts with this band and any other grows, so a box passed in non-empty
          // keeps its old area as well.
          box = box.Empty() ? ScreenArea{y, bandEnd, first, last}
                            : ScreenArea{std::min(box.y1, y), std::max(box.y2, bandEnd),
                                         std::min(box.c1, first), std::max(box.c2, last)};
        }
      }
      MarkSpan(covered, w->x1, w->x2, true);
    }
  }
  return true;
}

// Fields come first, so group items are the first to drop out when room runs short. The group list
// is a ring, which ends on coming back to `first`.
int FindTakenSpots(const Window* w, TakenSpots& spots) {
  int count = 0;
  for (const TextField* f = FieldList(w); f != nullptr && count < MostTakenSpots; f = f->next) {
    spots[static_cast<std::size_t>(count++)] = f->hotSpot;
  }
  void* head = nullptr;
  GetProperty(w, GroupPropertyTag, head);
  const auto* first = static_cast<const GroupItem*>(head);
  for (const GroupItem* item = first; item != nullptr && count < MostTakenSpots;
       item = item->next == first ? nullptr : item->next) {
    if (item->data != nullptr) spots[static_cast<std::size_t>(count++)] = item->data;
  }
  return count;
}

// On false the map is only partly filled and its edges are not renewed, so it must not be used.
bool GatherTakenMap(TakenMap& map) {
  map.windowCount = 0;
  int spotCount = 0;
  for (const Window* w = BottomWindow(); w != nullptr; w = w->prev) {
    if (map.windowCount == TakenMap::MostWindows) return false;
    TakenSpots found{};
    const int n = FindTakenSpots(w, found);
    if (spotCount + n > TakenMap::MostSpots) return false;
    const auto i = static_cast<std::size_t>(map.windowCount++);
    map.windows[i] = {w->x1, w->y1, w->x2, w->y2};
    map.firstSpot[i] = spotCount;
    for (int k = 0; k < n; ++k) {
      const HotSpot* h = found[static_cast<std::size_t>(k)];
      map.spots[static_cast<std::size_t>(spotCount++)] = {w->x1 + h->x1, w->y1 + h->y1,
                                                          w->x1 + h->x2, w->y1 + h->y2};
    }
  }
  // The extra entry closes the last window's range, which TakenInRow reads as firstSpot[i + 1].
  map.firstSpot[static_cast<std::size_t>(map.windowCount)] = spotCount;
  map.edges.fill(0);
  const auto addEdge = [&map](int y) {
    const int row = std::clamp(y, 0, TakenMap::EdgeRows - 1);
    map.edges[static_cast<std::size_t>(row / 64)] |= uint64_t{1} << (row % 64);
  };
  for (int i = 0; i < map.windowCount; ++i) {
    addEdge(map.windows[static_cast<std::size_t>(i)].y1);
    addEdge(map.windows[static_cast<std::size_t>(i)].y2 + 1);
  }
  for (int i = 0; i < spotCount; ++i) {
    addEdge(map.spots[static_cast<std::size_t>(i)].y1);
    addEdge(map.spots[static_cast<std::size_t>(i)].y2 + 1);
  }
  return true;
}

// Shifts out the bits up to y, then goes on word by word. For y = 70 and the next edge at 100,
// word 1 shifted by 7 has its lowest bit at 29, and 71 + 29 = 100. With no edge left the result is
// the largest int, so the caller must limit it to its own rows.
int TakenBandEnd(const TakenMap& map, int y) {
  for (int row = y + 1; row < TakenMap::EdgeRows; row = (row / 64 + 1) * 64) {
    const uint64_t word = map.edges[static_cast<std::size_t>(row / 64)] >> (row % 64);
    if (word != 0) return row + std::countr_zero(word);
  }
  return std::numeric_limits<int>::max();
}


void TakenInRow(const TakenMap& map, int y, std::array<uint8_t, VgaBytesPerRow>& taken) {
  taken.fill(0);
  // From the bottom up each window takes its columns over: what lies under
  // it no longer shows, and its own spots show within it.
  for (int i = 0; i < map.windowCount; ++i) {
    const TakenMap::Rect& w = map.windows[static_cast<std::size_t>(i)];
    if (y < w.y1 || y > w.y2) continue;
    MarkSpan(taken, w.x1, w.x2, false);
    for (int s = map.firstSpot[static_cast<std::size_t>(i)];
         s < map.firstSpot[static_cast<std::size_t>(i) + 1]; ++s) {
      const TakenMap::Rect& spot = map.spots[static_cast<std::size_t>(s)];
      if (y < spot.y1 || y > spot.y2) continue;
      // A spot is cut to its window, so it cannot mark a neighbour's pixels; one wholly to the
      // side gives x1 > x2, which MarkSpan ignores.
      MarkSpan(taken, std::max(spot.x1, w.x1), std::min(spot.x2, w.x2), true);
    }
  }
}
