// The panels of the main window: their rows, where the theme puts them, and what lies under a
// point.
#pragma once

#include <optional>
#include <span>

#include "platform/win32.h"
#include "ui/layout/command_ids.h"
#include "vault/boxes.h"
#include "vault/language.h"

namespace tarnel {

enum panel_id : int {
  PANEL_SYSINFO,
  PANEL_INSTALL_FRAME,
  PANEL_APPEARANCE,
  PANEL_ACTIONS,
  PANEL_FILTERS_FOUND,
  PANEL_FILTERS_NOT_FOUND,
  PANEL_FILTERS_SPECIAL,
  PANEL_REVISION,
  PANEL_INSTALL,
  PANEL_SELECT_ALL,
  PANEL_SELECT_NONE,
  PANEL_OPTIONS,
  PANEL_LOGO,
};
static_assert(PANEL_LOGO + 1 == PANEL_COUNT);

// A hidden row only gives its panel height.
enum class row_type { hidden, label, checkbox, button };

struct panel_row {
  row_type type;
  string_id text = STR_EMPTY;
  command_id action = ID_NONE;
};

std::span<const panel_row> panel_rows(panel_id panel);

// False when the theme hides it, or it is for experts only and the user is none.
bool panel_is_shown(panel_id panel);

// The three panels that are a single button, without a frame of their own.
constexpr bool panel_is_button(panel_id panel) {
  return panel >= PANEL_INSTALL && panel <= PANEL_SELECT_NONE;
}

// The height of a row for the frame and the hit test.
int panel_pitch(panel_id panel);

// `client` is the size of the main window's client area.
RECT panel_frame(panel_id panel, SIZE client);

struct panel_hit {
  panel_id panel;
  int row;  // from 0
  bool operator==(const panel_hit&) const = default;
};

// The row of this panel that lies under the point.
std::optional<int> panel_hitscan(panel_id panel, POINT point, SIZE client);

// The first row of any panel that lies under the point and is not hidden.
std::optional<panel_hit> panels_hitscan(POINT point, SIZE client);

// Where the list of languages (STR_LANG) or themes (STR_THEME) goes, dropped down.
RECT combo_place(string_id label_text, SIZE client);

}  // namespace tarnel
