#include "app/startup.h"

#include "app/appmenus.h"
#include "app/desktop.h"
#include "caret/caret.h"
#include "graphics/state.h"
#include "winmgr/eventloop.h"
#include "winmgr/window.h"

int16_t GraphDriver = 0;
int16_t GraphMode = 0;
ExitProcedure SavedExitProc = nullptr;

void AppExitProc() {
  CloseGraphics();
  ExitProc = SavedExitProc;
}

void AppMain() {
  GraphDriver = StartGraphDriver;
  GraphMode = StartGraphMode;
  InitGraphics(GraphDriver, GraphMode, "");
  // Nothing of ours is hooked yet, so this halt leaves the text mode and the
  // timer vector as they were.
  if (GraphResult != 0) Halt(1);

  CaretInstall();
  SavedExitProc = ExitProc;
  ExitProc = AppExitProc;

  BuildAppMenus();
  CreateWindow(DesktopX1, DesktopY1, DesktopX2, DesktopY2, DesktopDrawProc);
  RunEventLoop();
}

void ProgramBody() {
  InitToolkit();
  AppMain();
}
