// The three popup menus. Each opens at a point of the screen, and the chosen entry reaches the
// main window as WM_COMMAND.
#pragma once

#include "platform/win32.h"

namespace tarnel {

struct ui_state;

// Emulation and the tools of the system.
void menu_system(ui_state& ui, POINT at);
void menu_links(ui_state& ui, POINT at);

// Makes the item the one that the item commands act on. The pinned items have no menu.
void menu_item(ui_state& ui, int index, POINT at);

}  // namespace tarnel
