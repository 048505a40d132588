// The page's program: the stand-in PC at power-on, the web front end in the
// poll hook, and the program body, which ends only by a halt.
#include "graphics/graphics.h"
#include "host/web/web_frontend.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace {

// FIXME: stands in for the application's program body until it lands.
void DemoBody() {
  SaveVideoMode();
  MouseInit();
  int16_t driver = 9, mode = 2;
  InitGraphics(driver, mode, "");
  SetFillStyle(1, 7);
  Bar(0, 0, MaxX, MaxY);
  MouseShow();
  for (;;) {
    uint16_t x, y;
    uint16_t b = MouseState(x, y);
    if (b == 1) {
      MouseHide();
      SetFillStyle(1, 4);
      Bar(x, y, x + 5, y + 5);
      MouseShow();
    }
    if (b == 2) Halt(3);
  }
}

}  // namespace

int main() {
  ResetMachine();
  const FrontEnd& page = WebFrontEnd();
  page.start(FrontEndOptions{});
  HostPollHook = page.pumpEvents;
  int code = RunMachine(DemoBody);
  page.stop(code);
  return code;
}
