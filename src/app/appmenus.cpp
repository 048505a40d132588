// The application's File and Options menus.
#include "app/appmenus.h"

#include "controls/tracking.h"

Menu* FileMenu = nullptr;
Menu* OptionsMenu = nullptr;

namespace {

struct AppMenuItem {
  std::string_view label;
  bool enabled;
};

constexpr AppMenuItem FileItems[] = {
    {" Open  ", true}, {" Close ", true}, {"-", false}, {" Folder ", false}, {" File ", true},
};
constexpr AppMenuItem OptionsItems[] = {
    {" Sound ", true},
    {" Mouse Sense ", true},
    {"-", false},
    {" Font Select ", true},
};

template <std::size_t N>
Menu* BuildMenu(const AppMenuItem (&items)[N]) {
  Menu* menu = NewMenu();
  for (const AppMenuItem& item : items) {
    AddMenuItem(menu, item.label, item.enabled, MenuItemAction);
  }
  return menu;
}

}  // namespace

void BuildAppMenus() {
  FileMenu = BuildMenu(FileItems);
  OptionsMenu = BuildMenu(OptionsItems);
}

void MenuItemAction(Window* window, HotSpot* hotSpot) {
  // The item's window is the menu window; closing it also ends the capture
  // that opening the menu set.
  if (TrackInvert(window, hotSpot)) CloseWindow(window);
}

void ResetAppMenus() {
  DisposeMenu(FileMenu);
  DisposeMenu(OptionsMenu);
  FileMenu = nullptr;
  OptionsMenu = nullptr;
}
