#include "host/headless/stackchanges.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "graphics/state.h"
#include "host/headless/screenbits.h"
#include "platform/vga.h"
#include "winmgr/window.h"

namespace {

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
};
Sight LastHeld;
// The look that ended when Kept last had the screen's rows: a row not
// written in a later look is as Kept has it.
uint64_t KeptLook = 0;
// The same for the rows below the screen, kept less often.
uint64_t BelowKeptLook = 0;
// VgaFrameSerial when Kept last had the screen's rows: while it stands,
// nothing has been written since, unless the adapter was reset (which
// starts the serial again, and notes every row in the current look) or an
// older copy of it was put back (which takes the look counter back).
uint32_t KeptSerial = 0;

void NoteKept() {
  KeptLook = VgaBeginLook();
  KeptSerial = VgaFrameSerial;
}

bool NothingWrittenSinceKept() {
  return VgaFrameSerial == KeptSerial && Vga.look == KeptLook + 1 && Vga.rowLook[0] <= KeptLook;
}
// Whether a check failed since Kept last had the screen's rows.
bool KeptDistrusted = true;
// The taken hot-spots of the stack, gathered at most once per check.
TakenMap Map;

static_assert(std::is_trivially_copyable_v<VgaState> && std::is_standard_layout_v<VgaState>);
static_assert(offsetof(VgaState, planes) == 0);

// The look after which rows kept at look `keptAt` may differ from Kept. A
// copy of an older adapter put back takes the look counter back too, and
// then its rows' records say nothing about Kept: every row is looked at.
uint64_t ChangedAfter(uint64_t keptAt) {
  return Vga.look > keptAt ? keptAt : 0;
}

bool RowMayDiffer(int y, uint64_t after) {
  return after == 0 || Vga.rowLook[static_cast<std::size_t>(y)] > after;
}

// Whether any of the rows first .. first + RowGroup - 1 may differ: most
// checks find a few rows written, so groups of rows are passed over at once.
constexpr int RowGroup = 16;
bool GroupMayDiffer(int first, uint64_t after) {
  if (after == 0) return true;
  // A row written later has a look above `after`, and `after` less its look
  // goes below zero, which sets the top bit: one OR of sixteen differences
  // tells, without a branch per row.
  const uint64_t* looks = &Vga.rowLook[static_cast<std::size_t>(first)];
  uint64_t below = 0;
  for (std::size_t k = 0; k < RowGroup; ++k) below |= after - looks[k];
  return (below >> 63) != 0;
}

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

// Kept's rows first .. end - 1 become the adapter's, copying only the rows
// written after the look `after` (all of them when it is 0).
void KeepRows(int first, int end, uint64_t after) {
  for (int row = first; row < end; ++row) {
    if (RowMayDiffer(row, after)) CopyRow(Kept, Vga, row);
  }
}

uint32_t RowStart(int y) {
  return static_cast<uint32_t>(y * VgaBytesPerRow);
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

void AddRect(ScreenAreas& areas, const StackEntry& e) {
  areas.Add(AreaOfRect(e.x1, e.y1, e.x2, e.y2));
}

int Find(const Sight& sight, const Window* w) {
  for (std::size_t i = 0; i < sight.count; ++i) {
    if (sight.stack[i].window == w) return static_cast<int>(i);
  }
  return -1;
}

// Where a change of the stack can show. A pixel shows the first window of
// the stack that holds it; that stays so unless a window holding it came,
// went, moved or changed its paint (their rectangles, old and new), or two
// windows holding it changed order (where they overlap). A window's look
// comes from its own records, not from its place in the stack: when it
// changes, the window's paint changes the screen, and that counts as a
// change of the screen.
void AddStackChanges(ScreenAreas& areas, const Sight& before, const Sight& now) {
  // Mostly the stack is as it was.
  if (now.count == before.count &&
      std::equal(now.stack.begin(), now.stack.begin() + static_cast<std::ptrdiff_t>(now.count),
                 before.stack.begin())) {
    return;
  }
  // Each window's place in the stack before, or -1 for one that came, moved
  // or changed its paint.
  std::array<int, MostRemembered> placeBefore{};
  for (std::size_t i = 0; i < now.count; ++i) {
    const int j = Find(before, now.stack[i].window);
    const bool kept = j >= 0 && before.stack[static_cast<std::size_t>(j)] == now.stack[i];
    placeBefore[i] = kept ? j : -1;
    if (kept) continue;
    AddRect(areas, now.stack[i]);
    if (j >= 0) AddRect(areas, before.stack[static_cast<std::size_t>(j)]);
  }
  for (std::size_t j = 0; j < before.count; ++j) {
    if (Find(now, before.stack[j].window) < 0) AddRect(areas, before.stack[j]);
  }
  for (std::size_t a = 0; a < now.count; ++a) {
    if (placeBefore[a] < 0) continue;
    for (std::size_t b = a + 1; b < now.count; ++b) {
      // a is above b now; it counts where b was above a.
      if (placeBefore[b] < 0 || placeBefore[b] > placeBefore[a]) continue;
      const StackEntry& e = now.stack[a];
      const StackEntry& f = now.stack[b];
      areas.Add(AreaOfRect(std::max(e.x1, f.x1), std::max(e.y1, f.y1), std::min(e.x2, f.x2),
                           std::min(e.y2, f.y2)));
    }
  }
}

// The first and the last word of a row where two copies of it differ, or -1
// when they are the same: two words at a time.
static_assert(VgaBytesPerRow % 2 == 0);

uint64_t Pair(const uint32_t* words, int i) {
  uint64_t pair = 0;
  std::memcpy(&pair, words + i, sizeof pair);
  return pair;
}

int FirstDiffering(const uint32_t* a, const uint32_t* b) {
  for (int i = 0; i < VgaBytesPerRow; i += 2) {
    const uint64_t differ = Pair(a, i) ^ Pair(b, i);
    if (differ != 0) return i + (static_cast<uint32_t>(differ) == 0 ? 1 : 0);
  }
  return -1;
}

int LastDiffering(const uint32_t* a, const uint32_t* b) {
  for (int i = VgaBytesPerRow - 2; i >= 0; i -= 2) {
    const uint64_t differ = Pair(a, i) ^ Pair(b, i);
    if (differ != 0) return i + ((differ >> 32) != 0 ? 1 : 0);
  }
  return -1;
}

// The first of the areas that reaches row y, or null.
const ScreenArea* AreaInRow(const ScreenAreas& areas, int y) {
  for (int i = 0; i < areas.count; ++i) {
    const ScreenArea& a = areas.area[static_cast<std::size_t>(i)];
    if (a.y1 <= y && y <= a.y2) return &a;
  }
  return nullptr;
}

// Row y kept as the screen has it when it differs from Kept only within
// `area`, which is repainted and compared anyway: the words on either side
// are compared, the words within copied.
bool KeptWithin(const ScreenArea* area, int y) {
  if (area == nullptr) return false;
  const uint32_t start = RowStart(y);
  const auto c1 = static_cast<uint32_t>(area->c1), c2 = static_cast<uint32_t>(area->c2);
  const auto same = [start](uint32_t from, uint32_t to) {
    return std::memcmp(&Vga.planes[start + from], &Kept.planes[start + from],
                       (to - from) * sizeof(uint32_t)) == 0;
  };
  if (!same(0, c1) || !same(c2 + 1, VgaBytesPerRow)) return false;
  std::memcpy(&Kept.planes[start + c1], &Vga.planes[start + c1], (c2 + 1 - c1) * sizeof(uint32_t));
  return true;
}

// What the scan of the changed rows carries from one row to the next: the
// taken masks, kept for the rows that share them, and the run of changed
// rows just above.
struct RowScan {
  const TakenMap* map = nullptr;  // none: nothing is taken
  std::array<uint8_t, VgaBytesPerRow> masks{};
  int end = -1;  // the first row the masks may not hold for
  ScreenArea run;  // the changed rows just above, not yet added
};

const std::array<uint8_t, VgaBytesPerRow>& TakenFor(RowScan& scan, int y) {
  if (scan.map != nullptr && y >= scan.end) {
    TakenInRow(*scan.map, y, scan.masks);
    scan.end = TakenBandEnd(*scan.map, y);
  }
  return scan.masks;
}

// The words of row y that differ from the screen last held in pixels not
// taken from the screen, from the first such word to the last, added to the
// areas. Most rows that changed were painted again across a window, so the
// ends are looked for from both sides and the middle is not looked at.
void AddChangedRow(ScreenAreas& areas, int y, RowScan& scan) {
  const uint32_t start = RowStart(y);
  const uint32_t* now = &Vga.planes[start];
  uint32_t* held = &Kept.planes[start];
  int first = FirstDiffering(now, held);
  int last = LastDiffering(now, held);
  // Once looked at, the row is kept as the screen has it now: only its
  // words from the first that differs to the last can have changed.
  const auto keep = [&, from = first, to = last] {
    std::copy(now + from, now + to + 1, held + from);
  };
  const auto& taken = TakenFor(scan, y);
  const auto counts = [&](int c) {
    return (ChangedBits(now[c], held[c]) & ~taken[static_cast<std::size_t>(c)]) != 0;
  };
  while (first <= last && !counts(first)) ++first;
  if (first > last) {
    keep();
    return;
  }
  while (!counts(last)) --last;
  keep();
  // A row that continues the one above is joined to it here; the list
  // hears of the whole run of rows at once.
  ScreenArea& run = scan.run;
  if (!run.Empty() && y == run.y2 + 1 && first <= run.c2 + 1 && run.c1 <= last + 1) {
    run = {run.y1, y, std::min(run.c1, first), std::max(run.c2, last)};
    return;
  }
  areas.Add(run);
  run = {y, y, first, last};
}


}  // namespace

VgaState Kept;

bool ChangedSinceHeld(ScreenAreas& areas) {
  areas = ScreenAreas{};
  const Sight now = SightNow();
  if (!now.valid || !LastHeld.valid) {
    // After a check that failed, the rows' records may say nothing about
    // Kept (an older copy of the adapter may have been put back, whose
    // looks overlap Kept's), so every row is kept; after a stack too tall
    // to remember, the rows written since.
    KeepRows(0, MaxY + 1, KeptDistrusted ? 0 : ChangedAfter(KeptLook));
    KeepRows(MaxY + 1, VgaRows, KeptDistrusted ? 0 : ChangedAfter(BelowKeptLook));
    KeptDistrusted = false;
    NoteKept();
    BelowKeptLook = KeptLook;
    return false;
  }
  const uint64_t after = ChangedAfter(KeptLook);
  // Where the stack changed, the stack is repainted and compared whatever
  // the screen did there.
  ScreenAreas stack;
  AddStackChanges(stack, LastHeld, now);
  bool mapGathered = false;
  RowScan scan;
  static_assert(VgaRows >= 480 + RowGroup);
  for (int y = NothingWrittenSinceKept() ? MaxY + 1 : 0; y <= MaxY; ++y) {
    if (y % RowGroup == 0 && !GroupMayDiffer(y, after)) {
      y += RowGroup - 1;
      continue;
    }
    if (!RowMayDiffer(y, after)) continue;
    if (KeptWithin(AreaInRow(stack, y), y)) continue;
    const uint32_t start = RowStart(y);
    // A row written with what it held needs nothing more.
    if (std::memcmp(&Vga.planes[start], &Kept.planes[start], VgaBytesPerRow * sizeof(uint32_t)) ==
        0) {
      continue;
    }
    // The map is gathered for the first row that changed, and only then.
    if (!mapGathered) {
      scan.map = GatherTakenMap(Map) ? &Map : nullptr;
      mapGathered = true;
    }
    AddChangedRow(areas, y, scan);
  }
  areas.Add(scan.run);
  for (int i = 0; i < stack.count; ++i) areas.Add(stack.area[static_cast<std::size_t>(i)]);
  NoteKept();
  return true;
}

void KeepTheAdapter() {
  // The rows below the screen, which nothing compares, are kept only when a
  // repaint may write there and be put back, or when the whole screen is.
  KeepRows(MaxY + 1, VgaRows, ChangedAfter(BelowKeptLook));
  BelowKeptLook = KeptLook;
  CopyAllButPlanes(Kept, Vga);
}

void PutBackTheAdapter(uint64_t checkLook) {
  for (int row = 0; row < VgaRows; ++row) {
    if (Vga.rowLook[static_cast<std::size_t>(row)] > checkLook) CopyRow(Vga, Kept, row);
  }
  CopyAllButPlanes(Vga, Kept);
}

void RememberHeld() {
  LastHeld = SightNow();
}

void ForgetHeld() {
  LastHeld = Sight{};
  KeptDistrusted = true;
}
