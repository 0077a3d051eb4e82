// What the main window, the list and the popup share. It belongs to the window thread.
#pragma once

#include <optional>
#include <vector>

#include "manager/layout.h"
#include "ui/layout/panels.h"
#include "ui/painting/list_draw.h"
#include "ui/painting/skin.h"
#include "ui/shared/gui_services.h"
#include "ui/shared/hint_popup.h"
#include "ui/win32/canvas.h"
#include "ui/win32/drag.h"
#include "ui/win32/monitor.h"

namespace tarnel {

// The languages or the themes on offer.
struct choice_list {
  HWND combo = nullptr;
  std::vector<vault_choice> entries;  // in the combo box's order
  unique_monitor folder_monitor;
};

struct ui_state {
  explicit ui_state(const gui_services& given) : services(given), live(given.live) {}

  const gui_services& services;
  live_list& live;

  HWND main = nullptr;
  HWND field = nullptr;          // the driver list
  HWND update_dialog = nullptr;  // while it is open
  canvas main_canvas;
  canvas field_canvas;
  hint_popup popup;

  choice_list languages;
  choice_list themes;
  skin look;
  class_icons icons;

  bool ctrl_down = false;
  bool space_down = false;
  drag_tracker drag;
  std::optional<panel_hit> hover_row;
  list_hit hover_item;
  int context_item = HIT_NO_ITEM;  // what the item menu was opened for
  gui_choices chosen;
};

inline void redraw_all(const ui_state& ui) {
  for (const HWND window : {ui.main, ui.field, ui.popup.window}) {
    if (window) InvalidateRect(window, nullptr, FALSE);
  }
}

}  // namespace tarnel
