// Menus behind HMENU handles: a list of items, each a string, separator,
// bitmap or owner-drawn item, or a popup that owns another menu.
#pragma once
#include <string>
#include <vector>

#include "internal.h"

namespace win16 {

struct MenuItem {
  UINT flags = 0;       // MF_ state and type flags (never MF_BYPOSITION or MF_END)
  UINT id = 0;          // command id; for a popup its menu handle, as on Windows
  std::string text;     // string items
  LPARAM data = 0;      // bitmap handle or owner-draw value of the other items
  HMENU popup = 0;      // the menu a popup item opens; owned by the item
};

struct Menu {
  bool is_popup = false;  // made by CreatePopupMenu or as a template's popup
  std::vector<MenuItem> items;
  bool doomed = false;    // being destroyed, with the next menu to go
  HMENU next_doomed = 0;
};

// The menu behind a live menu handle; null otherwise.
Menu *MenuOf(HMENU menu);

}  // namespace win16
