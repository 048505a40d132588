#include "app/app.h"
#include "caret/caret.h"
#include "graphics/graphics.h"
#include "groups/groups.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "winmgr/winmgr.h"

void ResetApp() {
  ResetOrderData();
  GraphDriver = 0;
  GraphMode = 0;
  SavedExitProc = nullptr;
  StartGraphDriver = CompiledGraphDriver;
  StartGraphMode = CompiledGraphMode;
}

void ResetProgram() {
  HostPollHook = nullptr;
  ResetWindowManager();
  ResetAppMenus();
  ResetCaret();
  ResetMachine();
  ResetGraphics();
  ResetMouseLayer();
  ResetGroups();
  ResetApp();
}
