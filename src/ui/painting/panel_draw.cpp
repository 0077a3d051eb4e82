#include "ui/painting/panel_draw.h"

#include <array>
#include <string>

#include "core/about.h"
#include "core/format.h"
#include "core/options.h"
#include "manager/activity.h"
#include "manager/filter_table.h"
#include "manager/selection.h"
#include "ui/layout/geometry.h"
#include "ui/layout/panels.h"

namespace tarnel {
namespace {

// The revision comes first, so that in a low window the other panels cover it.
constexpr std::array<panel_id, PANEL_COUNT> DRAWING_ORDER{
    PANEL_REVISION, PANEL_SYSINFO,       PANEL_INSTALL_FRAME,     PANEL_APPEARANCE,
    PANEL_ACTIONS,  PANEL_FILTERS_FOUND, PANEL_FILTERS_NOT_FOUND, PANEL_FILTERS_SPECIAL,
    PANEL_INSTALL,  PANEL_SELECT_ALL,    PANEL_SELECT_NONE,       PANEL_OPTIONS,
    PANEL_LOGO};

// The columns of the system information, in multiples of the font size.
constexpr int BOARD_COLUMN = 15;
constexpr int FOLDER_LABEL_COLUMN = 30;
constexpr int FOLDER_COLUMN = 40;
constexpr int SYSINFO_INDENT = 10;  // pixels

constexpr int CHECKBOX_GAP = 2;
constexpr int TEXT_LEADING = 2;  // what a line of text is taller than its font size

bool is_checked(command_id action, const manager& list) {
  if (const filter_row* filter = filter_of_command(action)) return options.filters.has(filter->bit);
  switch (action) {
    case ID_EXPERT: return options.expertmode;
    case ID_RESTPNT: return list.items[SLOT_RESTOREPNT].checked;
    case ID_REBOOT: return reboot_option;
    default: return false;
  }
}

std::u16string revision_text(const state& machine) {
  const version released{REVISION_DAY, REVISION_MONTH, REVISION_YEAR, {}};
  return format_text(u"%s (%s)", REVISION_NAME, str_date(released, machine.locale));
}

class panel_painter {
 public:
  panel_painter(HDC dc, const skin& look, const manager& list, panel_id panel, SIZE client)
      : dc_(dc), look_(look), list_(list), panel_(panel), frame_(panel_frame(panel, client)) {}

  void draw(std::optional<int> hovered_row) const {
    if (width_of(frame_) < 0) return;
    if (panel_is_button(panel_)) return draw_rows(hovered_row);
    look_.box_draw(dc_, frame_, panel_box(panel_));
    const clipped to_frame{dc_, frame_};
    if (panel_ == PANEL_SYSINFO) draw_sysinfo(list_.matcher->state);
    if (panel_ == PANEL_REVISION) draw_label(row_corner(0), revision_text(list_.matcher->state));
    draw_rows(hovered_row);
  }

 private:
  POINT row_corner(int row) const {
    return POINT{frame_.left, frame_.top + row * theme_length(PNLITEM_WY)} + margin_;
  }

  void draw_label(POINT at, std::u16string_view text) const {
    draw_text(dc_, at, theme_color(CHKBOX_TEXT_COLOR), text);
  }

  void draw_rows(std::optional<int> hovered_row) const {
    for (int index = 0; const panel_row& row : panel_rows(panel_)) {
      const POINT at = row_corner(index);
      const bool hover = hovered_row == index++;
      switch (row.type) {
        case row_type::hidden: break;
        case row_type::label: draw_label(at, lang_text(row.text)); break;
        case row_type::checkbox: draw_checkbox(at, row, hover); break;
        case row_type::button: draw_button(at, row, hover); break;
      }
    }
  }

  void draw_checkbox(POINT at, const panel_row& row, bool hover) const {
    const int side = theme_length(CHKBOX_SIZE) - CHECKBOX_GAP;
    look_.checkbox_draw(dc_, rect_at(at, {side, side}), is_checked(row.action, list_), hover);
    draw_text(dc_, at + POINT{theme_length(CHKBOX_TEXT_OFSX), 0},
              theme_color(hover ? CHKBOX_TEXT_COLOR_H : CHKBOX_TEXT_COLOR), lang_text(row.text));
  }

  void draw_button(POINT at, const panel_row& row, bool hover) const {
    // A negative outline width is how a theme gives one of the main buttons a look of its own.
    const bool own_look = panel_is_button(panel_) && style_of(panel_box(panel_)).outline_width < 0;
    const box_id box = own_look ? panel_box(panel_) : BOX_BUTTON;
    const int pitch = panel_pitch(panel_);
    look_.box_draw(dc_, {at.x, at.y, frame_.right - margin_.x, at.y + pitch - (own_look ? 0 : 1)},
                   hover ? hovered(box) : box);

    std::u16string text = lang_text(row.text);
    if (row.action == ID_INSTALL) text = format_text(u"%s (%d)", text, manager_countticked(list_));
    draw_label(at + POINT{pitch / 2, (pitch - font_size_ - TEXT_LEADING) / 2}, text);
  }

  // The columns beyond the first show only in a theme that makes the panel wide.
  void draw_sysinfo(const state& machine) const {
    const auto cell = [&](int row, int column, std::u16string_view text) {
      const int indent = row == 0 ? 0 : SYSINFO_INDENT;
      draw_label(row_corner(row) + POINT{indent + column * font_size_, 0}, text);
    };
    const bool is_wide = SYSINFO_INDENT + BOARD_COLUMN * font_size_ <= width_of(frame_);
    cell(0, BOARD_COLUMN, lang_text(STR_SYSINF_MOTHERBOARD));
    cell(0, FOLDER_LABEL_COLUMN, lang_text(STR_SYSINF_ENVIRONMENT));

    cell(1, 0,
         format_text(u"%s (%d-bit)", get_winverstr(machine), state_is64bit(machine) ? 64 : 32));
    cell(1, BOARD_COLUMN, state_getproduct(machine));
    cell(1, FOLDER_LABEL_COLUMN, lang_text(STR_SYSINF_WINDIR));
    cell(1, FOLDER_COLUMN, state_text(machine, machine.windir));

    cell(2, 0, is_wide ? state_servicepack(machine) : state_getproduct(machine));
    cell(2, BOARD_COLUMN,
         format_text(u"%s: %s", lang_text(STR_SYSINF_TYPE),
                     lang_text(machine.islaptop ? STR_SYSINF_LAPTOP : STR_SYSINF_DESKTOP)));
    cell(2, FOLDER_LABEL_COLUMN, lang_text(STR_SYSINF_TEMP));
    cell(2, FOLDER_COLUMN, state_text(machine, machine.temp));
  }

  HDC dc_;
  const skin& look_;
  const manager& list_;
  panel_id panel_;
  RECT frame_;
  POINT margin_ = theme_point(PNLITEM_OFSX, PNLITEM_OFSY);
  int font_size_ = theme_length(FONT_SIZE);
};

}  // namespace

void panels_draw(HDC dc, const skin& look, const manager& list, SIZE client, POINT cursor) {
  const selected use_font{dc, look.font()};
  for (const panel_id panel : DRAWING_ORDER) {
    if (!panel_is_shown(panel)) continue;
    panel_painter{dc, look, list, panel, client}.draw(panel_hitscan(panel, cursor, client));
  }
}

}  // namespace tarnel
