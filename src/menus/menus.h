// Pull-down menus. A Menu is a list of one-line items built once with NewMenu
// and AddMenuItem. OpenMenu shows it as a temporary window on top of all
// others, painted by DrawMenuFrame with its items drawn once by
// DrawMenuItems, and makes that window the capture window. Enabled items get a
// hot-spot whose handler is the item's action; disabled ones are grey and get
// none; a label beginning with "-" is a separator line. The first click or
// bound key that concerns another window reaches MenuCaptureHandler first,
// which closes the menu, and then goes on to what it hit.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pstring.h"
#include "winmgr/window.h"

constexpr uint8_t MenuLabelLength = 30;

struct MenuItem {
  MenuItem* next = nullptr;  // the item below; null for the last
  PString label = MakeString(MenuLabelLength);
  bool enabled = false;             // whether the item gets a hot-spot
  HotSpotHandler action = nullptr;  // the handler of that hot-spot
};

struct Menu {
  uint16_t width = 0;  // widest TextWidth of all labels as given, before cutting
  uint16_t itemCount = 0;
  MenuItem* items = nullptr;  // in the order added, which is top to bottom
};

Menu* NewMenu();
// Appends an item; the label is kept cut to 30 characters, the menu's width
// grows to the whole label's width.
void AddMenuItem(Menu* menu, std::string_view label, bool enabled, HotSpotHandler action);

// Opens the menu with its top-left corner at (x, y). A capture still set is
// told first, with a null window and hot-spot, so that it lets go (an active
// text field stops its caret) before the menu covers it.
void OpenMenu(uint16_t x, uint16_t y, Menu* menu);

// The menu an open menu window shows, as window property MenuPropertyTag
// (no destructor: the menu outlives its window); null for any other window.
constexpr uint16_t MenuPropertyTag = 0x7001;
Menu* MenuOfWindow(const Window* window);

// Paints the items into the open menu window and adds the enabled items'
// hot-spots. Runs with the pointer hidden by OpenMenu.
void DrawMenuItems(Window* window, Menu* menu);

// The menu window's paint procedure: frame and face, no items.
void DrawMenuFrame(Window* window, HotSpot* hotSpot);

// The capture handler of an open menu: an event for another window, or for
// none, closes the menu. The capture is released only while it is still the
// menu's, since the repaint under the menu may have handed it to a text field.
void MenuCaptureHandler(Window* window, HotSpot* hotSpot);

// Releases a menu and its items. Menus live for the whole program; this is for
// tests returning to the power-on state.
void DisposeMenu(Menu* menu);
