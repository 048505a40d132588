// The application's two pull-down menus, File and Options, which every order
// form offers in its menu bar. Both are built once at start-up and live until
// the program ends; every item only closes its menu.
#pragma once

#include "menus/menus.h"
#include "winmgr/window.h"

extern Menu* FileMenu;
extern Menu* OptionsMenu;

// Creates FileMenu and OptionsMenu with their items.
void BuildAppMenus();

// The action of every item: follows the press with the item inverted and
// closes the menu when the press ends on the item.
void MenuItemAction(Window* window, HotSpot* hotSpot);

// Power-on state for tests: releases both menus and clears the two globals.
// Call it before ResetMachine, which zeroes the heap counters.
void ResetAppMenus();
