/*
 * Resets the program's own state through ResetApp, passed as a callback to the toolkit's reset.
 */
#include "app/reset.h"

#include "app/appmenus.h"
#include "app/orderdata.h"
#include "app/startup.h"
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
