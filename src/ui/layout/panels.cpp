#include "ui/layout/panels.h"

#include <algorithm>
#include <array>

#include "core/options.h"
#include "manager/filter_table.h"
#include "ui/layout/geometry.h"

namespace tarnel {
namespace {

using enum row_type;

// The panel that holds the checkboxes of filters by this rule.
constexpr panel_id panel_of(filter_rule rule) {
  switch (rule) {
    case filter_rule::offers:
    case filter_rule::offers_always: return PANEL_FILTERS_FOUND;
    case filter_rule::lists_device: return PANEL_FILTERS_NOT_FOUND;
    case filter_rule::shapes_list: return PANEL_FILTERS_SPECIAL;
  }
  return PANEL_FILTERS_SPECIAL;
}

constexpr std::size_t filters_in(panel_id panel) {
  return std::ranges::count(FILTER_TABLE, panel,
                            [](const filter_row& filter) { return panel_of(filter.rule); });
}

// A filter panel: its heading, if it has one, then a checkbox for each of its filters.
template <panel_id panel, string_id... heading>
constexpr auto filter_rows() {
  std::array<panel_row, sizeof...(heading) + filters_in(panel)> rows{panel_row{label, heading}...};
  auto row = rows.begin() + sizeof...(heading);
  for (const filter_row& filter : FILTER_TABLE) {
    if (panel_of(filter.rule) != panel) continue;
    *row++ = {checkbox, filter.text, static_cast<command_id>(filter.command)};
  }
  return rows;
}

constexpr panel_row SYSINFO_ROWS[] = {{label, STR_SHOW_SYSINFO}, {label}, {label}};
constexpr panel_row INSTALL_FRAME_ROWS[] = {{hidden, STR_INSTALL, ID_INSTALL},
                                            {hidden, STR_SELECT_ALL, ID_SELECT_ALL},
                                            {hidden, STR_SELECT_NONE, ID_SELECT_NONE}};
constexpr panel_row LISTS_BELOW_ROWS[] = {
    {label, STR_LANG}, {label}, {label, STR_THEME}, {label}, {checkbox, STR_EXPERT, ID_EXPERT}};
constexpr panel_row LISTS_BESIDE_ROWS[] = {
    {label, STR_LANG}, {label, STR_THEME}, {checkbox, STR_EXPERT, ID_EXPERT}};
constexpr panel_row ACTION_ROWS[] = {
    {button, STR_OPENLOGS, ID_OPENLOGS},
    {button, STR_SNAPSHOT, ID_SNAPSHOT},
    {button, STR_EXTRACT, ID_EXTRACT},
    {button, STR_DRVDIR, ID_DRVDIR},
};
constexpr auto FOUND_ROWS = filter_rows<PANEL_FILTERS_FOUND, STR_SHOW_FOUND>();
constexpr auto NOT_FOUND_ROWS = filter_rows<PANEL_FILTERS_NOT_FOUND, STR_SHOW_NOTFOUND>();
constexpr auto SPECIAL_ROWS = filter_rows<PANEL_FILTERS_SPECIAL>();
constexpr panel_row BLANK_ROWS[] = {{label}};
constexpr panel_row INSTALL_ROWS[] = {{button, STR_INSTALL, ID_INSTALL}};
constexpr panel_row SELECT_ALL_ROWS[] = {{button, STR_SELECT_ALL, ID_SELECT_ALL}};
constexpr panel_row SELECT_NONE_ROWS[] = {{button, STR_SELECT_NONE, ID_SELECT_NONE}};
constexpr panel_row OPTION_ROWS[] = {
    {label, STR_OPTIONS},
    {checkbox, STR_RESTOREPOINT, ID_RESTPNT},
    {checkbox, STR_REBOOT, ID_REBOOT},
};

struct panel_content {
  std::span<const panel_row> rows;
  bool expert_only = false;
};

constexpr std::array<panel_content, PANEL_COUNT> PANELS{{
    {SYSINFO_ROWS},
    {INSTALL_FRAME_ROWS},
    {LISTS_BELOW_ROWS},
    {.rows = ACTION_ROWS, .expert_only = true},
    {.rows = FOUND_ROWS, .expert_only = true},
    {.rows = NOT_FOUND_ROWS, .expert_only = true},
    {.rows = SPECIAL_ROWS, .expert_only = true},
    {BLANK_ROWS},
    {INSTALL_ROWS},
    {SELECT_ALL_ROWS},
    {SELECT_NONE_ROWS},
    {OPTION_ROWS},
    {BLANK_ROWS},
}};

constexpr LONG COMBO_DROPPED_HEIGHT = 380;
// A combo box is taller than a row.
constexpr int COMBO_NUDGE = 2;

bool lists_stand_beside_labels() {
  return theme_length(PANEL_LIST_OFSX) != 0;
}

}  // namespace

std::span<const panel_row> panel_rows(panel_id panel) {
  if (panel == PANEL_APPEARANCE && lists_stand_beside_labels()) return LISTS_BESIDE_ROWS;
  return PANELS[panel].rows;
}

int panel_pitch(panel_id panel) {
  return theme_length(panel_key(panel, PANEL_WY));
}

bool panel_is_shown(panel_id panel) {
  return panel_pitch(panel) > 0 && (options.expertmode || !PANELS[panel].expert_only);
}

RECT panel_frame(panel_id panel, SIZE client) {
  const int rows = static_cast<int>(panel_rows(panel).size());
  const int height = rows * panel_pitch(panel) + 2 * theme_length(PNLITEM_OFSY);
  return place_in_client(theme_point(panel_key(panel, PANEL_OFSX), panel_key(panel, PANEL_OFSY)),
                         {theme_length(panel_key(panel, PANEL_WX)), std::max(height, 0)}, client);
}

std::optional<int> panel_hitscan(panel_id panel, POINT point, SIZE client) {
  if (!panel_is_shown(panel)) return std::nullopt;
  const RECT frame = panel_frame(panel, client);
  const POINT margin = theme_point(PNLITEM_OFSX, PNLITEM_OFSY);
  const POINT inside = point - POINT{frame.left, frame.top} - margin;
  if (inside.x < 0 || inside.y < 0 || inside.x > width_of(frame) - 2 * margin.x) {
    return std::nullopt;
  }
  const int row = inside.y / panel_pitch(panel);
  if (row >= std::ssize(panel_rows(panel))) return std::nullopt;
  return row;
}

std::optional<panel_hit> panels_hitscan(POINT point, SIZE client) {
  for (int index = 0; index < PANEL_COUNT; ++index) {
    const auto panel = static_cast<panel_id>(index);
    const std::optional<int> row = panel_hitscan(panel, point, client);
    if (row && panel_rows(panel)[*row].type != hidden) return panel_hit{panel, *row};
  }
  return std::nullopt;
}

RECT combo_place(string_id label_text, SIZE client) {
  const auto rows = panel_rows(PANEL_APPEARANCE);
  const auto label_row =
      static_cast<int>(std::ranges::find(rows, label_text, &panel_row::text) - rows.begin());
  const int pitch = theme_length(PNLITEM_WY);
  const int top = lists_stand_beside_labels() ? label_row * pitch + COMBO_NUDGE
                                              : (label_row + 1) * pitch - COMBO_NUDGE;
  const RECT frame = panel_frame(PANEL_APPEARANCE, client);
  const int margin = theme_length(PNLITEM_OFSX);
  return {frame.left + margin + theme_length(PANEL_LIST_OFSX), frame.top + top,
          frame.right - margin, frame.top + top + COMBO_DROPPED_HEIGHT};
}

}  // namespace tarnel
