// The window manager's power-on state, for tests.
#include "platform/runtime.h"
#include "winmgr/winmgr.h"

void ResetWindowManager() {
  while (TopWindow != nullptr) {
    Window* window = TopWindow;
    TopWindow = window->next;
    ClearHotSpots(window);
    ClearKeyBindings(window);
    ClearProperties(window);
    Dispose(window);
  }
  CaptureWindow = nullptr;
  ResetEventLoop();
}
