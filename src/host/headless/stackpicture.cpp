#include "host/headless/stackpicture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "caret/caret.h"
#include "controls/bevel.h"
#include "graphics/lines.h"
#include "fields/fieldrecords.h"
#include "graphics/state.h"
#include "groups/groups.h"
#include "menus/menus.h"
#include "platform/vga.h"
#include "winmgr/cover.h"
#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"
#include "winmgr/properties.h"
#include "winmgr/window.h"

namespace {

// The adapter as the program left it, while the repaint uses the real one.
// Its planes are kept up to date row by row: a row not written since the look
// ShownLook ended is as it holds it (0: none is).
VgaState Shown;
uint64_t ShownLook = 0;

static_assert(std::is_trivially_copyable_v<VgaState> && std::is_standard_layout_v<VgaState>);
static_assert(offsetof(VgaState, planes) == 0);

// Everything of the adapter but its planes: registers, palette, row records.
void CopyAllButPlanes(VgaState& to, const VgaState& from) {
  constexpr std::size_t start = offsetof(VgaState, latch);
  std::memcpy(reinterpret_cast<char*>(&to) + start, reinterpret_cast<const char*>(&from) + start,
              sizeof(VgaState) - start);
}

void CopyRow(VgaState& to, const VgaState& from, int row) {
  const auto start = static_cast<std::size_t>(row) * VgaBytesPerRow;
  const std::size_t count = std::min<std::size_t>(VgaBytesPerRow, VgaPlaneBytes - start);
  std::memcpy(&to.planes[start], &from.planes[start], count * sizeof(uint32_t));
}

// Shown becomes the adapter as it is, copying only the rows written since it
// last was; a copy of an older adapter put back (its look counter is behind)
// makes every row count.
void TakeTheAdapter() {
  const uint64_t after = Vga.look > ShownLook ? ShownLook : 0;
  for (int row = 0; row < VgaRows; ++row) {
    if (after == 0 || Vga.rowLook[static_cast<std::size_t>(row)] > after) CopyRow(Shown, Vga, row);
  }
  CopyAllButPlanes(Shown, Vga);
}

// The adapter back as Shown holds it: the rows the check wrote (every write
// of it marks its row as newer than `checkLook`), and all but the planes.
void PutBackTheAdapter(uint64_t checkLook) {
  for (int row = 0; row < VgaRows; ++row) {
    if (Vga.rowLook[static_cast<std::size_t>(row)] > checkLook) CopyRow(Vga, Shown, row);
  }
  CopyAllButPlanes(Vga, Shown);
}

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

// Rows y1..y2 of the screen, in the plane words of byte columns c1..c2.
struct Region {
  int y1 = 0, y2 = -1, c1 = 0, c2 = -1;
  bool Empty() const { return y2 < y1; }
  void Add(int y, int c) {
    if (Empty()) {
      *this = {y, y, c, c};
      return;
    }
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
    c1 = std::min(c1, c);
    c2 = std::max(c2, c);
  }
};

Region WholeScreen() {
  return {0, MaxY, 0, VgaBytesPerRow - 1};
}

uint8_t ColourIn(const VgaState& vga, int x, int y) {
  const uint32_t word = vga.planes[PlaneWordAt(x, y)];
  const int bit = 7 - (x & 7);
  uint8_t colour = 0;
  for (int p = 0; p < 4; ++p) colour |= static_cast<uint8_t>(((word >> (8 * p + bit)) & 1) << p);
  return colour;
}

// Whether some window above `w` holds the point, so that a mark of `w`
// does not show there.
bool CoveredAbove(const Window* w, int x, int y) {
  for (const Window* v = w->prev; v != nullptr; v = v->prev) {
    if (v->x1 <= x && x <= v->x2 && v->y1 <= y && y <= v->y2) return true;
  }
  return false;
}

// A mark drawn in XOR over the visible part of window `w`'s rectangle
// (x1, y1)-(x2, y2): every pixel c there shows c ^ colour.
void XorMark(const Window* w, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y) {
    if (y < 0 || y > MaxY) continue;
    MarkWritten(y);
    for (int x = x1; x <= x2; ++x) {
      if (x < 0 || x > MaxX || CoveredAbove(w, x, y)) continue;
      uint32_t& word = Vga.planes[PlaneWordAt(x, y)];
      const uint32_t bit = 0x80u >> (x & 7);
      for (int p = 0; p < 4; ++p) {
        if (colour & (1 << p)) word ^= bit << (8 * p);
      }
    }
  }
}

// What a window shows of the shared data that a change elsewhere does not
// repaint (the text of its fields, the check box of an offer, both within
// the hot-spots of its fields and group items) is as it was at the window's
// last paint, and so is the caret and a fresh field's inversion in there.
// Where such a hot-spot shows, the reference takes the screen's pixels.
void TakeShown(const Window* w, const HotSpot* h, const Region& region) {
  const int x1 = std::max(w->x1 + h->x1, region.c1 * 8);
  const int x2 = std::min(w->x1 + h->x2, region.c2 * 8 + 7);
  const int y1 = std::max(w->y1 + h->y1, region.y1);
  const int y2 = std::min(w->y1 + h->y2, region.y2);
  // Most hot-spots lie clear of the windows above: then no pixel needs asking.
  bool reachedAbove = false;
  for (const Window* v = w->prev; v != nullptr && !reachedAbove; v = v->prev) {
    reachedAbove = v->x1 <= x2 && x1 <= v->x2 && v->y1 <= y2 && y1 <= v->y2;
  }
  for (int y = y1; y <= y2; ++y) {
    if (y < 0 || y > MaxY) continue;
    MarkWritten(y);
    for (int x = x1; x <= x2; ++x) {
      if (x < 0 || x > MaxX || (reachedAbove && CoveredAbove(w, x, y))) continue;
      const uint32_t at = PlaneWordAt(x, y);
      const uint32_t bits = (0x80u >> (x & 7)) * 0x01010101u;
      Vga.planes[at] = (Vga.planes[at] & ~bits) | (Shown.planes[at] & bits);
    }
  }
}

void TakeShownData(const Region& region) {
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    if (w->y2 < region.y1 || w->y1 > region.y2 || w->x2 < region.c1 * 8 ||
        w->x1 > region.c2 * 8 + 7) {
      continue;
    }
    for (const TextField* f = FieldList(w); f != nullptr; f = f->next) {
      TakeShown(w, f->hotSpot, region);
    }
    void* head = nullptr;
    GetProperty(w, GroupPropertyTag, head);
    const auto* first = static_cast<const GroupItem*>(head);
    const GroupItem* item = first;
    while (item != nullptr) {
      if (item->data != nullptr) TakeShown(w, item->data, region);
      item = item->next == first ? nullptr : item->next;
    }
  }
}

// Every window that reaches into the region, from the bottom up over a black
// screen, as if each had just been painted in turn, with the marks no paint
// draws. A window away from the region draws nothing in it.
void RepaintTheStack(const ActiveFieldPlace& place, const Region& region) {
  // Only the region's rows are compared, so only they need to start black.
  for (int y = region.y1; y <= region.y2; ++y) {
    const uint32_t start = PlaneWordAt(0, y);
    std::fill_n(&Vga.planes[start], VgaBytesPerRow, 0u);
    MarkWritten(y);
  }
  PaintReplay = true;
  CaretEnabled = false;  // a field's repaint then leaves the caret alone
  const auto x1 = static_cast<uint16_t>(region.c1 * 8), x2 = static_cast<uint16_t>(region.c2 * 8 + 7);
  const auto y1 = static_cast<uint16_t>(region.y1), y2 = static_cast<uint16_t>(region.y2);
  for (Window* w = BottomWindow(); w != nullptr; w = w->prev) {
    if (!WindowOverlaps(w, x1, y1, x2, y2)) continue;
    w->drawProc(w, nullptr);
    if (Menu* menu = MenuOfWindow(w)) DrawMenuItems(w, menu);
  }
  PaintReplay = false;
  if (place.field != nullptr) {
    place.field->caretIndex = place.caretIndex;
    place.field->caretX = place.caretX;
  }
  TakeShownData(region);
}

// The first plane word of the region where the screen differs from the
// repaint, or -1.
int32_t FirstDifference(const Region& region) {
  const auto width = static_cast<std::size_t>(region.c2 - region.c1 + 1);
  for (int y = region.y1; y <= region.y2; ++y) {
    const uint32_t start = PlaneWordAt(region.c1 * 8, y);
    if (std::memcmp(&Shown.planes[start], &Vga.planes[start], width * sizeof(uint32_t)) == 0) {
      continue;
    }
    uint32_t word = start;
    while (Shown.planes[word] == Vga.planes[word]) ++word;
    return static_cast<int32_t>(word);
  }
  return -1;
}

int FirstDifferingX(uint32_t word) {
  const int y = static_cast<int>(word / VgaBytesPerRow);
  int x = static_cast<int>(word % VgaBytesPerRow) * 8;
  while (ColourIn(Shown, x, y) == ColourIn(Vga, x, y)) ++x;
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
void DrawLeftLook(const HotSpot* h, const Region& region) {
  const Window* w = RaisedWindow;
  const auto x1 = static_cast<int16_t>(w->x1 + h->x1), y1 = static_cast<int16_t>(w->y1 + h->y1);
  const auto x2 = static_cast<int16_t>(w->x1 + h->x2), y2 = static_cast<int16_t>(w->y1 + h->y2);
  if (w->prev != nullptr && MenuOfWindow(w->prev) != nullptr) {
    XorMark(w, x1, y1, x2, y2, 15);
  } else {
    const int top = std::max<int>(y1, 0), bottom = std::min<int>(y2, MaxY);
    const int left = std::max<int>(x1, 0), right = std::min<int>(x2, MaxX);
    for (int y = top; y <= bottom; ++y) {
      for (int c = left / 8; c <= right / 8; ++c) LookBefore[PlaneWordAt(c * 8, y)] = Vga.planes[PlaneWordAt(c * 8, y)];
    }
    SetColor(7);
    for (int16_t d = 1; d <= 2; ++d) {
      Rectangle(static_cast<int16_t>(x1 + d), static_cast<int16_t>(y1 + d),
                static_cast<int16_t>(x2 - d), static_cast<int16_t>(y2 - d));
    }
    DrawButtonEdges(x1, y1, x2, y2);
    // The look shows only where the button's window does.
    for (int y = top; y <= bottom; ++y) {
      MarkWritten(y);
      for (int x = left; x <= right; ++x) {
        if (!CoveredAbove(w, x, y)) continue;
        const uint32_t at = PlaneWordAt(x, y);
        const uint32_t bits = (0x80u >> (x & 7)) * 0x01010101u;
        Vga.planes[at] = (Vga.planes[at] & ~bits) | (LookBefore[at] & bits);
      }
    }
  }
  TakeShownData(region);
}

void DescribeDifference(uint32_t word, std::string& what) {
  const int y = static_cast<int>(word / VgaBytesPerRow);
  const int x = FirstDifferingX(word);
  const Window* top = WindowAt(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  what = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") shows colour " +
         std::to_string(ColourIn(Shown, x, y)) + " where a repaint of the stack draws " +
         std::to_string(ColourIn(Vga, x, y)) + " (" +
         (top == nullptr ? std::string("under no window")
                         : "window " + std::to_string(top->x1) + " " + std::to_string(top->y1) +
                               " " + std::to_string(top->x2) + " " + std::to_string(top->y2) +
                               " on top") +
         ")";
}

// What the last check that held saw: the stack and the screen. Only where
// the screen has changed since (outside the hot-spots the comparison takes
// from the screen anyway, where a caret blinks or text is typed) or where a
// change of the stack can show is the stack repainted and compared again:
// the repaint is the costly part.
struct StackEntry {
  const Window* window = nullptr;
  DrawProc drawProc = nullptr;
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const StackEntry&) const = default;
};
constexpr std::size_t MostRemembered = 32;
struct Sight {
  std::array<StackEntry, MostRemembered> stack{};
  std::size_t count = 0;
  bool valid = false;
  bool operator==(const Sight&) const = default;
};
Sight LastHeld;
constexpr uint32_t MostScreenWords = 480 * VgaBytesPerRow;
std::array<uint32_t, MostScreenWords> ScreenHeld{};
// The adapter's look that ended with the last check that held: a screen row
// not written in a later look is as ScreenHeld has it.
uint64_t HeldLook = 0;

// The look after which rows may differ from ScreenHeld. A copy of an older
// adapter put back takes the look counter back too, and then its rows'
// records say nothing about ScreenHeld: every row is looked at.
uint64_t ChangedAfter() {
  return Vga.look > HeldLook ? HeldLook : 0;
}

// Whether row y may differ from ScreenHeld, with 0 for every row.
bool RowMayDiffer(int y, uint64_t after) {
  return after == 0 || Vga.rowLook[static_cast<std::size_t>(y)] > after;
}

// The sight now; not valid when the stack is too tall to remember.
Sight SightNow() {
  Sight now;
  now.valid = true;
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    if (now.count == now.stack.size()) return Sight{};
    now.stack[now.count++] = {w, w->drawProc, w->x1, w->y1, w->x2, w->y2};
  }
  return now;
}

void AddRect(Region& region, const StackEntry& e) {
  region.Add(e.y1, e.x1 / 8);
  region.Add(std::min<int>(e.y2, MaxY), std::min<int>(e.x2, MaxX) / 8);
}

// Where a change of the stack can show: the rectangles, old and new, of the
// windows that came, went, moved, or have another window right below them.
void AddStackChanges(Region& region, const Sight& before, const Sight& now) {
  const auto find = [](const Sight& sight, const StackEntry& e) -> int {
    for (std::size_t i = 0; i < sight.count; ++i) {
      if (sight.stack[i].window == e.window) return static_cast<int>(i);
    }
    return -1;
  };
  const auto below = [](const Sight& sight, std::size_t i) -> const Window* {
    return i + 1 < sight.count ? sight.stack[i + 1].window : nullptr;
  };
  for (std::size_t i = 0; i < now.count; ++i) {
    const int j = find(before, now.stack[i]);
    if (j >= 0 && before.stack[j] == now.stack[i] &&
        below(before, static_cast<std::size_t>(j)) == below(now, i)) {
      continue;
    }
    AddRect(region, now.stack[i]);
    if (j >= 0) AddRect(region, before.stack[j]);
  }
  for (std::size_t j = 0; j < before.count; ++j) {
    if (find(now, before.stack[j]) < 0) AddRect(region, before.stack[j]);
  }
}

bool InsideSpot(const Window* w, const HotSpot* h, int x, int y) {
  return w->x1 + h->x1 <= x && x <= w->x1 + h->x2 && w->y1 + h->y1 <= y && y <= w->y1 + h->y2;
}

// Whether the pixel lies in a hot-spot whose pixels the comparison takes from
// the screen, in the window on top there.
bool TakenFromScreen(int x, int y) {
  const Window* w = WindowAt(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  if (w == nullptr) return false;
  for (const TextField* f = FieldList(w); f != nullptr; f = f->next) {
    if (InsideSpot(w, f->hotSpot, x, y)) return true;
  }
  void* head = nullptr;
  GetProperty(w, GroupPropertyTag, head);
  const auto* first = static_cast<const GroupItem*>(head);
  for (const GroupItem* item = first; item != nullptr;
       item = item->next == first ? nullptr : item->next) {
    if (item->data != nullptr && InsideSpot(w, item->data, x, y)) return true;
  }
  return false;
}

// The region of the words where the screen differs from the one last held in
// pixels not taken from the screen; empty when there are none.
Region ChangedSinceHeld() {
  Region changedRegion;
  const uint64_t after = ChangedAfter();
  for (int y = 0; y <= MaxY; ++y) {
    if (!RowMayDiffer(y, after)) continue;
    const uint32_t start = PlaneWordAt(0, y);
    if (std::memcmp(&Vga.planes[start], &ScreenHeld[start], VgaBytesPerRow * sizeof(uint32_t)) ==
        0) {
      continue;
    }
    for (int c = 0; c < VgaBytesPerRow; ++c) {
      const uint32_t changed = Vga.planes[start + c] ^ ScreenHeld[start + c];
      if (changed == 0) continue;
      for (int bit = 0; bit < 8; ++bit) {
        if ((changed & (0x01010101u << (7 - bit))) != 0 && !TakenFromScreen(c * 8 + bit, y)) {
          changedRegion.Add(y, c);
          break;
        }
      }
    }
  }
  return changedRegion;
}

}  // namespace

bool ScreenShowsStack(std::string& what) {
  if (EventBeingHandled()) return true;
  if (!InactiveFieldsAtTheirStart(what)) return false;
  const auto words = static_cast<uint32_t>((MaxY + 1) * VgaBytesPerRow);
  const Sight now = SightNow();
  // With the stack as it was, only what changed on the screen needs looking
  // at again.
  Region region = WholeScreen();
  const bool sinceHeld = now.valid && LastHeld.valid && words <= MostScreenWords;
  const uint64_t after = sinceHeld ? ChangedAfter() : 0;
  if (sinceHeld) {
    region = ChangedSinceHeld();
    AddStackChanges(region, LastHeld, now);
    if (region.Empty()) return true;
  }
  LastHeld = Sight{};
  const DrawingState drawing = TakeDrawingState();
  const ActiveFieldPlace place = FindActiveField();
  TakeTheAdapter();
  const uint64_t checkLook = VgaBeginLook();
  RepaintTheStack(place, region);

  // A button pressed and let go shows the raised look, which draws its
  // edges over whatever its label put there, and a word under an open menu
  // is inverted; a hot-spot under a differing pixel is given that look once
  // before the pixel counts.
  std::array<const HotSpot*, MostLeftLooks> raised{};
  std::size_t raisedCount = 0;
  int32_t word = FirstDifference(region);
  while (word >= 0 && raisedCount < raised.size()) {
    const HotSpot* h = HotSpotUnder(static_cast<uint32_t>(word));
    if (h == nullptr || std::find(raised.begin(), raised.begin() + raisedCount, h) !=
                            raised.begin() + raisedCount) {
      break;
    }
    raised[raisedCount++] = h;
    DrawLeftLook(h, region);
    word = FirstDifference(region);
  }
  if (word >= 0) DescribeDifference(static_cast<uint32_t>(word), what);
  PutBackTheAdapter(checkLook);
  PutBack(drawing);
  if (word >= 0 || words > MostScreenWords) {
    ShownLook = VgaBeginLook();
    return word < 0;
  }
  LastHeld = now;
  // Only the rows written since the last check that held can differ from
  // what it kept.
  for (int y = 0; y <= MaxY; ++y) {
    if (!RowMayDiffer(y, after)) continue;
    const uint32_t start = PlaneWordAt(0, y);
    std::memcpy(&ScreenHeld[start], &Vga.planes[start], VgaBytesPerRow * sizeof(uint32_t));
  }
  HeldLook = VgaBeginLook();
  ShownLook = HeldLook;
  return true;
}
