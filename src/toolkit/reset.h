// One reset of everything below a program: the stand-in PC (memory, adapter,
// timer, BIOS, keyboard, mouse driver, run-time library) and every toolkit
// layer's globals, as at power-on. Tests call it before and after each case;
// a random session calls it before every replay.
#pragma once

// A program's own part of the reset: it releases the records the program
// allocated itself (menus, for instance) and sets its globals back.
using ProgramResetProc = void (*)();

// Releases every window with its lists (their property destructors free the
// fields' and groups' records), then runs `program` if given, while the heap
// still counts what the program allocated, then resets the caret, the
// machine, the graphics and mouse layers and the groups' keys. Nothing is
// painted and no exit procedure runs. Afterwards the heap holds no block.
void ResetToPowerOn(ProgramResetProc program = nullptr);
