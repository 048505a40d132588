// Every window of the program paints all of its rectangle, whatever lay
// under it, and nothing outside it. The stack's own repaints skip a window
// that another one holds whole, and the screen check repaints only the
// windows that show in a part of the screen; both are right only because of
// this.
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
  // over a screen of one colour; `outside` counts the pixels outside the
  // rectangle that lost that colour.
  std::vector<uint8_t> OverColour(const Opened& o, uint16_t colour, int& outside);
};

std::vector<uint8_t> WholePaint::OverColour(const Opened& o, uint16_t colour, int& outside) {
  SetUp();
  SetFillStyle(1, colour);
  Bar(0, 0, MaxX, MaxY);
  const Window* w = o.open();
  std::vector<uint8_t> shown;
  outside = 0;
  for (int y = 0; y <= MaxY; ++y) {
    for (int x = 0; x <= MaxX; ++x) {
      const bool inside = w->x1 <= x && x <= w->x2 && w->y1 <= y && y <= w->y2;
      if (inside) shown.push_back(VgaPixel(x, y));
      if (!inside && VgaPixel(x, y) != colour) ++outside;
    }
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
    int outside5 = 0, outside10 = 0;
    EXPECT_EQ(OverColour(o, 5, outside5), OverColour(o, 10, outside10)) << o.what;
    EXPECT_EQ(outside5 + outside10, 0) << o.what << " drew outside its rectangle";
  }
}

}  // namespace
