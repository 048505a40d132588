// The check that the screen shows the window stack. After each settle it
// finds where the screen or the stack changed since the last check that
// held (stackchanges), as a few separate areas of whole plane words
// (screenareas); repaints the stack over each area into the adapter's own
// planes, with the screen kept aside; allows for the marks no paint draws,
// a word at a time (screenbits); compares; and puts the adapter back.
#include "host/headless/stackpicture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "caret/caret.h"
#include "controls/bevel.h"
#include "graphics/bounds.h"
#include "graphics/lines.h"
#include "fields/fieldrecords.h"
#include "graphics/state.h"
#include "groups/groups.h"
#include "host/headless/screenareas.h"
#include "host/headless/screenbits.h"
#include "host/headless/stackchanges.h"
#include "menus/menus.h"
#include "platform/vga.h"
#include "winmgr/cover.h"
#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"
#include "winmgr/properties.h"
#include "winmgr/window.h"

namespace {

// The check's own writes to the planes mark their rows as the adapter's do.
void MarkWritten(int y) {
  Vga.rowLook[static_cast<std::size_t>(y)] = Vga.look;
}

// The drawing state a repaint changes, put back afterwards.
struct DrawingState {
  uint16_t drawColor = 0;
  uint16_t fillColor = 0;
  uint16_t writeMode = 0;
  uint32_t frameSerial = 0;
  bool caretEnabled = false;
};

DrawingState TakeDrawingState() {
  return {DrawColor, FillColor, WriteMode, VgaFrameSerial, CaretEnabled};
}

void PutBack(const DrawingState& s) {
  DrawColor = s.drawColor;
  FillColor = s.fillColor;
  WriteMode = s.writeMode;
  VgaFrameSerial = s.frameSerial;
  CaretEnabled = s.caretEnabled;
}

// The active field of the top window, whose caret place the repaint moves
// back to the first character; the place is put back afterwards.
struct ActiveFieldPlace {
  TextField* field = nullptr;
  uint16_t caretIndex = 0;
  uint16_t caretX = 0;
};

ActiveFieldPlace FindActiveField() {
  if (TopWindow == nullptr) return {};
  for (TextField* f = FieldList(TopWindow); f != nullptr; f = f->next) {
    if (f->active) return {f, f->caretIndex, f->caretX};
  }
  return {};
}

// An inactive field shows its text from the first character, with its caret
// place there; the repaint relies on it, since it sets that place again.
bool InactiveFieldsAtTheirStart(std::string& what) {
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    for (const TextField* f = FieldList(w); f != nullptr; f = f->next) {
      if (f->active) continue;
      if (f->caretIndex != 1 || f->caretX != static_cast<uint16_t>(f->hotSpot->x1)) {
        what = "an inactive field of window " + std::to_string(w->x1) + " " +
               std::to_string(w->y1) + " has its caret at character " +
               std::to_string(f->caretIndex) + ", not at its first";
        return false;
      }
    }
  }
  return true;
}

uint32_t PlaneWordAt(int x, int y) {
  return static_cast<uint32_t>(y * VgaBytesPerRow + x / 8);
}

uint8_t ColourIn(const VgaState& vga, int x, int y) {
  const uint32_t word = vga.planes[PlaneWordAt(x, y)];
  const int bit = 7 - (x & 7);
  uint8_t colour = 0;
  for (int p = 0; p < 4; ++p) colour |= static_cast<uint8_t>(((word >> (8 * p + bit)) & 1) << p);
  return colour;
}

// A mark drawn in XOR over the visible part of window `w`'s rectangle
// (x1, y1)-(x2, y2): every pixel c there shows c ^ colour.
void XorMark(const Window* w, int x1, int y1, int x2, int y2, uint8_t colour) {
  uint32_t planes = 0;
  for (int p = 0; p < 4; ++p) {
    if (colour & (1 << p)) planes |= 0xFFu << (8 * p);
  }
  const ScreenArea a = AreaOfRect(x1, y1, x2, y2);
  VisibleRows rows = StartVisibleRows(w, x1, a.y1, x2, a.y2);
  for (int y = a.y1; y <= a.y2; ++y) {
    MarkWritten(y);
    const auto& visible = VisibleRow(rows, y);
    for (int c = a.c1; c <= a.c2; ++c) {
      Vga.planes[PlaneWordAt(c * 8, y)] ^= AllPlanes(visible[static_cast<std::size_t>(c)]) & planes;
    }
  }
}

// What a window shows of the shared data that a change elsewhere does not
// repaint (the text of its fields, the check box of an offer, both within
// the hot-spots of its fields and group items) is as it was at the window's
// last paint, and so is the caret and a fresh field's inversion in there.
// Where such a hot-spot shows, the reference takes the screen's pixels.
void TakeShown(const Window* w, const HotSpot* h, const ScreenArea& area) {
  const int x1 = std::max(w->x1 + h->x1, area.Left());
  const int x2 = std::min(w->x1 + h->x2, area.Right());
  const int y1 = std::max(w->y1 + h->y1, area.y1);
  const int y2 = std::min(w->y1 + h->y2, area.y2);
  if (x1 > x2 || y1 > y2) return;
  VisibleRows rows = StartVisibleRows(w, x1, y1, x2, y2);
  const int c1 = x1 / 8, c2 = x2 / 8;
  if (rows.Unreached()) {
    // No window above reaches the spot: its rows are taken whole, with
    // only the two end words taken by their bits.
    const uint32_t left = AllPlanes(SpanBits(x1, x2, c1));
    const uint32_t right = AllPlanes(SpanBits(x1, x2, c2));
    for (int y = y1; y <= y2; ++y) {
      MarkWritten(y);
      uint32_t* to = &Vga.planes[PlaneWordAt(0, y)];
      const uint32_t* from = &Kept.planes[PlaneWordAt(0, y)];
      if (c2 > c1 + 1) std::copy(from + c1 + 1, from + c2, to + c1 + 1);
      to[c1] = (to[c1] & ~left) | (from[c1] & left);
      to[c2] = (to[c2] & ~right) | (from[c2] & right);
    }
    return;
  }
  for (int y = y1; y <= y2; ++y) {
    MarkWritten(y);
    const auto& visible = VisibleRow(rows, y);
    uint32_t* to = &Vga.planes[PlaneWordAt(0, y)];
    const uint32_t* from = &Kept.planes[PlaneWordAt(0, y)];
    for (int c = c1; c <= c2; ++c) {
      const uint32_t mask = AllPlanes(visible[static_cast<std::size_t>(c)]);
      to[c] = (to[c] & ~mask) | (from[c] & mask);
    }
  }
}

// Drawing left out but for what reaches the area.
void SetDrawingBounds(const ScreenArea& area) {
  DrawingBounds = {static_cast<int16_t>(area.Left()), static_cast<int16_t>(area.y1),
                   static_cast<int16_t>(area.Right()), static_cast<int16_t>(area.y2), true};
}

bool Meets(const Window* w, const ScreenArea& area) {
  return w->y2 >= area.y1 && w->y1 <= area.y2 && w->x2 >= area.Left() && w->x1 <= area.Right();
}

// The windows that show in the area being compared, bit i for the i-th
// from the top; all of them when the stack was too tall to tell.
uint64_t ShowingWindows = ~uint64_t{0};

void TakeShownData(const ScreenArea& area) {
  int place = 0;
  for (const Window* w = TopWindow; w != nullptr; w = w->next, ++place) {
    if (!Meets(w, area)) continue;
    // A window that does not show there has nothing of its own to take.
    if (place < MostShowingWindows && (ShowingWindows & (uint64_t{1} << place)) == 0) continue;
    TakenSpots spots{};
    const int found = FindTakenSpots(w, spots);
    for (int i = 0; i < found; ++i) TakeShown(w, spots[static_cast<std::size_t>(i)], area);
  }
}

// The stack as a repaint from the bottom would show it in the area: the
// windows that reach into it, bottom up, as if each had just been painted in
// turn, with the marks no paint draws. Every window paints all of its
// rectangle and nothing outside it, so of those only the windows that show
// somewhere in the area need painting, over black; the others would be
// painted over whole. For the same reason each window needs drawing only
// where it shows: the windows above that hide the rest paint it after it.
void RepaintArea(const ScreenArea& area) {
  const auto x1 = static_cast<uint16_t>(area.Left()), x2 = static_cast<uint16_t>(area.Right());
  const auto y1 = static_cast<uint16_t>(area.y1), y2 = static_cast<uint16_t>(area.y2);
  uint64_t showing = 0;
  ShowingBoxes boxes{};
  const bool told = WindowsShowing(x1, y1, x2, y2, showing, &boxes);
  ShowingWindows = told ? showing : ~uint64_t{0};
  for (int y = area.y1; y <= area.y2; ++y) {
    std::fill_n(&Vga.planes[PlaneWordAt(area.Left(), y)], area.c2 - area.c1 + 1, 0u);
    MarkWritten(y);
  }
  PaintReplay = true;
  CaretEnabled = false;  // a field's repaint then leaves the caret alone
  int place = 0;  // from the top
  for (const Window* w = TopWindow; w->next != nullptr; w = w->next) ++place;
  for (Window* w = BottomWindow(); w != nullptr; w = w->prev, --place) {
    if (!WindowOverlaps(w, x1, y1, x2, y2)) continue;
    if (told && (showing & (uint64_t{1} << place)) == 0) continue;
    SetDrawingBounds(told ? boxes[static_cast<std::size_t>(place)] : area);
    w->drawProc(w, nullptr);
    if (Menu* menu = MenuOfWindow(w)) DrawMenuItems(w, menu);
  }
  SetDrawingBounds(area);
  PaintReplay = false;
  TakeShownData(area);
}

// The first plane word of the area where the screen differs from the
// repaint, or -1.
int32_t FirstDifference(const ScreenArea& area) {
  const auto width = static_cast<std::size_t>(area.c2 - area.c1 + 1);
  for (int y = area.y1; y <= area.y2; ++y) {
    const uint32_t start = PlaneWordAt(area.Left(), y);
    if (std::memcmp(&Kept.planes[start], &Vga.planes[start], width * sizeof(uint32_t)) == 0) {
      continue;
    }
    uint32_t word = start;
    while (Kept.planes[word] == Vga.planes[word]) ++word;
    return static_cast<int32_t>(word);
  }
  return -1;
}

int FirstDifferingX(uint32_t word) {
  const int y = static_cast<int>(word / VgaBytesPerRow);
  int x = static_cast<int>(word % VgaBytesPerRow) * 8;
  while (ColourIn(Kept, x, y) == ColourIn(Vga, x, y)) ++x;
  return x;
}

constexpr std::size_t MostLeftLooks = 64;
// The repaint's words under a look before it was drawn.
std::array<uint32_t, VgaPlaneBytes> LookBefore{};

// The window on top at the first differing pixel of the word, and its
// hot-spot there.
const Window* RaisedWindow = nullptr;
const HotSpot* HotSpotUnder(uint32_t word) {
  const auto x = static_cast<uint16_t>(FirstDifferingX(word));
  const auto y = static_cast<uint16_t>(word / VgaBytesPerRow);
  RaisedWindow = WindowAt(x, y);
  return RaisedWindow == nullptr ? nullptr : HotSpotAt(RaisedWindow, x, y);
}

// What a press and release leave on a button: the rings inside its outline
// take the face colour, the face comes back, and the edges are drawn again.
// Under an open menu, the hot-spot it was opened from (a menu-bar word)
// stays inverted instead, until its window paints again.
void DrawLeftLook(const HotSpot* h, const ScreenArea& area) {
  const Window* w = RaisedWindow;
  const auto x1 = static_cast<int16_t>(w->x1 + h->x1), y1 = static_cast<int16_t>(w->y1 + h->y1);
  const auto x2 = static_cast<int16_t>(w->x1 + h->x2), y2 = static_cast<int16_t>(w->y1 + h->y2);
  const ScreenArea look = AreaOfRect(x1, y1, x2, y2);
  if (w->prev != nullptr && MenuOfWindow(w->prev) != nullptr) {
    XorMark(w, x1, y1, x2, y2, 15);
  } else {
    for (int y = look.y1; y <= look.y2; ++y) {
      for (int c = look.c1; c <= look.c2; ++c) {
        LookBefore[PlaneWordAt(c * 8, y)] = Vga.planes[PlaneWordAt(c * 8, y)];
      }
    }
    SetColor(7);
    for (int16_t d = 1; d <= 2; ++d) {
      Rectangle(static_cast<int16_t>(x1 + d), static_cast<int16_t>(y1 + d),
                static_cast<int16_t>(x2 - d), static_cast<int16_t>(y2 - d));
    }
    DrawButtonEdges(x1, y1, x2, y2);
    // The look shows only where the button's window does.
    VisibleRows rows = StartVisibleRows(w, x1, look.y1, x2, look.y2);
    for (int y = look.y1; y <= look.y2; ++y) {
      MarkWritten(y);
      const auto& visible = VisibleRow(rows, y);
      for (int c = look.c1; c <= look.c2; ++c) {
        const uint32_t at = PlaneWordAt(c * 8, y);
        const uint32_t mask =
            AllPlanes(static_cast<uint8_t>(SpanBits(x1, x2, c) & ~visible[static_cast<std::size_t>(c)]));
        Vga.planes[at] = (Vga.planes[at] & ~mask) | (LookBefore[at] & mask);
      }
    }
  }
  // Only the look's own words changed: only there is anything taken again.
  TakeShownData({std::max(look.y1, area.y1), std::min(look.y2, area.y2), std::max(look.c1, area.c1),
                 std::min(look.c2, area.c2)});
}

void DescribeDifference(uint32_t word, std::string& what) {
  const int y = static_cast<int>(word / VgaBytesPerRow);
  const int x = FirstDifferingX(word);
  const Window* top = WindowAt(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  what = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") shows colour " +
         std::to_string(ColourIn(Kept, x, y)) + " where a repaint of the stack draws " +
         std::to_string(ColourIn(Vga, x, y)) + " (" +
         (top == nullptr ? std::string("under no window")
                         : "window " + std::to_string(top->x1) + " " + std::to_string(top->y1) +
                               " " + std::to_string(top->x2) + " " + std::to_string(top->y2) +
                               " on top") +
         ")";
}

// The area repainted and compared: the first differing word once a button
// pressed and let go has been given the raised look, which draws its edges
// over whatever its label put there, and a word under an open menu its
// inversion (a hot-spot under a differing pixel is given its look once
// before the pixel counts); -1 when the area shows the stack.
int32_t CompareArea(const ScreenArea& area) {
  // Only the area is compared: drawing that stays clear of it is left out.
  SetDrawingBounds(area);
  RepaintArea(area);
  std::array<const HotSpot*, MostLeftLooks> raised{};
  std::size_t raisedCount = 0;
  int32_t word = FirstDifference(area);
  while (word >= 0 && raisedCount < raised.size()) {
    const HotSpot* h = HotSpotUnder(static_cast<uint32_t>(word));
    if (h == nullptr || std::find(raised.begin(), raised.begin() + raisedCount, h) !=
                            raised.begin() + raisedCount) {
      break;
    }
    raised[raisedCount++] = h;
    DrawLeftLook(h, area);
    word = FirstDifference(area);
  }
  DrawingBounds = DrawingBoundsRect{};
  return word;
}

}  // namespace

bool ScreenShowsStack(std::string& what) {
  if (EventBeingHandled()) return true;
  if (!InactiveFieldsAtTheirStart(what)) return false;
  // With the stack and screen as the last check that held saw them, only
  // what changed since needs looking at again.
  ScreenAreas areas;
  if (!ChangedSinceHeld(areas)) {
    areas = ScreenAreas{};
    areas.Add(AreaOfRect(0, 0, MaxX, MaxY));
  }
  // What changed lies only where the screen's own pixels are taken: the
  // check holds, and the screen as it is now is what later ones go by.
  if (areas.Empty()) {
    RememberHeld();
    return true;
  }
  const DrawingState drawing = TakeDrawingState();
  const ActiveFieldPlace place = FindActiveField();
  KeepTheAdapter();
  const uint64_t checkLook = VgaBeginLook();
  int32_t word = -1;
  for (int i = 0; i < areas.count && word < 0; ++i) {
    word = CompareArea(areas.area[static_cast<std::size_t>(i)]);
  }
  if (word >= 0) DescribeDifference(static_cast<uint32_t>(word), what);
  if (place.field != nullptr) {
    place.field->caretIndex = place.caretIndex;
    place.field->caretX = place.caretX;
  }
  PutBackTheAdapter(checkLook);
  PutBack(drawing);
  if (word >= 0) {
    ForgetHeld();
    return false;
  }
  RememberHeld();
  return true;
}
