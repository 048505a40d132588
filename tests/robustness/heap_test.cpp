// Ten thousand order forms opened, used and closed through the whole program:
// each one gets its File or Options menu opened and closed (by an item or by
// a press beside it), is zoomed and put back, dragged, typed into and closed
// by one of its closing hot-spots. Whenever only the desktop is left, the heap
// holds exactly what it held before the first form, counted by the
// allocator's own statistics.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "graphics/state.h"
#include "host/headless/script.h"
#include "menus/menus.h"
#include "robustness_fixture.h"

namespace {

constexpr uint32_t Forms = 10'000;

enum class Stage { Open, Menu, MenuAway, Zoom, Unzoom, Drag, Type, Count };

struct HeapRun {
  Stage stage = Stage::Count;
  uint32_t form = 0;
  std::size_t baseBytes = 0;
  std::size_t baseBlocks = 0;
  uint32_t firstLeak = 0;  // the form after whose close the heap differed; 0 for none
  std::size_t leakBytes = 0;
  uint32_t misses = 0;  // stages that found the screen other than planned
};
HeapRun Progress;

// The driver position of the centre of a hot-spot (the toolkit sees one more).
std::string Centre(const Window* w, const HotSpot* h) {
  const int x = w->x1 + (h->x1 + h->x2) / 2 - 1;
  const int y = w->y1 + (h->y1 + h->y2) / 2 - 1;
  return std::to_string(x) + " " + std::to_string(y);
}

std::string ClickOn(const Window* w, uint16_t id) {
  const HotSpot* h = FindHotSpot(w, id);
  if (h == nullptr) {
    ++Progress.misses;
    return "tick";
  }
  return "click " + Centre(w, h);
}

bool FormOnTop() {
  return TopWindow != nullptr && TopWindow->drawProc == OrderFormDrawProc;
}

bool FullScreen(const Window* w) {
  return w->x1 == 0 && w->y1 == 0 && w->x2 == MaxX && w->y2 == MaxY;
}

// The next command of the run, for the screen as it stands.
std::string Next() {
  Window* top = TopWindow;
  const uint32_t k = Progress.form;
  switch (Progress.stage) {
    case Stage::Count:
      // Only the desktop is left: the heap must be back where it started.
      if (top == nullptr || top->next != nullptr) ++Progress.misses;
      if (k == 0) {
        Progress.baseBytes = HeapBytesInUse();
        Progress.baseBlocks = HeapBlocksInUse();
      } else if (Progress.firstLeak == 0 && (HeapBytesInUse() != Progress.baseBytes ||
                                             HeapBlocksInUse() != Progress.baseBlocks)) {
        Progress.firstLeak = k;
        Progress.leakBytes = HeapBytesInUse();
      }
      if (k == Forms) return {};
      Progress.form = k + 1;
      Progress.stage = Stage::Open;
      // Each of the 21 drive buttons in turn opens the form.
      return ClickOn(top, static_cast<uint16_t>(k % 21 + 1));
    case Stage::Open:
      if (!FormOnTop()) ++Progress.misses;
      Progress.stage = Stage::Menu;
      return ClickOn(top, k % 2 ? FileWordId : OptionsWordId);
    case Stage::Menu:
      Progress.stage = Stage::MenuAway;
      if (top->drawProc != DrawMenuFrame) {
        ++Progress.misses;
        return "tick";
      }
      // An item closes the menu, and so does a press on the form's empty
      // menu bar beside it.
      if (k % 3 != 0) return "click " + Centre(top, top->hotSpots);
      return "click " + std::to_string(top->next->x1 + 150) + " " +
             std::to_string(top->next->y1 + 30);
    case Stage::MenuAway:
      Progress.stage = Stage::Zoom;
      return ClickOn(top, ZoomBoxId);
    case Stage::Zoom:
      if (!FullScreen(top)) ++Progress.misses;
      Progress.stage = Stage::Unzoom;
      return ClickOn(top, ZoomBoxId);
    case Stage::Unzoom: {
      if (FullScreen(top)) ++Progress.misses;
      Progress.stage = Stage::Drag;
      // From the title bar between the quit box and the title, by up to 60
      // pixels each way; the outline stays on the screen.
      const int x = top->x1 + 40, y = top->y1 + 8;
      const int dx = int(k * 37 % 121) - 60, dy = int(k * 53 % 121) - 60;
      return "drag " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(std::clamp(x + dx, 0, 639)) + " " +
             std::to_string(std::clamp(y + dy, 0, 479)) + " 3";
    }
    case Stage::Drag:
      Progress.stage = Stage::Type;
      return k % 2 ? "type \"Quillo\"" : "key Tab";
    case Stage::Type: {
      Progress.stage = Stage::Count;
      // The close box, a frame box, CANCEL or ORDER, whichever the form has.
      constexpr std::array<uint16_t, 4> Closers = {CloseBoxId, FirstFrameBoxId + 3, CancelId,
                                                   OrderId};
      const uint16_t id = Closers[k % Closers.size()];
      return ClickOn(top, FindHotSpot(top, id) != nullptr ? id : CloseBoxId);
    }
  }
  return {};
}

bool HeapFeed(Script& script) {
  const std::string line = Next();
  if (line.empty()) return false;
  Script one;
  std::string error;
  if (!ParseScript(line, script.file, one, error)) {
    ADD_FAILURE() << error;
    return false;
  }
  script.commands.push_back(std::move(one.commands[0]));
  return true;
}

class Heap : public RobustnessTest {};

TEST_F(Heap, TenThousandFormsGiveBackAllTheyTook) {
  Progress = HeapRun{};
  EXPECT_EQ(RunProgram(HeapFeed), 0);
  EXPECT_EQ(Progress.form, Forms);
  EXPECT_EQ(Progress.misses, 0u);
  EXPECT_EQ(Progress.firstLeak, 0u)
      << "the heap held " << Progress.leakBytes << " bytes instead of " << Progress.baseBytes;
  EXPECT_GT(Progress.baseBlocks, 0u);  // the desktop and the menus
}

}  // namespace
