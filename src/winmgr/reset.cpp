/*
 * Frees the window stack from the top down, then resets the shared globals.
 */
#include "winmgr/reset.h"

#include "platform/runtime.h"
#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"
#include "winmgr/keybindings.h"
#include "winmgr/properties.h"
#include "winmgr/window.h"

void ResetWindowManager() {
  while (TopWindow != nullptr) {
    Window* window = TopWindow;
    // Off the stack first, so property destructors find WindowExists false for it.
    TopWindow = window->next;
    ClearHotSpots(window);
    ClearKeyBindings(window);
    ClearProperties(window);
    Dispose(window);
  }
  CaptureWindow = nullptr;
  PaintReplay = false;
  ResetEventLoop();
}
