// Every window of the program paints all of its rectangle, whatever lay
// under it. The stack's own repaints skip a window that another one holds
// whole, and the screen check's repaint starts at the highest window that
// holds an area whole; both are right only because of this.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "app/app.h"
#include "app/appmenus.h"
#include "graphics/graphics.h"
#include "menus/menus.h"
#include "platform/vga.h"
#include "robustness_fixture.h"
#include "winmgr/winmgr.h"

namespace {

struct Opened {
  const char* what;
  std::function<Window*()> open;
};

class WholePaint : public RobustnessTest {
 protected:
  // The window's rectangle as it shows after opening it, from power-on,
  // over a screen of one colour.
  std::vector<uint8_t> OverColour(const Opened& o, uint16_t colour);
};

std::vector<uint8_t> WholePaint::OverColour(const Opened& o, uint16_t colour) {
  SetUp();
  SetFillStyle(1, colour);
  Bar(0, 0, MaxX, MaxY);
  const Window* w = o.open();
  std::vector<uint8_t> shown;
  for (int y = w->y1; y <= w->y2; ++y) {
    for (int x = w->x1; x <= w->x2; ++x) shown.push_back(VgaPixel(x, y));
  }
  return shown;
}

TEST_F(WholePaint, EveryKindOfWindowCoversWhatLayUnder) {
  const std::array<Opened, 4> kinds{{
      {"the desktop",
       [] { return CreateWindow(DesktopX1, DesktopY1, DesktopX2, DesktopY2, DesktopDrawProc); }},
      {"an order form", [] { return CreateWindow(200, 150, 600, 450, OrderFormDrawProc); }},
      {"a form of the whole screen", [] { return CreateWindow(0, 0, 639, 479, OrderFormDrawProc); }},
      {"a menu",
       [] {
         OpenMenu(210, 189, FileMenu);
         return TopWindow;
       }},
  }};
  for (const Opened& o : kinds) {
    EXPECT_EQ(OverColour(o, 5), OverColour(o, 10)) << o.what;
  }
}

}  // namespace
