#include "toolkit/reset.h"

#include "caret/caret.h"
#include "graphics/state.h"
#include "groups/groups.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "toolkit/start.h"
#include "winmgr/winmgr.h"

void ResetToPowerOn(ProgramResetProc program) {
  // The windows go first: their destructors give other layers' records back
  // to the heap, which the machine's reset below starts counting afresh.
  ResetWindowManager();
  if (program != nullptr) program();
  ResetCaret();
  ResetMachine();
  ResetGraphics();
  ResetMouseLayer();
  ResetGroups();
  ResetStart();
}
