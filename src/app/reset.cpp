#include "app/app.h"

void ResetApp() {
  ResetOrderData();
  GraphDriver = 0;
  GraphMode = 0;
  SavedExitProc = nullptr;
  StartGraphDriver = CompiledGraphDriver;
  StartGraphMode = CompiledGraphMode;
}
