#include "app/app.h"
#include "toolkit/reset.h"

void ResetApp() {
  ResetAppMenus();
  ResetOrderData();
  GraphDriver = 0;
  GraphMode = 0;
  SavedExitProc = nullptr;
}

void ResetProgram() {
  ResetToPowerOn(ResetApp);
}
