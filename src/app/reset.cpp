#include "app/app.h"
#include "toolkit/reset.h"

void ResetApp() {
  ResetOrderData();
  GraphDriver = 0;
  GraphMode = 0;
  SavedExitProc = nullptr;
}

namespace {

// The application's share of the reset: its menus go back to the heap while
// it still counts them.
void ResetAppRecords() {
  ResetAppMenus();
  ResetApp();
}

}  // namespace

void ResetProgram() {
  ResetToPowerOn(ResetAppRecords);
}
